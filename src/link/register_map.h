// The register map: what each live register holds, as constant data.
//
// One entry per register of the four live images (DataImage 1..80, StatusImage 81..240 and
// 3000..3190, ModuleDataImage 2000..2152): its image, number, a stable English identifier, how
// many decimals its raw word carries, whether the word is signed, and its unit. The entries are
// built at compile time from the groups in kRegisterGroups and kRegisterBlocks; a register that
// no group names gets a generic name from its image and number ("DataReg57"). The entries are
// sorted by image, then by register number, and every register of the four ranges is there
// exactly once.
//
// Pages, the simulated UPS and the command line look registers up here by name instead of
// repeating literal indexes; a misspelt name in a compile-time lookup does not compile.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

#include "link/images.h"

namespace vixa {

enum class RegImage : std::uint8_t { Data, StatusLow, StatusHigh, ModuleData };

// The register range of an image and the name the command line's JSON gives it.
struct RegImageInfo {
  RegImage image;
  std::string_view name;
  int first;
  int count;
  constexpr int Last() const { return first + count - 1; }
};

inline constexpr std::array<RegImageInfo, 4> kRegImages = {{
    {RegImage::Data, "DataImage", DataImageT::kFirst, DataImageT::kCount},
    {RegImage::StatusLow, "StatusImage", StatusLowImageT::kFirst, StatusLowImageT::kCount},
    {RegImage::StatusHigh, "StatusImageHigh", StatusHighImageT::kFirst, StatusHighImageT::kCount},
    {RegImage::ModuleData, "ModuleDataImage", ModuleDataImageT::kFirst, ModuleDataImageT::kCount},
}};

constexpr const RegImageInfo& ImageInfo(RegImage image) {
  return kRegImages[static_cast<std::size_t>(image)];
}

// The small single-phase units (UpsType 8) report their output powers in watts, so those
// registers carry three decimals of kVA, kW and kVar there.
inline constexpr int kWattReportingUpsType = 8;

struct RegisterInfo {
  RegImage image = RegImage::Data;
  std::uint16_t reg = 0;
  std::array<char, 48> nameText{};  // zero-terminated identifier
  std::uint8_t decimals = 0;        // 0..3
  bool isSigned = false;            // two's-complement word (else unsigned)
  std::string_view unit;            // "V", "A", "Hz", "%", "kVA", ...; "" for plain numbers
  std::int8_t wattDecimals = -1;    // decimals on the watt-reporting type; -1: as `decimals`
  bool named = false;               // false: a register whose meaning is not known

