// The calibration page on the window core against the simulated UPS in virtual time: the
// current values follow the acquisition cycles, the layout follows system code 1 as each
// settings read shows it, and a row's button writes its register even when the settings image
// already holds the value.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "model/controls/calibration_controls.h"
#include "model/controls/comm_bar_controls.h"
#include "settings/calibration.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"

namespace vixa::test {
namespace {

struct CalibSession {
  explicit CalibSession(int upsType, const std::function<void(sim::SimUps&)>& preset = {})
      : port(ups), form(&port) {
    ups.SetTypeCode(sim::CodeForUpsType(upsType));
    if (preset) preset(ups);
    form.State().LanguageIndex = 1;
    form.nowSeconds = [] { return 1.7e9; };
    form.onSettingsShown = [this] { ++displays; };
    form.onCycleEnded = [this] { ++cycles; };
    form.onWriteBatchEnded = [this](const WriteBatchResult&) { ++batches; };
    form.Create();
    UiModel& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = upsType + 1;
    ui[ctl::ComboBox1].itemIndex = 3;  // 9600
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
  }
  template <typename Pred>
  bool RunUntil(Pred pred) {
    for (int i = 0; i < 6000; ++i) {
      if (pred()) return true;
      port.Advance(50);
      form.PumpAndTick();
    }
    return pred();
  }
  const std::string& Current(const char* edit) const {
    return form.Calibration().current[CalibRowIndex(*CalibRowByEdit(edit))];
  }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int displays = 0, cycles = 0, batches = 0;
};

TEST(CalibrationForm, CurrentValuesFollowEachCycle) {
  CalibSession s(2, [](sim::SimUps& u) {
    u.SetData(71, 0x0003);
    u.SetData(72, 2291);
    u.SetData(14, 2208);
  });
  EXPECT_EQ(s.form.CalibLayoutNow(), 2);
  ASSERT_TRUE(s.RunUntil([&] { return s.cycles >= 1; }));
  EXPECT_EQ(s.Current("EditModMsrInvVoltA"), "229.1");
  EXPECT_EQ(s.Current("EditMsrIpValB"), "220.8");
  EXPECT_EQ(s.form.Calibration().unitLabel, "Current unit ID:3");
  s.ups.SetData(72, 2317);
  const int seen = s.cycles;
  ASSERT_TRUE(s.RunUntil([&] { return s.cycles > seen; }));
  EXPECT_EQ(s.Current("EditModMsrInvVoltA"), "231.7");
}

TEST(CalibrationForm, LayoutFollowsSystemCodeOneAtEachSettingsDisplay) {
  CalibSession s(6, [](sim::SimUps& u) { u.SetSetting(329, u.Setting(329) | 0x0002); });
  ASSERT_TRUE(s.RunUntil([&] { return s.displays >= 1; }));
  EXPECT_EQ(s.form.CalibLayoutNow(), 4);
  s.ups.SetSetting(329, s.ups.Setting(329) & ~0x0002);
  s.form.Link().RequestSettingsRead();
  const int seen = s.displays;
  ASSERT_TRUE(s.RunUntil([&] { return s.displays > seen; }));
  EXPECT_EQ(s.form.CalibLayoutNow(), 5);
}

TEST(CalibrationForm, TheButtonWritesWhatTheImageAlreadyHolds) {
  CalibSession s(1);
  ASSERT_TRUE(s.RunUntil([&] { return s.displays >= 1; }));
  s.ups.ClearLogs();
  s.form.State().img.SettingImage[401] = 2300;
  ASSERT_EQ(s.form.CalibrationButtonClick(401, "230.0"), CalibClickEnd::Started);
  ASSERT_TRUE(s.RunUntil([&] { return s.batches >= 1; }));
  std::vector<std::pair<int, int>> written;
  for (const sim::RegisterWrite& w : s.ups.Writes()) written.emplace_back(w.reg, w.value);
  EXPECT_EQ(written, (std::vector<std::pair<int, int>>{{401, 2300}}));
}

// The page's button takes the text of its own row's measured edit; the unit's live value follows
// the reference in the next cycles, and the page shows it.
TEST(CalibrationForm, PageButtonWritesItsRowsEntryAndTheLiveValueFollows) {
  CalibSession s(2, [](sim::SimUps& u) {
    u.SetData(71, 0x0001);
    u.SetData(73, 2291);
  });
  ASSERT_TRUE(s.RunUntil([&] { return s.displays >= 1 && s.cycles >= 1; }));
  UiModel& ui = s.form.Ui();
  EXPECT_EQ(ui.Get(ctl::EditModCurrentInvValB).caption, "229.1");
  ui[ctl::EditModMsrInvVoltA].caption = "231.0";  // another row's entry: not taken
  ui[ctl::EditModMsrInvVoltB].caption = "230.5";
  s.ups.ClearLogs();
  ASSERT_EQ(s.form.CalibButtonClick(ctl::Button1), CalibClickEnd::Started);
  ASSERT_TRUE(s.RunUntil([&] { return s.batches >= 1; }));
  ASSERT_EQ(s.ups.Writes().size(), 1u);
  EXPECT_EQ(s.ups.Writes()[0].reg, 337);
  EXPECT_EQ(s.ups.Writes()[0].value, 2305);
  // An echoed reference is taken: it is never read back, and no "not taken" report follows.
  EXPECT_TRUE(s.form.Link().WriteLists().LastBatch().AllTaken());
  EXPECT_TRUE(ui.TakeMessages().empty());
  const int seen = s.cycles;
  ASSERT_TRUE(s.RunUntil([&] { return s.cycles > seen; }));
  EXPECT_EQ(ui.Get(ctl::EditModCurrentInvValB).caption, "230.5");

  // A refused text says why and sends nothing.
  ui.TakeMessages();
  ui[ctl::EditModMsrInvVoltB].caption = "99.9";
  s.ups.ClearLogs();
  EXPECT_EQ(s.form.CalibButtonClick(ctl::Button1), CalibClickEnd::Refused);
  EXPECT_EQ(ui.TakeMessages().size(), 1u);
  EXPECT_EQ(s.form.CalibButtonClick("ButtonConnect"), CalibClickEnd::UnknownRow);
  const int now = s.cycles;
  ASSERT_TRUE(s.RunUntil([&] { return s.cycles > now + 1; }));
  EXPECT_TRUE(s.ups.Writes().empty());
}

}  // namespace
}  // namespace vixa::test
