// The alarm window's list: every raise of the alarm check goes into one list, newest first; an
// event raised again while listed counts on its row; each row is acknowledged on its own; the
// window stands on screen while it lists something and the user has not closed it.
#include "display/alarm_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/controls/alarm_window_controls.h"
#include "texts/event_texts.h"

namespace vixa {
namespace {

constexpr double kT0 = 1.7e9;

// The alarm check with every event ticked and the link up, feeding the alarm window as the
// main form does: one tick a second.
struct AlarmWindowRig {
  AppState s;
  UpsAlarms alarms;
  AlarmWindow window{s.ui};
  double now = kT0;

  AlarmWindowRig() {
    s.link.LinkOk = true;
    s.LanguageIndex = kLangEn;
    s.UpsType = 0;
    for (const UpsEventDef& d : kUpsEventTable) s.ui[d.checkBox].checked = true;
    s.img.StatusImage[83] = 1;
    s.img.PrevStatus[83] = 1;
    window.TextInit(s.UpsType, s.LanguageIndex);
  }
  void Tick() {
    window.Raise(alarms.TimerBeeperTimer(s, false, nullptr), now);
    now += 1;
  }
  const Control& Grid() const { return s.ui.Get(ctl::StringGridUpsAlarms); }
  std::vector<std::string> EventColumn() const {
    std::vector<std::string> out;
    for (int row = 1; row < Grid().rowCount; ++row) out.push_back(Grid().Cell(1, row));
    return out;
  }
  bool Shown() const { return s.ui.Get(ctl::FormUpsAlarms).visible; }
};

using Texts = std::vector<std::string>;

TEST(AlarmWindow, StartsHiddenWithItsCaptionRow) {
  AlarmWindowRig rig;
  EXPECT_FALSE(rig.Shown());
  ASSERT_EQ(rig.Grid().rowCount, 1);
  for (int col = 0; col < kAlarmColumns; ++col) {
    EXPECT_EQ(rig.Grid().Cell(col, 0), AlarmColumnTexts[static_cast<std::size_t>(col)].Str(kLangEn));
  }
  EXPECT_EQ(rig.s.ui.Get(ctl::FormUpsAlarms).caption, "UPS Alarms");
  EXPECT_EQ(rig.s.ui.Get(ctl::ButtonAlarmAck).caption, "Acknowledge");
  EXPECT_FALSE(rig.s.ui.Get(ctl::ButtonAlarmAck).enabled);
}

TEST(AlarmWindow, TwoEventsOfOneTickAreBothListedNewestFirst) {
  AlarmWindowRig rig;
  rig.Tick();
  rig.s.img.StatusImage[88] = 1;  // utility abnormal
  rig.s.img.StatusImage[90] = 1;  // bypass voltage abnormal, checked after it
  rig.Tick();
  EXPECT_TRUE(rig.Shown());
  EXPECT_EQ(rig.EventColumn(), (Texts{"Byp Volt Abnormal", "Utility Abnormal"}));
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(rig.Grid().Cell(0, row), AlarmTimeText(kT0 + 1)) << row;
    EXPECT_EQ(rig.Grid().Cell(2, row), "1") << row;
    EXPECT_EQ(rig.Grid().Cell(3, row), AlarmTimeText(kT0 + 1)) << row;
  }
  // A unit event carries its unit's prefix; the later raise goes on top.
  rig.s.img.StatusImage[121 + 24 + 2] = 1;  // unit 3, inverter fail
  rig.Tick();
  EXPECT_EQ(rig.EventColumn(), (Texts{"3#INV Fail", "Byp Volt Abnormal", "Utility Abnormal"}));
}

TEST(AlarmWindow, TenFlapsOfOneEventGiveOneRowCountingTen) {
  AlarmWindowRig rig;
  rig.s.img.StatusImage[87] = 1;  // generator input: raised on the first tick
  rig.Tick();
  rig.s.img.StatusImage[92] = 1;  // another event, raised once, after it
  rig.Tick();
  for (int flap = 1; flap < 10; ++flap) {
    rig.s.img.StatusImage[87] = 0;
    rig.Tick();
    rig.s.img.StatusImage[87] = 1;
    rig.Tick();
  }
  ASSERT_EQ(rig.alarms.AlarmLevel(), kAlarmMinor);
  // One row for the flapping event, on top since it was raised last, with its first and last
  // times; the other event's row is untouched.
  EXPECT_EQ(rig.EventColumn(), (Texts{"Generator Input", "Byp Ov Load"}));
  EXPECT_EQ(rig.Grid().Cell(2, 1), "10");
  EXPECT_EQ(rig.Grid().Cell(0, 1), AlarmTimeText(rig.now - 1));
  EXPECT_EQ(rig.Grid().Cell(3, 1), AlarmTimeText(kT0));
  EXPECT_EQ(rig.Grid().Cell(2, 2), "1");
  const auto& rows = rig.window.List().Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].count, 10);
  EXPECT_DOUBLE_EQ(rows[0].first, kT0);
  EXPECT_DOUBLE_EQ(rows[0].last, rig.now - 1);
}