  constexpr std::string_view Name() const {
    std::size_t n = 0;
    while (n < nameText.size() && nameText[n] != '\0') ++n;
    return std::string_view(nameText.data(), n);
  }
  // Decimals of the raw word for `upsType`.
  constexpr int DecimalsFor(int upsType) const {
    return upsType == kWattReportingUpsType && wattDecimals >= 0 ? wattDecimals : decimals;
  }
};

namespace regmap_detail {

// How the registers of a group are told apart.
enum class Suffix : std::uint8_t {
  None,    // one register
  Phase,   // "A", "B", "C"
  PosNeg,  // "Positive", "Negative"
};

struct Group {
  RegImage image;
  int first;
  Suffix suffix;
  std::string_view name;
  std::uint8_t decimals;
  std::string_view unit;
  bool isSigned = false;
  std::int8_t wattDecimals = -1;
};

constexpr int CountOf(Suffix s) { return s == Suffix::None ? 1 : (s == Suffix::Phase ? 3 : 2); }

constexpr std::string_view SuffixText(Suffix s, int k) {
  constexpr std::string_view kPhase[3] = {"A", "B", "C"};
  constexpr std::string_view kPosNeg[2] = {"Positive", "Negative"};
  switch (s) {
    case Suffix::Phase: return kPhase[k];
    case Suffix::PosNeg: return kPosNeg[k];
    default: return {};
  }
}

using D = RegImage;
using S = Suffix;

// Registers with a known meaning. Decimals and units are those the pages show them with.
inline constexpr Group kRegisterGroups[] = {
    // ---- DataImage: measurements ----
    {D::Data, 1, S::Phase, "BypassVoltage", 1, "V"},
    {D::Data, 4, S::Phase, "BypassCurrent", 1, "A"},
    {D::Data, 7, S::Phase, "BypassFrequency", 2, "Hz"},
    {D::Data, 10, S::Phase, "BypassPowerFactor", 2, ""},
    {D::Data, 13, S::Phase, "MainsVoltage", 1, "V"},
    {D::Data, 16, S::Phase, "MainsCurrent", 1, "A"},
    {D::Data, 19, S::Phase, "MainsFrequency", 2, "Hz"},
    {D::Data, 22, S::Phase, "MainsPowerFactor", 2, ""},
    {D::Data, 25, S::Phase, "OutputVoltage", 1, "V"},
    {D::Data, 28, S::Phase, "OutputCurrent", 1, "A"},
    {D::Data, 31, S::Phase, "OutputFrequency", 2, "Hz"},
    {D::Data, 34, S::Phase, "OutputPowerFactor", 2, ""},
    {D::Data, 37, S::Phase, "OutputApparentPower", 1, "kVA", false, 3},
    {D::Data, 40, S::Phase, "OutputActivePower", 1, "kW", false, 3},
    {D::Data, 43, S::Phase, "OutputReactivePower", 1, "kVar", false, 3},
    {D::Data, 46, S::Phase, "OutputLoad", 1, "%"},
    {D::Data, 49, S::None, "AmbientTemperature", 1, "°C"},
    {D::Data, 50, S::PosNeg, "BatteryVoltage", 1, "V"},
    {D::Data, 52, S::PosNeg, "BatteryCurrent", 1, "A", true},  // negative: discharging
    {D::Data, 54, S::None, "BatteryTemperature", 1, "°C"},
    {D::Data, 55, S::None, "BatteryRemainingTime", 1, "min"},
    {D::Data, 56, S::None, "BatteryCapacity", 1, "%"},
    {D::Data, 68, S::None, "MonitorVersionMajor", 0, ""},
    {D::Data, 69, S::None, "MonitorVersionMinor", 0, ""},
    {D::Data, 70, S::None, "MonitorVersionBuild", 0, ""},
    {D::Data, 71, S::None, "CalibrationPermissions", 0, ""},  // bits 0..3
    {D::Data, 72, S::Phase, "UnitInverterVoltage", 1, "V"},
    {D::Data, 75, S::Phase, "UnitBypassVoltage", 1, "V"},
    {D::Data, 78, S::None, "UpsTypeCode", 0, ""},
    // ---- StatusImage 81..120: state words ----
    {D::StatusLow, 81, S::None, "SupplySource", 0, ""},  // 0 none, 1 by UPS, 2 bypass
    {D::StatusLow, 82, S::None, "BatteryState", 0, ""},  // 1 float, 2 boost, 3 discharge
    {D::StatusLow, 83, S::None, "BatteryConnected", 0, ""},
    {D::StatusLow, 84, S::None, "MaintenanceBreaker", 0, ""},
    {D::StatusLow, 85, S::None, "Epo", 0, ""},
    {D::StatusLow, 86, S::None, "InverterOnLess", 0, ""},
    {D::StatusLow, 87, S::None, "GeneratorInput", 0, ""},
    {D::StatusLow, 88, S::None, "InputFail", 0, ""},
    {D::StatusLow, 89, S::None, "BypassSequenceFail", 0, ""},
    {D::StatusLow, 90, S::None, "BypassVoltageFail", 0, ""},
    {D::StatusLow, 91, S::None, "BypassModuleFail", 0, ""},
    {D::StatusLow, 92, S::None, "BypassOverload", 0, ""},
    {D::StatusLow, 93, S::None, "BypassOverloadTimeout", 0, ""},
    {D::StatusLow, 94, S::None, "BypassUntrack", 0, ""},
    {D::StatusLow, 95, S::None, "TransferTimeLimit", 0, ""},
    {D::StatusLow, 96, S::None, "OutputShorted", 0, ""},
    {D::StatusLow, 97, S::None, "BatteryEod", 0, ""},
    {D::StatusLow, 99, S::None, "BatteryTestState", 0, ""},
    {D::StatusLow, 101, S::None, "BatteryMaintenanceState", 0, ""},
    {D::StatusLow, 105, S::None, "OnUpsBanned", 0, ""},
    {D::StatusLow, 106, S::None, "ManualBypass", 0, ""},
    {D::StatusLow, 107, S::None, "BatteryVoltageLow", 0, ""},
    {D::StatusLow, 108, S::None, "BatteryReversed", 0, ""},
    {D::StatusLow, 109, S::None, "InputToRectifierPath", 0, ""},
    {D::StatusLow, 110, S::None, "InputNeutralLost", 0, ""},
    {D::StatusLow, 111, S::None, "BypassFanFail", 0, ""},
    {D::StatusLow, 112, S::None, "RedundancyLost", 0, ""},
    {D::StatusLow, 113, S::None, "EodSystemInhibited", 0, ""},
    {D::StatusLow, 116, S::None, "TemperatureSensorFlags", 0, ""},  // bit 0 battery, 1 ambient
    {D::StatusLow, 119, S::None, "ModuleMaskHigh", 0, ""},
    {D::StatusLow, 120, S::None, "ModuleMaskLow", 0, ""},
    // ---- ModuleDataImage: the polled module's measurements ----
    {D::ModuleData, 2000, S::None, "ModuleId", 0, ""},
    {D::ModuleData, 2001, S::Phase, "InputVoltage", 1, "V"},
    {D::ModuleData, 2004, S::Phase, "InputCurrent", 1, "A"},
    {D::ModuleData, 2007, S::Phase, "InputFrequency", 2, "Hz"},
    {D::ModuleData, 2010, S::Phase, "InputPowerFactor", 2, ""},
    {D::ModuleData, 2013, S::PosNeg, "DcBusVoltage", 1, "V"},
    {D::ModuleData, 2015, S::PosNeg, "BatteryStringVoltage", 1, "V"},
    {D::ModuleData, 2017, S::PosNeg, "ChargerVoltage", 1, "V"},
    {D::ModuleData, 2019, S::PosNeg, "ChargerCurrent", 1, "A"},
    {D::ModuleData, 2021, S::PosNeg, "DischargeCurrent", 1, "A"},
    {D::ModuleData, 2023, S::Phase, "InverterVoltage", 1, "V"},
    {D::ModuleData, 2026, S::Phase, "OutputCurrent", 1, "A"},
    {D::ModuleData, 2029, S::Phase, "OutputFrequency", 2, "Hz"},
    {D::ModuleData, 2032, S::Phase, "OutputPowerFactor", 2, ""},
    {D::ModuleData, 2035, S::Phase, "OutputVoltage", 1, "V"},
    {D::ModuleData, 2038, S::Phase, "BypassVoltage", 1, "V"},
    {D::ModuleData, 2041, S::Phase, "OutputApparentPower", 1, "kVA"},
    {D::ModuleData, 2044, S::Phase, "OutputActivePower", 1, "kW"},
    {D::ModuleData, 2047, S::Phase, "OutputReactivePower", 1, "kVar"},
    {D::ModuleData, 2050, S::Phase, "OutputLoad", 1, "%"},
    {D::ModuleData, 2053, S::Phase, "ParallelApparentPower", 1, "kVA"},
    {D::ModuleData, 2056, S::Phase, "ParallelActivePower", 1, "kW"},
    {D::ModuleData, 2059, S::Phase, "ParallelReactivePower", 1, "kVar"},
    {D::ModuleData, 2062, S::Phase, "ParallelLoad", 1, "%"},
    {D::ModuleData, 2073, S::None, "FanRunningTime", 0, "h"},
    {D::ModuleData, 2074, S::None, "DcBusCapacitorRunningTime", 0, "h"},
    {D::ModuleData, 2077, S::None, "ForbidRectifierPowerOnSignIntegration", 0, ""},
    {D::ModuleData, 2078, S::None, "UtilityPowerAndBatterySignIntegration", 0, ""},
    {D::ModuleData, 2081, S::None, "RectifierDspInputPort", 0, ""},
    {D::ModuleData, 2082, S::None, "RectifierDspOutputPort", 0, ""},
    {D::ModuleData, 2083, S::None, "InverterDspInputPort", 0, ""},
    {D::ModuleData, 2084, S::None, "InverterDspOutputPort", 0, ""},
    {D::ModuleData, 2085, S::None, "AllowInverterOnSignIntegration", 0, ""},
    {D::ModuleData, 2086, S::None, "AllowTransferToInverterSignIntegration", 0, ""},
    {D::ModuleData, 2087, S::None, "TransferToBypassLockedSignIntegration", 0, ""},
    {D::ModuleData, 2088, S::None, "InverterPowerOffLockedSignIntegration", 0, ""},
    {D::ModuleData, 2090, S::None, "InverterIoCan", 0, ""},
    {D::ModuleData, 2091, S::None, "InverterDataCan", 0, ""},
    {D::ModuleData, 2092, S::None, "ParallelSignal", 0, ""},
    {D::ModuleData, 2093, S::None, "ReadRectifierVariate", 0, ""},
    {D::ModuleData, 2094, S::None, "WriteRectifierVariate", 0, ""},
    {D::ModuleData, 2095, S::None, "ReadInverterVariate", 0, ""},
    {D::ModuleData, 2096, S::None, "WriteInverterVariate", 0, ""},
    {D::ModuleData, 2097, S::None, "InletTemperature", 1, "°C"},
    {D::ModuleData, 2098, S::None, "OutletTemperature", 1, "°C"},
    {D::ModuleData, 2099, S::Phase, "RectifierIgbtTemperature", 1, "°C"},
    {D::ModuleData, 2102, S::Phase, "InverterIgbtTemperature", 1, "°C"},
    {D::ModuleData, 2145, S::None, "RectifierIdentifier", 0, ""},
    {D::ModuleData, 2146, S::None, "RectifierSeriesNumber", 0, ""},
    {D::ModuleData, 2147, S::None, "RectifierFirstVersionNumber", 0, ""},
    {D::ModuleData, 2148, S::None, "RectifierSecondVersionNumber", 0, ""},
    {D::ModuleData, 2149, S::None, "InverterIdentifier", 0, ""},
    {D::ModuleData, 2150, S::None, "InverterSeriesNumber", 0, ""},
    {D::ModuleData, 2151, S::None, "InverterFirstVersionNumber", 0, ""},
    {D::ModuleData, 2152, S::None, "InverterSecondVersionNumber", 0, ""},
};

// A block of words repeated for each unit or module: block b (1..blocks) starts at
// first + stride·(b − 1); its word at `offset` is named prefix + b + word name.
struct BlockWord {
  int offset;
  std::string_view name;
};

struct BlockSeries {
  RegImage image;
  int first;
  int stride;
  int blocks;
  std::string_view prefix;
  std::span<const BlockWord> words;
};

// Cabinet unit u: a presence word (1 = present), its eight alarm flags (1 = set), named as the
// first eight module status flags, and its manual-shutdown flag.
inline constexpr BlockWord kUnitBlockWords[] = {
    {0, "Present"},          {1, "RectifierFail"},   {2, "InverterFail"},
    {3, "RectifierOverTemp"}, {4, "FanFail"},         {5, "OverLoad"},
    {6, "OverLoadTimeout"},  {7, "InverterOverTemp"}, {8, "InverterProtect"},
    {9, "ManualShutdown"},
};
// Module m: three flag words (flags 0..15, 16..31, 32).
inline constexpr BlockWord kModuleFlagWords[] = {
    {0, "FlagWord0"}, {1, "FlagWord1"}, {2, "FlagWord2"}};

inline constexpr BlockSeries kRegisterBlocks[] = {
    {D::StatusLow, 121, 12, 10, "Unit", kUnitBlockWords},
    {D::StatusHigh, 3071, 4, 30, "Module", kModuleFlagWords},
};

constexpr int TotalRegisters() {
  int n = 0;
  for (const auto& i : kRegImages) n += i.count;
  return n;
}

constexpr int ImageOffset(RegImage image) {
  int n = 0;
  for (const auto& i : kRegImages) {
    if (i.image == image) return n;
    n += i.count;
  }
  return n;
}

constexpr std::string_view GenericPrefix(RegImage image) {
  switch (image) {
    case RegImage::Data: return "DataReg";
    case RegImage::ModuleData: return "ModuleReg";
    default: return "StatusReg";
  }
}

struct NameBuilder {
  std::array<char, 48> text{};
  std::size_t n = 0;
  constexpr NameBuilder& Add(std::string_view s) {
    for (char c : s) {
      if (n + 1 >= text.size()) throw std::length_error("register name too long");
      text[n++] = c;
    }
    return *this;
  }
  constexpr NameBuilder& Add(int v) {
    char digits[12]{};
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0);
    while (k > 0) Add(std::string_view(&digits[--k], 1));
    return *this;
  }
};

constexpr RegisterInfo& Slot(std::array<RegisterInfo, TotalRegisters()>& map, RegImage image,
                             int reg) {
  const RegImageInfo& info = ImageInfo(image);
  if (reg < info.first || reg > info.Last()) throw std::out_of_range("register outside image");
  RegisterInfo& r = map[static_cast<std::size_t>(ImageOffset(image) + reg - info.first)];
  // Two groups naming the same register would hide one of them.
  if (r.named) throw std::logic_error("register named twice");
  return r;
}

constexpr std::array<RegisterInfo, TotalRegisters()> BuildRegisterMap() {
  std::array<RegisterInfo, TotalRegisters()> map{};
  std::size_t k = 0;
  for (const auto& img : kRegImages) {
    for (int reg = img.first; reg <= img.Last(); ++reg, ++k) {
      map[k].image = img.image;
      map[k].reg = static_cast<std::uint16_t>(reg);
      map[k].nameText = NameBuilder{}.Add(GenericPrefix(img.image)).Add(reg).text;
    }
  }
  for (const Group& g : kRegisterGroups) {
    for (int i = 0; i < CountOf(g.suffix); ++i) {
      RegisterInfo& r = Slot(map, g.image, g.first + i);
      r.nameText = NameBuilder{}.Add(g.name).Add(SuffixText(g.suffix, i)).text;
      r.decimals = g.decimals;
      r.isSigned = g.isSigned;
      r.unit = g.unit;
      r.wattDecimals = g.wattDecimals;
      r.named = true;
    }
  }
  for (const BlockSeries& b : kRegisterBlocks) {
    for (int block = 1; block <= b.blocks; ++block) {
      for (const BlockWord& w : b.words) {
        RegisterInfo& r = Slot(map, b.image, b.first + b.stride * (block - 1) + w.offset);
        r.nameText = NameBuilder{}.Add(b.prefix).Add(block).Add(w.name).text;
        r.named = true;
      }
    }
  }
  return map;
}

}  // namespace regmap_detail

