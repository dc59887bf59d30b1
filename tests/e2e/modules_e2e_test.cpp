// The module views end to end: the main form on the simulated UPS (in virtual time, through the
// real scheduler and codec), with modules that come and go, a module alarm, a module choice, and
// a cabinet UPS shown in the fixed ten-unit form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/controls/comm_bar_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/status_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"

namespace vixa {
namespace {

using Items = std::vector<std::string>;

std::uint32_t MaskOf(std::initializer_list<int> ids) {
  std::uint32_t m = 0;
  for (int id : ids) m |= 1u << (id - 1);
  return m;
}

class ModulesEndToEnd : public ::testing::Test {
 protected:
  ModulesEndToEnd() : port(ups), form(&port) {
    form.State().LanguageIndex = kLangEn;
    form.State().enumPorts = [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; };
    form.onCycleEnded = [this] { ++cycles; };
  }

  void Connect(int typeItem) {
    form.Create();
    UiModel& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = typeItem;
    ui[ctl::ComboBox1].itemIndex = 3;  // 9600
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
    ASSERT_TRUE(form.State().PortOpen());
  }
  // One 50 ms tick as the window runs it: time passes, arrived bytes are taken, Timer1 fires.
  void Tick() {
    port.Advance(50);
    form.PumpAndTick();
  }
  bool TickUntil(const std::function<bool()>& done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick();
    }
    return done();
  }
  // Runs until `n` more acquisition cycles have been shown.
  bool Cycles(int n) {
    const int target = cycles + n;
    return TickUntil([&] { return cycles >= target; });
  }

  const Control& Ctl(const char* name) const { return form.State().ui.Get(name); }
  Items Headers() const {
    Items out;
    const Control& g = Ctl(ctl::StringGridModule);
    for (int col = 1; col < g.colCount; ++col) out.push_back(g.Cell(col, 0));
    return out;
  }
  // Row of the module status grid whose name column holds `flag`.
  int FlagRow(const char* flag) const {
    const Control& g = Ctl(ctl::StringGridModule);
    for (int row = 1; row < g.rowCount; ++row) {
      if (g.Cell(0, row) == flag) return row;
    }
    return -1;
  }
  // Value cell of the module data grid beside the item named `name`.
  std::string DataValue(const char* name) const {
    const Control& g = Ctl(ctl::StringGridModData);
    for (int row = 0; row < g.rowCount; ++row) {
      if (g.Cell(0, row) == name) return g.Cell(1, row);
      if (g.Cell(2, row) == name) return g.Cell(3, row);
    }
    return "<missing>";
  }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int cycles = 0;
};

TEST_F(ModulesEndToEnd, ModularUpsWithModulesThatComeAndGo) {
  ups.SetTypeCode(1);  // UPS type 0
  ups.SetModuleMask(MaskOf({1, 2, 3, 4}));
  ups.SetModuleFlags(3, {0x0008, 0, 0});  // module 3: "Fan Fail"
  Connect(1);
  ASSERT_TRUE(Cycles(2));

  // Four modules, all 32 listed flags, the alarm of module 3 in red.
  const Control& g = Ctl(ctl::StringGridModule);
  EXPECT_EQ(Headers(), (Items{"U_1", "U_2", "U_3", "U_4"}));
  EXPECT_EQ(g.rowCount, 33);
  const int fan = FlagRow("Fan Fail");
  ASSERT_EQ(fan, 4);
  EXPECT_EQ(g.Cell(3, fan), "X");
  EXPECT_EQ(g.CellColorAt(3, fan), CellColor::Red);
  EXPECT_EQ(g.Cell(2, fan), "V");
  EXPECT_TRUE(Ctl(ctl::TabSheetModData).visible);
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).items, (Items{"1", "2", "3", "4"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"1", "2", "3", "4", "All"}));
  // The first module's data, in its formats.
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "1");
  EXPECT_EQ(DataValue("Main Input Voltage Phase A(V)"), "230.1");
  EXPECT_EQ(DataValue("Main Input Frequency Phase A(Hz)"), "50.00");
  EXPECT_EQ(DataValue("Fan Running Time (hour)"), "1100");
  EXPECT_EQ(Ctl(ctl::StringGridModData).Cell(2, 9), "Fan Running Time (hour)");
  // The whole-unit status page beside it.
  EXPECT_EQ(Ctl(ctl::StringGridVixa).Cell(1, 0), "By UPS");
  EXPECT_EQ(Ctl(ctl::StringGridVixa).Cell(1, 1), "Float");

  // The user asks for module 3: it is read at once and the choice follows the answer.
  auto& set = form.Ui()[ctl::ComboBoxModIDSet];
  set.itemIndex = 2;
  set.caption = "3";
  form.Link().ControlStateRefresh(form.Link().Sched().CommState());
  form.ButtonModIDSetClick();
  ASSERT_TRUE(TickUntil([&] { return Ctl(ctl::EditModIDSet).caption == "3"; }));
  ASSERT_TRUE(Cycles(1));
  EXPECT_EQ(DataValue("Fan Running Time (hour)"), "1300");
  EXPECT_EQ(DataValue("Inlet Temperature(oC)"), "25.3");
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).SelectedText(), "3");

  // Module 3 leaves and module 20 arrives: the polled module falls back to the first one.
  ups.SetModuleMask(MaskOf({1, 2, 4, 20}));
  ASSERT_TRUE(Cycles(2));
  EXPECT_EQ(Headers(), (Items{"U_1", "U_2", "U_4", "U_20"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).items, (Items{"1", "2", "4", "20"}));
  EXPECT_EQ(form.State().mod.PolledModuleID, 1);
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "1");
  EXPECT_EQ(Ctl(ctl::StringGridModule).Cell(3, fan), "V");
  EXPECT_EQ(DataValue("Fan Running Time (hour)"), "1100");

  // Every module leaves: the fixed ten-unit form of the cabinet, unit 1 present.
  ups.SetModuleMask(0);
  ASSERT_TRUE(Cycles(2));
  EXPECT_EQ(Ctl(ctl::StringGridModule).colCount, 11);
  EXPECT_EQ(Ctl(ctl::StringGridModule).rowCount, 9);
  EXPECT_EQ(Ctl(ctl::StringGridModule).Cell(1, 1), "V");
  EXPECT_EQ(Ctl(ctl::StringGridModule).Cell(2, 1), "?");
  EXPECT_FALSE(Ctl(ctl::TabSheetModData).visible);
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"1"}));

  // A module comes back.
  ups.SetModuleMask(MaskOf({5}));
  ASSERT_TRUE(Cycles(2));
  EXPECT_EQ(Headers(), (Items{"U_5"}));
  EXPECT_TRUE(Ctl(ctl::TabSheetModData).visible);
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "5");
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"5"}));
}