TEST(AlarmWindow, EachRowIsAcknowledgedOnItsOwnAndTheWindowGoesWhenNoneIsLeft) {
  AlarmWindowRig rig;
  rig.s.img.StatusImage[88] = 1;
  rig.s.img.StatusImage[90] = 1;
  rig.s.img.StatusImage[85] = 1;
  rig.Tick();
  ASSERT_EQ(rig.EventColumn(), (Texts{"Byp Volt Abnormal", "Utility Abnormal", "EPO"}));
  // The newest is selected to begin with.
  EXPECT_EQ(rig.Grid().itemIndex, 1);
  EXPECT_TRUE(rig.s.ui.Get(ctl::ButtonAlarmAck).enabled);
  // The user picks the middle one and acknowledges it: the one below takes its place.
  rig.window.StringGridUpsAlarmsSelect(2);
  rig.window.ButtonAlarmAckClick();
  EXPECT_EQ(rig.EventColumn(), (Texts{"Byp Volt Abnormal", "EPO"}));
  EXPECT_EQ(rig.Grid().itemIndex, 2);
  EXPECT_TRUE(rig.Shown());
  rig.window.ButtonAlarmAckClick();
  EXPECT_EQ(rig.EventColumn(), Texts{"Byp Volt Abnormal"});
  EXPECT_EQ(rig.Grid().itemIndex, 1);
  rig.window.ButtonAlarmAckClick();
  EXPECT_EQ(rig.EventColumn(), Texts{});
  EXPECT_EQ(rig.Grid().itemIndex, -1);
  EXPECT_FALSE(rig.Shown());
  EXPECT_FALSE(rig.s.ui.Get(ctl::ButtonAlarmAck).enabled);
  // An acknowledged event raised again starts a new row.
  rig.s.img.StatusImage[85] = 0;
  rig.Tick();
  rig.s.img.StatusImage[85] = 1;
  rig.Tick();
  EXPECT_EQ(rig.EventColumn(), Texts{"EPO"});
  EXPECT_EQ(rig.Grid().Cell(2, 1), "1");
  EXPECT_TRUE(rig.Shown());
}

TEST(AlarmWindow, TheSelectionStaysWithItsEventWhenNewRowsComeIn) {
  AlarmWindowRig rig;
  rig.s.img.StatusImage[88] = 1;
  rig.Tick();
  rig.s.img.StatusImage[90] = 1;
  rig.Tick();
  rig.window.StringGridUpsAlarmsSelect(2);  // Utility Abnormal
  // A new event comes in on top before the user clicks: the click still takes the row picked.
  rig.s.img.StatusImage[85] = 1;
  rig.Tick();
  ASSERT_EQ(rig.EventColumn(), (Texts{"EPO", "Byp Volt Abnormal", "Utility Abnormal"}));
  EXPECT_EQ(rig.Grid().itemIndex, 3);
  rig.window.ButtonAlarmAckClick();
  EXPECT_EQ(rig.EventColumn(), (Texts{"EPO", "Byp Volt Abnormal"}));
  // The caption row selects no event: the newest is selected again.
  rig.window.StringGridUpsAlarmsSelect(0);
  EXPECT_EQ(rig.Grid().itemIndex, 1);
}

TEST(AlarmWindow, ClosingHidesTheWindowUntilTheNextRaise) {
  AlarmWindowRig rig;
  rig.s.img.StatusImage[88] = 1;
  rig.Tick();
  rig.window.FormUpsAlarmsClose();
  EXPECT_FALSE(rig.Shown());
  rig.Tick();  // nothing new
  EXPECT_FALSE(rig.Shown());
  EXPECT_EQ(rig.EventColumn(), Texts{"Utility Abnormal"});
  rig.s.img.StatusImage[90] = 1;
  rig.Tick();
  EXPECT_TRUE(rig.Shown());
  EXPECT_EQ(rig.EventColumn(), (Texts{"Byp Volt Abnormal", "Utility Abnormal"}));
}

TEST(AlarmWindow, TextsFollowTheLanguage) {
  AlarmWindowRig rig;
  rig.s.img.StatusImage[121 + 2] = 1;  // unit 1, inverter fail
  rig.Tick();
  struct Case {
    int lang;
    const char* title;
    const char* event;
  };
  for (const Case& c : {Case{kLangCn, "UPS 告警", "1#逆变故障"},
                        Case{kLangCht, "UPS 告警", "1#逆變故障"},
                        Case{kLangEn, "UPS Alarms", "1#INV Fail"}}) {
    rig.window.TextInit(rig.s.UpsType, c.lang);
    EXPECT_EQ(rig.s.ui.Get(ctl::FormUpsAlarms).caption, c.title);
    EXPECT_EQ(rig.EventColumn(), Texts{c.event});
    EXPECT_EQ(rig.Grid().Cell(1, 0), AlarmColumnTexts[1].Str(c.lang));
    EXPECT_EQ(rig.s.ui.Get(ctl::ButtonAlarmAck).caption, AlarmAckText.Str(c.lang));
  }
}

}  // namespace
}  // namespace vixa