inline constexpr std::array<RegisterInfo, regmap_detail::TotalRegisters()> kRegisterMap =
    regmap_detail::BuildRegisterMap();

// The entries of one image, in register order.
constexpr std::span<const RegisterInfo> RegistersOf(RegImage image) {
  return std::span<const RegisterInfo>(kRegisterMap)
      .subspan(static_cast<std::size_t>(regmap_detail::ImageOffset(image)),
               static_cast<std::size_t>(ImageInfo(image).count));
}

// The entry of a register, or nullptr when the image has no such register.
constexpr const RegisterInfo* FindRegister(RegImage image, int reg) {
  const RegImageInfo& info = ImageInfo(image);
  if (reg < info.first || reg > info.Last()) return nullptr;
  return &RegistersOf(image)[static_cast<std::size_t>(reg - info.first)];
}

// The entry named `name` in `image`, or nullptr.
constexpr const RegisterInfo* FindRegister(RegImage image, std::string_view name) {
  for (const RegisterInfo& r : RegistersOf(image)) {
    if (r.Name() == name) return &r;
  }
  return nullptr;
}

// The entry of a register of the status image (81..240 or 3000..3190), or nullptr.
constexpr const RegisterInfo* FindStatusRegister(int reg) {
  return reg >= StatusHighImageT::kFirst ? FindRegister(RegImage::StatusHigh, reg)
                                         : FindRegister(RegImage::StatusLow, reg);
}