TEST_F(ModulesEndToEnd, TypeDetectedAfterConnectingGetsItsOwnFlagRows) {
  ups.SetTypeCode(1);  // UPS type 0: 32 flag rows, where the start-up type 1 has 8
  ups.SetModuleMask(MaskOf({2, 3}));
  ups.SetModuleFlags(2, {0, 0, 0x0001});  // flag 32, "Mod ID Duplicate", only listed for type 0
  Connect(0);                             // "Auto"
  ASSERT_TRUE(Cycles(2));
  EXPECT_EQ(form.State().UpsType, 0);
  EXPECT_EQ(form.State().ModuleFlagRowCount, 32);
  const Control& g = Ctl(ctl::StringGridModule);
  EXPECT_EQ(g.rowCount, 33);
  EXPECT_EQ(g.Cell(0, 32), "Mod ID Duplicate");
  EXPECT_EQ(g.Cell(1, 32), "X");
  EXPECT_EQ(g.Cell(2, 32), "V");
}

TEST_F(ModulesEndToEnd, CabinetUpsShowsTheFixedFormAndLinkLossClearsIt) {
  ups.SetTypeCode(2);              // UPS type 1
  ups.SetStatus(121 + 12, 1);      // unit 2 present ...
  ups.SetStatus(121 + 12 + 6, 1);  // ... with "Over Load Timeout"
  ups.SetStatus(81, 2);            // on bypass
  Connect(2);
  ASSERT_TRUE(Cycles(2));
  const Control& g = Ctl(ctl::StringGridModule);
  EXPECT_EQ(g.colCount, 11);
  EXPECT_EQ(g.rowCount, 9);
  EXPECT_EQ(g.Cell(0, 6), "Over Load Timeout");
  EXPECT_EQ(g.Cell(1, 6), "V");
  EXPECT_EQ(g.Cell(2, 6), "X");
  EXPECT_EQ(g.CellColorAt(2, 6), CellColor::Red);
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(g.Cell(3, row), "?");
  EXPECT_EQ(g.CellColorAt(3, 1), CellColor::Grey);
  EXPECT_FALSE(Ctl(ctl::TabSheetModData).visible);
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"1", "2", "All"}));
  EXPECT_EQ(Ctl(ctl::StringGridVixa).Cell(1, 0), "Bypass");
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "");

  // The UPS falls silent: the link is lost, the images are cleared and the views show so.
  ups.SetFailMode(sim::FailMode::Silent);
  ASSERT_TRUE(TickUntil([&] { return !form.State().link.LinkOk; }));
  for (int u = 1; u <= 10; ++u) EXPECT_EQ(Ctl(ctl::StringGridModule).Cell(u, 1), "?") << u;
  EXPECT_EQ(Ctl(ctl::StringGridVixa).Cell(1, 0), "None");
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{}));
  EXPECT_EQ(Ctl(ctl::StatusBar1).items.at(0), "UPS not Connected");
}

}  // namespace
}  // namespace vixa
