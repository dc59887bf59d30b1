// The measurement pages against the register map: every value a page shows comes from a
// register whose map entry has the decimals the page shows, the unit of the row label, the
// quantity the label names, the page's section and the column's phase or string. A wrong index
// in a page lands a value under a label that does not describe it and fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "link/register_map.h"
#include "model/controls/home_controls.h"
#include "texts/measure_texts.h"

namespace vixa {
namespace {

constexpr int kRawBase = 1000;  // register r holds 1000 + r: each value tells its register

struct Shown {
  const RegisterInfo* reg;
  int decimals;
  std::string rest;  // what follows the number
};

// "1025", "10.31Hz", "-1.052": the register whose distinct raw word this is, the decimals shown
// and the text after the number.
std::optional<Shown> Decode(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::string digits;
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits.empty()) return std::nullopt;
  const int raw = std::stoi(digits);
  const RegisterInfo* r = FindRegister(RegImage::Data, raw - kRawBase);
  if (r == nullptr) return std::nullopt;
  return Shown{r, decimals, text.substr(i)};
}

std::string Name(const RegisterInfo& r) { return std::string(r.Name()); }
bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The unit of an English row label: the text in parentheses ("Volt(V)" gives "V"); the labels
// write degrees as "oC".
std::string LabelUnit(const std::string& label) {
  const auto open = label.find('(');
  if (open == std::string::npos) return "";
  const std::string unit = label.substr(open + 1, label.find(')') - open - 1);
  return unit == "oC" ? "°C" : unit;
}

// The quantity an English row label names, as a part of the register name.
std::string LabelQuantity(const std::string& label) {
  struct Pair {
    const char* labelStart;
    const char* quantity;
  };
  const Pair pairs[] = {
      {"Voltage", "Voltage"},    {"Volt", "Voltage"},
      {"Current", "Current"},    {"Curr", "Current"},
      {"Freq", "Frequency"},     {"PF", "PowerFactor"},
      {"Power S", "ApparentPower"}, {"Power P", "ActivePower"},
      {"Power Q", "ReactivePower"}, {"Load", "Load"},
      {"Capacity", "Capacity"},  {"RmdTime", "RemainingTime"},
      {"BattTemp", "BatteryTemperature"}, {"EnvTemp", "AmbientTemperature"},
  };
  for (const Pair& p : pairs) {
    if (label.rfind(p.labelStart, 0) == 0) return p.quantity;
  }
  ADD_FAILURE() << "no quantity for label " << label;
  return "?";
}

struct LayoutCase {
  int type;
  std::uint16_t sys1;
  std::uint16_t sys2;
};
constexpr LayoutCase kLayouts[] = {
    {1, 0, 0}, {0, 0x2, 0}, {0, 0, 0x2}, {3, 0x2, 0x2}, {5, 0, 0}, {5, 0x2, 0}, {8, 0, 0},
};

class RegisterMapPages : public ::testing::Test {
 protected:
  void Flash(const LayoutCase& c) {
    s = AppState{};
    s.UpsType = c.type;
    s.LanguageIndex = kLangEn;
    s.img.SettingImage[329] = c.sys1;
    s.img.SettingImage[330] = c.sys2;
    for (int r = 1; r <= 80; ++r) s.img.DataImage[r] = static_cast<std::uint16_t>(kRawBase + r);
    s.img.StatusImage[StatusReg("SupplySource")] = 1;
    s.img.StatusImage[StatusReg("BatteryConnected")] = 1;
    s.link.ValuesStale = false;  // the images hold a completed cycle's readings
    MeasureGridStrInit(s);
    MeasureFlash(s, 1.7e9);
  }
  AppState s;
};

TEST_F(RegisterMapPages, EveryGridValueIsTheRegisterItsRowAndColumnDescribe) {
  struct Section {
    const char* grid;
    const char* names[2];  // register names start with one of these
  };
  const Section sections[] = {{kGridBypass, {"Bypass", "Bypass"}},
                              {kGridMain, {"Mains", "Mains"}},
                              {kGridOut, {"Output", "Output"}},
                              {kGridBatt, {"Battery", "Ambient"}}};
  for (const LayoutCase& lc : kLayouts) {
    Flash(lc);
    for (const Section& sec : sections) {
      const Control& g = s.ui.Get(sec.grid);
      const bool battery = std::string(sec.grid) == kGridBatt;
      int values = 0;
      for (int row = 0; row < g.rowCount; ++row) {
        const std::string label = g.Cell(0, row);
        for (int col = 1; col < g.colCount; ++col) {
          const std::string text = g.Cell(col, row);
          if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0]))) continue;
          SCOPED_TRACE("type " + std::to_string(lc.type) + " " + sec.grid + " row " +
                       std::to_string(row) + " col " + std::to_string(col) + ": " + text);
          const auto shown = Decode(text);
          ASSERT_TRUE(shown) << "not a register value";
          ++values;
          const RegisterInfo& r = *shown->reg;
          const std::string name = Name(r);
          EXPECT_EQ(shown->decimals, r.DecimalsFor(lc.type)) << name;
          EXPECT_TRUE(shown->rest.empty());
          EXPECT_EQ(std::string(r.unit), LabelUnit(label)) << name;
          EXPECT_NE(name.find(LabelQuantity(label)), std::string::npos) << name;
          EXPECT_TRUE(name.rfind(sec.names[0], 0) == 0 || name.rfind(sec.names[1], 0) == 0)
              << name;
          if (battery) {
            EXPECT_EQ(EndsWith(name, "Negative"), col == 2) << name;
          } else {
            const char phase[2] = {static_cast<char>('A' + col - 1), '\0'};
            EXPECT_TRUE(EndsWith(name, phase)) << name;
          }
        }
      }
      EXPECT_GT(values, 0) << sec.grid;
    }
  }
}

TEST_F(RegisterMapPages, HomeLabelsShowTheirRegisterWithItsUnitAndDecimals) {
  const char* labels[] = {ctl::LabelByA,   ctl::LabelByB,   ctl::LabelByC,  ctl::LabelMainA,
                          ctl::LabelMainB, ctl::LabelMainC, ctl::LabelOutA, ctl::LabelOutB,
                          ctl::LabelOutC,  kLabelBattP,     kLabelBattN};
  for (const LayoutCase& lc : kLayouts) {
    Flash(lc);
    int values = 0;
    for (const char* label : labels) {
      std::string text = s.ui.Get(label).caption;
      if (text.empty()) continue;
      SCOPED_TRACE("type " + std::to_string(lc.type) + " " + label + ": " + text);
      std::string prefix;
      if (const auto colon = text.find(':'); colon != std::string::npos) {
        prefix = text.substr(0, colon);
        text = text.substr(colon + 1);
      }
      const auto shown = Decode(text);
      ASSERT_TRUE(shown);
      ++values;
      const std::string name = Name(*shown->reg);
      EXPECT_EQ(shown->decimals, shown->reg->DecimalsFor(lc.type)) << name;
      EXPECT_EQ(shown->rest, std::string(shown->reg->unit)) << name;
      if (prefix == "Pos") {
        EXPECT_EQ(name, "BatteryVoltagePositive");
      } else if (prefix == "Neg") {
        EXPECT_EQ(name, "BatteryVoltageNegative");
      }
      if (prefix.size() == 1) {
        EXPECT_TRUE(EndsWith(name, "Voltage" + prefix)) << name;
        EXPECT_TRUE(EndsWith(label, prefix)) << name;
      }
    }
    EXPECT_GE(values, 5);
  }
}

}  // namespace
}  // namespace vixa
