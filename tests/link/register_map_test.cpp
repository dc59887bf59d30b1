// The register map: complete and sorted over the four live images, names unique and well formed,
// scales in range, the value conversions, and the simulated UPS's registers read through it.
#include "link/register_map.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "sim_ups.h"

namespace vixa {
namespace {

// Builds a std::string from a string_view so that names and units can be streamed into gtest
// messages, compared with a literal and stored in a std::set.
std::string Str(std::string_view s) { return std::string(s); }

// For each image, every register number in its range must appear in kRegisterMap exactly once, be
// found by FindRegister and match RegistersOf; the numbers just outside the range must not be
// found.
TEST(RegisterMap, EveryRegisterOfTheFourImagesIsThereOnceInOrder) {
  struct Range {
    RegImage image;
    int first;
    int last;
  };
  // The ranges hold 80, 160, 191 and 153 registers, which is 584 entries in all.
  const Range ranges[] = {{RegImage::Data, 1, 80},
                          {RegImage::StatusLow, 81, 240},
                          {RegImage::StatusHigh, 3000, 3190},
                          {RegImage::ModuleData, 2000, 2152}};
  std::size_t total = 0;
  for (const Range& r : ranges) {
    SCOPED_TRACE(Str(ImageInfo(r.image).name));
    for (int reg = r.first; reg <= r.last; ++reg) {
      int seen = 0;
      // Counts matches by scanning the whole table rather than through FindRegister, so a
      // duplicated entry shows up as 2 even when the lookup returns only one of them.
      for (const RegisterInfo& e : kRegisterMap) seen += (e.image == r.image && e.reg == reg);
      EXPECT_EQ(seen, 1) << "register " << reg;
      const RegisterInfo* found = FindRegister(r.image, reg);
      ASSERT_NE(found, nullptr) << reg;
      EXPECT_EQ(found->reg, reg);
      EXPECT_EQ(found->image, r.image);
    }
    EXPECT_EQ(FindRegister(r.image, r.first - 1), nullptr);
    EXPECT_EQ(FindRegister(r.image, r.last + 1), nullptr);
    const auto span = RegistersOf(r.image);
    ASSERT_EQ(span.size(), static_cast<std::size_t>(r.last - r.first + 1));
    EXPECT_EQ(span.front().reg, r.first);
    EXPECT_EQ(span.back().reg, r.last);
    total += span.size();
  }
  // Each range added exactly its own count to total, so equality here means the table has no
  // entries outside the four ranges.
  EXPECT_EQ(kRegisterMap.size(), total);
  for (std::size_t k = 1; k < kRegisterMap.size(); ++k) {
    const RegisterInfo& a = kRegisterMap[k - 1];
    const RegisterInfo& b = kRegisterMap[k];
    // The strict comparison rejects both out-of-order and repeated entries. The image is compared
    // through the enum's order, so the table must list the images in the order RegImage declares
    // them.
    const bool ordered = a.image < b.image || (a.image == b.image && a.reg < b.reg);
    EXPECT_TRUE(ordered) << "entry " << k << " register " << b.reg;
  }
}

// Names only have to be unique within one image: Data and ModuleData both have a BypassVoltageA,
// for example. The pointer comparison below requires the name lookup to return the table entry
// itself.
TEST(RegisterMap, NamesAreUniqueIdentifiersWithinEachImage) {
  for (const auto& img : kRegImages) {
    std::set<std::string> names;
    for (const RegisterInfo& r : RegistersOf(img.image)) {
      const std::string name = Str(r.Name());
      ASSERT_FALSE(name.empty()) << r.reg;
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
      for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
      EXPECT_TRUE(names.insert(name).second) << "duplicate " << name << " in " << img.name;
      EXPECT_EQ(FindRegister(img.image, name), &r) << name;
    }
  }
}

TEST(RegisterMap, ScalesAndUnitsAreInRange) {
  const std::set<std::string> units = {"", "V", "A", "Hz", "%", "kVA", "kW", "kVar", "°C",
                                       "min", "h"};
  for (const RegisterInfo& r : kRegisterMap) {
    SCOPED_TRACE(Str(r.Name()));
    EXPECT_LE(r.decimals, 3);
    // wattDecimals may be -1, while decimals only has an upper bound checked here.
    EXPECT_GE(r.wattDecimals, -1);
    EXPECT_LE(r.wattDecimals, 3);
    EXPECT_TRUE(units.count(Str(r.unit))) << Str(r.unit);
    // A register without a known meaning carries no scale or unit.
    if (!r.named) {
      EXPECT_EQ(r.decimals, 0);
      EXPECT_TRUE(r.unit.empty());
      EXPECT_FALSE(r.isSigned);
    }
  }
}

// Registers the program relies on by number, with their fixed meaning.
TEST(RegisterMap, KnownRegistersStandWhereTheUpsPutsThem) {
  struct Case {
    RegImage image;
    const char* name;
    int reg;
  };
  const Case cases[] = {
      {RegImage::Data, "UpsTypeCode", 78},
      {RegImage::Data, "CalibrationPermissions", 71},
      {RegImage::Data, "MonitorVersionMajor", 68},
      {RegImage::StatusLow, "SupplySource", 81},
      {RegImage::StatusLow, "ModuleMaskHigh", 119},
      {RegImage::StatusLow, "ModuleMaskLow", 120},
      {RegImage::StatusLow, "Unit1Present", 121},
      {RegImage::StatusLow, "Unit2Present", 133},
      {RegImage::StatusLow, "Unit10Present", 229},
      {RegImage::StatusLow, "Unit10InverterProtect", 237},
      {RegImage::StatusHigh, "Module1FlagWord0", 3071},
      {RegImage::StatusHigh, "Module2FlagWord0", 3075},
      {RegImage::StatusHigh, "Module30FlagWord2", 3189},
      {RegImage::ModuleData, "ModuleId", 2000},
      {RegImage::ModuleData, "FanRunningTime", 2073},
      {RegImage::ModuleData, "InverterSecondVersionNumber", 2152},
  };
  for (const Case& c : cases) {
    const RegisterInfo* r = FindRegister(c.image, c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->reg, c.reg) << c.name;
  }
  // Registers without a fixed meaning still have generated names, such as DataReg57 and
  // StatusReg3000. FindStatusRegister covers both status images, from 81 up to 3190, and 241 falls
  // in the gap between StatusLow and StatusHigh.
  EXPECT_EQ(FindRegister(RegImage::Data, "NoSuchRegister"), nullptr);
  EXPECT_EQ(Str(FindRegister(RegImage::Data, 57)->Name()), "DataReg57");
  EXPECT_EQ(Str(FindStatusRegister(3000)->Name()), "StatusReg3000");
  EXPECT_EQ(Str(FindStatusRegister(81)->Name()), "SupplySource");
  EXPECT_EQ(FindStatusRegister(241), nullptr);
}

TEST(RegisterMap, RawWordsConvertToPhysicalValuesAndBack) {
  struct Case {
    RegImage image;
    const char* name;
    int upsType;
    std::uint16_t raw;
    double value;
  };
  // Each case must decode to the value and encode back to the same raw word. Signed registers read
  // the word in two's complement: 0xFFF6 is -10, which at one decimal is -1.0, and 0x0019 is 25,
  // which gives 2.5. The UPS type changes the scale of power registers, so 40 at type 1 is 4.0 but
  // 1234 at type 8 is 1.234.
  const Case cases[] = {
      {RegImage::Data, "BypassVoltageA", 1, 2302, 230.2},
      {RegImage::Data, "MainsFrequencyC", 1, 5000, 50.0},
      {RegImage::Data, "OutputPowerFactorB", 1, 90, 0.90},
      {RegImage::Data, "OutputApparentPowerA", 1, 40, 4.0},
      {RegImage::Data, "OutputApparentPowerA", 8, 1234, 1.234},  // watts on the small units
      {RegImage::Data, "OutputLoadA", 8, 400, 40.0},             // not a power: unchanged
      {RegImage::Data, "BatteryCurrentPositive", 1, 0x0019, 2.5},
      {RegImage::Data, "BatteryCurrentNegative", 1, 0xFFF6, -1.0},
      {RegImage::Data, "BatteryRemainingTime", 1, 1250, 125.0},
      {RegImage::Data, "UpsTypeCode", 1, 9, 9.0},
      {RegImage::ModuleData, "FanRunningTime", 1, 40000, 40000.0},  // whole numbers keep bit 15
      {RegImage::ModuleData, "InletTemperature", 1, 251, 25.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(c.upsType));
    const RegisterInfo* r = FindRegister(c.image, c.name);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(RegisterValue(*r, c.raw, c.upsType), c.value);
    EXPECT_EQ(RegisterRaw(*r, c.value, c.upsType), c.raw);
  }
  // A fixed-point word with its top bit set is no measurement; out-of-range values clamp.
  const RegisterInfo& volts = *FindRegister(RegImage::Data, "BypassVoltageA");
  // Called without a UPS type, so the default applies.
  EXPECT_EQ(RegisterValue(volts, 0x8000), 0.0);
  EXPECT_EQ(RegisterRaw(volts, -5.0), 0);
  EXPECT_EQ(RegisterRaw(volts, 1e9), 0xFFFF);
  const RegisterInfo& amps = *FindRegister(RegImage::Data, "BatteryCurrentPositive");
  // For a signed register the lower clamp is 0x8000, the most negative 16-bit two's-complement
  // word; for the unsigned voltage, -5.0 clamps to 0.
  EXPECT_EQ(RegisterRaw(amps, -1e9), 0x8000);
}

// ---- the simulated UPS read through the map ----

// What the deterministic UPS means to report: a three-phase 230 V / 50 Hz unit at 40 % load,
// battery floating and full.
TEST(RegisterMapSim, DeterministicValuesDecodeToWhatTheUpsMeans) {
  struct Case {
    const char* name;
    double value;
  };
  // Decoded through the default UPS type of RegisterValue, from a SimUps built with its default
  // configuration.
  const Case data[] = {
      {"BypassVoltageA", 230.2},       {"BypassVoltageC", 230.5},
      {"BypassFrequencyB", 50.0},      {"MainsVoltageB", 229.6},
      {"MainsCurrentC", 16.9},         {"MainsFrequencyA", 50.0},
      {"MainsPowerFactorC", 0.98},     {"OutputVoltageC", 230.1},
      {"OutputCurrentA", 17.4},        {"OutputFrequencyB", 50.0},
      {"OutputPowerFactorA", 0.90},    {"OutputApparentPowerC", 4.1},
      {"OutputActivePowerA", 3.6},     {"OutputReactivePowerC", 1.8},
      {"OutputLoadA", 40.0},           {"OutputLoadC", 41.0},
      {"AmbientTemperature", 25.3},    {"BatteryVoltagePositive", 272.4},
      {"BatteryVoltageNegative", 272.0}, {"BatteryCurrentPositive", 1.5},
      {"BatteryCurrentNegative", 1.4}, {"BatteryTemperature", 25.1},
      {"BatteryRemainingTime", 125.0}, {"BatteryCapacity", 100.0},
      {"MonitorVersionMajor", 3},      {"MonitorVersionBuild", 12},
      {"UnitInverterVoltageC", 230.1}, {"UnitBypassVoltageA", 230.2},
  };
  sim::SimUps ups;
  for (const Case& c : data) {
    const RegisterInfo* r = FindRegister(RegImage::Data, c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_DOUBLE_EQ(RegisterValue(*r, ups.Data(r->reg)), c.value) << c.name;
  }
  // The type-code register must carry exactly what the simulator reports as its type.
  EXPECT_EQ(ups.Data(DataReg("UpsTypeCode")), ups.TypeCode());

  sim::SimUpsConfig config;
  config.moduleMask = 0x5;  // modules 1 and 3
  sim::SimUps modular(config);
  const Case module[] = {
      {"InputVoltageA", 230.1},       {"InputCurrentC", 5.6},      {"InputFrequencyB", 50.0},
      {"InputPowerFactorA", 0.99},    {"DcBusVoltagePositive", 360.0},
      {"BatteryStringVoltageNegative", 272.0},                     {"InverterVoltageC", 230.1},
      {"OutputLoadB", 39.0},          {"BypassVoltageA", 230.2},   {"OutputApparentPowerC", 1.4},
  };
  // Mask 0x5 makes modules 1 and 3 present. The common module values are the same for both, while
  // the items checked below vary with the module number.
  for (int id : {1, 3}) {
    for (const Case& c : module) {
      const RegisterInfo* r = FindRegister(RegImage::ModuleData, c.name);
      ASSERT_NE(r, nullptr) << c.name;
      EXPECT_DOUBLE_EQ(RegisterValue(*r, modular.ModuleData(id, r->reg)), c.value) << c.name;
    }
    // Per-module items: inlet 25.0 + m/10 degrees, fan hours 1000 + 100 m.
    const RegisterInfo& inlet = Register(RegImage::ModuleData, "InletTemperature");
    // For module 3 this is 25.3 degrees, with 1300 fan hours, and the ModuleId register reads 3.
    EXPECT_DOUBLE_EQ(RegisterValue(inlet, modular.ModuleData(id, inlet.reg)), 25.0 + id / 10.0);
    EXPECT_EQ(modular.ModuleData(id, ModuleReg("FanRunningTime")), 1000 + 100 * id);
    EXPECT_EQ(modular.ModuleData(id, ModuleReg("ModuleId")), id);
  }
}

// The plausible physical range of a measurement by its quantity, so that a value written to the
// wrong register or at the wrong scale stands out.
struct Plausible {
  const char* quantity;  // the name contains it
  double low;
  double high;
  bool zeroAllowed;  // 0 while the mains has failed or nothing is supplied
};
// ExpectPlausible uses the first entry whose quantity appears in the register name, so the more
// specific quantities must come before the general ones. BatteryVoltagePositive also contains
// "Voltage", but it is listed earlier and gets 180 to 300 rather than 170 to 240. In the same way,
// BatteryCurrent comes before Current and PowerFactor before Power.
constexpr Plausible kPlausible[] = {
    {"Frequency", 49.5, 50.5, true},     {"PowerFactor", 0.8, 1.0, true},
    {"BatteryVoltage", 180, 300, false}, {"BatteryStringVoltage", 180, 300, false},
    {"ChargerVoltage", 180, 300, true},  {"DcBusVoltage", 300, 420, true},
    {"BatteryCurrent", -200, 30, true},  {"Voltage", 170, 240, true},
    {"Current", 0, 100, true},           {"Load", 10, 90, true},
    {"Capacity", 0, 100, true},          {"Temperature", 15, 90, true},
    {"Power", 0, 30, true},              {"RemainingTime", 0, 1000, true},
};

// Only the first matching quantity is checked; a name that matches none is not checked at all. A
// zero is accepted without bounds when that quantity allows it, since the mains may have failed.
void ExpectPlausible(const RegisterInfo& r, double v, int second) {
  const std::string name = Str(r.Name());
  for (const Plausible& p : kPlausible) {
    if (name.find(p.quantity) == std::string::npos) continue;
    if (p.zeroAllowed && v == 0) return;
    EXPECT_GE(v, p.low) << name << " at " << second << " s";
    EXPECT_LE(v, p.high) << name << " at " << second << " s";
    return;
  }
}

// The demo simulation runs for 1800 one-second steps and is sampled every 5 s. The fixed seed
// makes any failure repeat, and mask 0x7 makes modules 1 to 3 present for the module loop.
TEST(RegisterMapSim, DemoValuesStayPhysicallyPlausible) {
  sim::SimUpsConfig config;
  config.mode = sim::SimMode::Demo;
  config.moduleMask = 0x7;
  config.seed = 7;
  sim::SimUps ups(config);
  for (int second = 0; second < 1800; ++second) {
    ups.AdvanceTime(1.0);
    if (second % 5 != 0) continue;
    for (const RegisterInfo& r : RegistersOf(RegImage::Data)) {
      // Registers without a unit are flags or codes and have no physical range, so they are
      // skipped.
      if (r.unit.empty()) continue;
      ExpectPlausible(r, RegisterValue(r, ups.Data(r.reg)), second);
    }
    for (int id = 1; id <= 3; ++id) {
      for (const RegisterInfo& r : RegistersOf(RegImage::ModuleData)) {
        if (r.unit.empty()) continue;
        ExpectPlausible(r, RegisterValue(r, ups.ModuleData(id, r.reg)), second);
      }
    }
  }
}

}  // namespace
}  // namespace vixa
