// The main form at the end of a settings read, on the simulated UPS in virtual time: the
// settings pages show the unit's values, and the measurement grids are laid out again for the
// system codes just read, so every value stands beside its own label.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_map.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/measure_texts.h"

namespace vixa::test {
namespace {

// A connected form on its own simulated UPS.
struct Session {
  Session(int upsType, std::uint16_t sys1, std::uint16_t sys2, int lang) : port(ups), form(&port) {
    ups.SetTypeCode(sim::CodeForUpsType(upsType));
    ups.SetSetting(329, sys1);
    ups.SetSetting(330, sys2);
    form.State().LanguageIndex = lang;
    form.nowSeconds = [] { return 1.7e9; };
    form.onSettingsShown = [this] { ++displays; };
    form.onCycleEnded = [this] { ++cycles; };
    form.Create();
    UiModel& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = upsType + 1;
    ui[ctl::ComboBox1].itemIndex = 3;  // 9600
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
  }
  bool RunUntil(int wantDisplays, int wantCycles) {
    for (int i = 0; i < 4000; ++i) {
      if (displays >= wantDisplays && cycles >= wantCycles) return true;
      port.Advance(50);
      form.PumpAndTick();
    }
    return false;
  }
  const Control& Grid(const char* name) const { return form.State().ui.Get(name); }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int displays = 0;
  int cycles = 0;
};

// The phase-A value of every row of a grid in its three-phase form.
std::vector<std::string> PhaseAValues(const Control& grid) {
  std::vector<std::string> out;
  for (int row = 1; row < grid.rowCount; ++row) out.push_back(grid.Cell(1, row));
  return out;
}

// Labels and values of a grid stand in the form the case expects, each value beside its label.
template <std::size_t N>
void ExpectLinedUp(const Control& grid, const std::array<LocalText, N>& labels, int lang,
                   bool single, const std::vector<std::string>& phaseA) {
  ASSERT_EQ(phaseA.size(), N);
  const int first = single ? 0 : 1;
  EXPECT_EQ(grid.colCount, single ? 2 : 4);
  ASSERT_EQ(grid.rowCount, static_cast<int>(N) + first);
  if (!single) {
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(grid.Cell(c + 1, 0), std::string(kPhaseHeader[static_cast<std::size_t>(c)]));
  }
  for (std::size_t k = 0; k < N; ++k) {
    const int row = first + static_cast<int>(k);
    EXPECT_EQ(grid.Cell(0, row), labels[k].Str(lang)) << "row " << row;
    EXPECT_EQ(grid.Cell(1, row), phaseA[k]) << labels[k].Str(lang);
  }
}

struct LineUpCase {
  int type;
  std::uint16_t sys1, sys2;
  bool bypassOutSingle, mainsSingle;
};

TEST(SettingsDisplayForm, MeasurementLabelsAndValuesLineUpAfterTheRead) {
  const LineUpCase cases[] = {
      {0, 0x0000, 0x0000, false, false}, {0, 0x0002, 0x0000, true, false},
      {0, 0x0000, 0x0002, false, true},  {0, 0x0002, 0x0002, true, true},
      {3, 0x0002, 0x0000, true, false},  {3, 0x0000, 0x0002, false, true},
      {0, 0xFFFD, 0xFFFD, false, false},  // every other code bit set: still three-phase
  };
  const int lang = 1;
  const auto& labels = MeasureRowLabels;
  for (const LineUpCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " codes " << c.sys1 << "/" << c.sys2);
    // The values as the three-phase form of the same type shows them in column A.
    Session ref(c.type, 0, 0, lang);
    ASSERT_TRUE(ref.RunUntil(1, 1));
    const auto bypassA = PhaseAValues(ref.Grid(kGridBypass));
    const auto mainsA = PhaseAValues(ref.Grid(kGridMain));
    const auto outA = PhaseAValues(ref.Grid(kGridOut));
    ASSERT_EQ(bypassA.front(), "230.2");

    Session s(c.type, c.sys1, c.sys2, lang);
    ASSERT_TRUE(s.RunUntil(1, 1));
    EXPECT_EQ(s.form.State().img.SettingImage[329], c.sys1);
    ExpectLinedUp(s.Grid(kGridBypass), labels.bypass, lang, c.bypassOutSingle, bypassA);
    ExpectLinedUp(s.Grid(kGridOut), labels.output, lang, c.bypassOutSingle, outA);
    ExpectLinedUp(s.Grid(kGridMain), labels.mains, lang, c.mainsSingle, mainsA);
  }
}

// The phase bit changes while connected: the read that opening a settings page asks for lays
// the grids out again without a reconnect.
TEST(SettingsDisplayForm, ACodeChangedWhileConnectedReLaysTheGrids) {
  Session s(0, 0, 0, 1);
  ASSERT_TRUE(s.RunUntil(1, 1));
  const auto outA = PhaseAValues(s.Grid(kGridOut));
  ASSERT_EQ(s.Grid(kGridOut).colCount, 4);
  s.ups.SetSetting(329, 0x0002);
  s.form.TreeView1Change(9);
  ASSERT_TRUE(s.RunUntil(2, s.cycles + 1));
  ExpectLinedUp(s.Grid(kGridOut), MeasureRowLabels.output, 1, true, outA);
  EXPECT_EQ(s.form.Ui().Get(ctl::Editsyscode1).caption, "2");
}

// The pages show what the unit holds after the read that follows a connect.
TEST(SettingsDisplayForm, PagesShowTheUnitsSettingsAfterConnect) {
  Session s(0, 0, 0, 1);
  ASSERT_TRUE(s.RunUntil(1, 0));
  const UiModel& ui = s.form.Ui();
  EXPECT_EQ(ui.Get(ctl::EditUPSTypeOld).caption, sim::kDefaultModelText);
  EXPECT_EQ(ui.Get(ctl::EditCompanyNameOld).caption, sim::kDefaultCompanyText);
  EXPECT_EQ(ui.Get(ctl::EditSysTimeOld).caption, "2024-05-06 10:30");
  EXPECT_EQ(ui.Get(ctl::Edit21).caption, "30");
  EXPECT_EQ(ui.Get(ctl::ComboBoxBattType).itemIndex, 0);  // lead-acid
  EXPECT_EQ(ui.Get(ctl::EditBattNumOld).caption, "40");
  EXPECT_EQ(ui.Get(ctl::ComboBoxBattNum).SelectedText(), "40");
}

}  // namespace
}  // namespace vixa::test