// Position of the entry named `name` among its image's entries, or -1. Compile-time lookups go by
// position rather than by pointer, so they stay constant expressions in sanitizer builds too.
constexpr int RegisterPosition(RegImage image, std::string_view name) {
  const auto regs = RegistersOf(image);
  for (std::size_t i = 0; i < regs.size(); ++i) {
    if (regs[i].Name() == name) return static_cast<int>(i);
  }
  return -1;
}

// Compile-time lookups by name for code that addresses registers: an unknown name does not
// compile.
consteval const RegisterInfo& Register(RegImage image, std::string_view name) {
  const int i = RegisterPosition(image, name);
  if (i < 0) throw std::invalid_argument("no register of that name");
  return RegistersOf(image)[static_cast<std::size_t>(i)];
}
consteval int DataReg(std::string_view name) { return Register(RegImage::Data, name).reg; }
consteval int StatusReg(std::string_view name) {
  return RegisterPosition(RegImage::StatusLow, name) >= 0
             ? Register(RegImage::StatusLow, name).reg
             : Register(RegImage::StatusHigh, name).reg;
}
consteval int ModuleReg(std::string_view name) {
  return Register(RegImage::ModuleData, name).reg;
}

// The physical value of a raw word: raw / 10^decimals, signed words read as two's complement.
// Unsigned words with the top bit set are not measurements and read as 0, as the pages show them.
double RegisterValue(const RegisterInfo& r, std::uint16_t raw, int upsType = 0);
// The raw word the UPS sends for a physical value, rounded to the register's decimals and
// clamped to its range.
std::uint16_t RegisterRaw(const RegisterInfo& r, double value, int upsType = 0);

}  // namespace vixa