namespace vixa::test {
namespace {

// The simulated unit holds settings that every type's lists offer: each shown drop-down row
// selects an item, each shown edit holds a value, the clock is valid.
TEST(SettingsDisplayForm, SimulatedUnitsSettingsFitEveryTypesLists) {
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE(::testing::Message() << "type " << type);
    Session s(type, 0, 0, 1);
    ASSERT_TRUE(s.RunUntil(1, 0));
    const UiModel& ui = s.form.Ui();
    for (const SettingRow& row : SettingRows) {
      const Control& entry = ui.Get(row.control);
      if (!entry.visible || !ui.Get(row.label).visible) continue;
      if (row.shown == Shown::Bits || row.shown == Shown::Clock) continue;
      if (!entry.items.empty()) {
        EXPECT_GE(entry.itemIndex, 0) << row.control << " reg " << row.reg << " = "
                                      << s.ups.Setting(row.reg);
      } else {
        EXPECT_FALSE(entry.caption.empty()) << row.control;
      }
      if (!row.current.empty()) {
        EXPECT_FALSE(ui.Get(row.current).caption.empty()) << row.current;
      }
    }
    EXPECT_EQ(ui.Get(ctl::EditSysTimeOld).caption, "2024-05-06 10:30");
  }
}

}  // namespace
}  // namespace vixa::test
