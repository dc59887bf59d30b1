/*
 * Tests the splitting of --set arguments and ApplySetRequests, which enters requested values into
 * the UI model of the settings pages. ApplySetRequests returns an error, notes, and the page Set
 * buttons to click. The fixture builds the rated and service pages for UpsType 2 and sets
 * registers 327 and 304 afterwards. A refusal anywhere in a call leaves no button to click.
 * Accepted values land in the controls, out-of-range ones are changed with a note, and the buttons
 * follow page order whatever the request order. A battery type in the request is applied before
 * the other entries, so the lists it selects are the ones used.
 */
#include "cli/settings_set.h"

#include <gtest/gtest.h>

#include "model/controls/main_window_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"

namespace vixa::cli {
namespace {

// Only the first '=' splits, so the value may contain more. An empty value is accepted; a missing
// '=' or an empty name is refused.
TEST(SettingsSetArgument, NameAndValueSplitAtTheFirstEquals) {
  const auto a = ParseSetArgument("EditCompanyNameNew=A=B");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "EditCompanyNameNew");
  EXPECT_EQ(a->value, "A=B");
  const auto empty = ParseSetArgument("EditOutV=");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->value, "");
  EXPECT_FALSE(ParseSetArgument("EditOutV"));
  EXPECT_FALSE(ParseSetArgument("=230"));
}

class SettingsSet : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.upsType = 2;
    ctx.language = 1;
    ctx.pcNow = {2026, 1, 2, 3, 4, 5, true};
    // The pages are built from the zeroed image. 327 and 304 are set only after init.
    RatedPageInit(ui, image, ctx);
    ServicePageInit(ui, ctx);
    image[327] = 220;
    image[304] = 220;
  }
  UiModel ui{ctl::kMainWindow};
  SettingImageT image{};
  SettingsContext ctx;
};

TEST_F(SettingsSet, RefusalsNameTheControlAndLeaveNoButtons) {
  struct Case {
    std::string name, value;
    std::string_view says;
  };
  const Case cases[] = {
      {"EditNoSuchThing", "1", "not a new-value control"},
      {ctl::EditOutVOld, "230", "not a new-value control"},
      {ctl::ButtonSeverSend, "1", "not a new-value control"},
      {ctl::EditOutV, "23a", "the entry takes \"23\""},
      {ctl::EditOutV, "2300", "the entry takes \"230\""},
      {ctl::EditFreq1, "1.2.3", "the entry takes"},
      {ctl::ComboBoxNum, "12", "no item \"12\""},
      {ctl::DateTimePickerDataNew, "2030-7-04", "is not yyyy-MM-dd"},
      {ctl::DateTimePickerDataNew, "2030-13-04", "is not yyyy-MM-dd"},
      {ctl::DateTimePickerTimeNew, "24:00:00", "is not hh:mm:ss"},
      {std::string(CfgCodeBoxes[0]), "yes", "takes 1 or 0"},
      {ctl::EditSdDays, "5", "hidden"},
  };
  for (const Case& c : cases) {
    // A good value first: a refusal later still leaves nothing to click.
    const AppliedValues a =
        ApplySetRequests(ui, image, ctx, {{ctl::EditOutV, "225"}, {c.name, c.value}});
    EXPECT_NE(a.error.find(c.says), std::string::npos) << c.name << "=" << c.value << ": " << a.error;
    EXPECT_NE(a.error.find(c.name), std::string::npos) << a.error;
    // The earlier good value does not save the call: any refusal empties the button list.
    EXPECT_TRUE(a.setButtons.empty()) << c.name;
  }
}

TEST_F(SettingsSet, DisabledEntryIsRefused) {
  // A disabled entry is refused even with a value it would otherwise take.
  ui[ctl::EditOutV].enabled = false;
  const AppliedValues a = ApplySetRequests(ui, image, ctx, {{ctl::EditOutV, "225"}});
  EXPECT_NE(a.error.find("disabled"), std::string::npos) << a.error;
}

TEST_F(SettingsSet, ValuesLandAsEnteredAndTheTouchedPagesComeInPageOrder) {
  // The item list is filled here so that "3" can be found.
  ui[ctl::ComboBoxNum].items = {"1", "2", "3", "4"};
  const AppliedValues a = ApplySetRequests(ui, image, ctx,
                                           {{ctl::EditBattAhNew, "100"},
                                            {ctl::EditOutV, "231"},
                                            {ctl::ComboBoxNum, "3"},
                                            {ctl::DateTimePickerDataNew, "2030-07-04"},
                                            {ctl::DateTimePickerTimeNew, "13:05:09"},
                                            {std::string(CfgCodeBoxes[5]), "1"},
                                            {ctl::EditCompanyNameNew, "ACME power"}});
  ASSERT_EQ(a.error, "");
  EXPECT_EQ(ui.Get(ctl::EditBattAhNew).caption, "100");
  // 231 is kept on entry and changed only when the entry is left, with one note saying so.
  EXPECT_EQ(ui.Get(ctl::EditOutV).caption, "230");  // clamped on leaving
  ASSERT_EQ(a.notes.size(), 1u);
  EXPECT_NE(a.notes[0].find("231 became 230"), std::string::npos) << a.notes[0];
  // The third item, "3", is index 2.
  EXPECT_EQ(ui.Get(ctl::ComboBoxNum).itemIndex, 2);
  EXPECT_EQ(ui.Get(ctl::DateTimePickerDataNew).caption.substr(0, 10), "2030-07-04");
  EXPECT_EQ(ui.Get(ctl::DateTimePickerTimeNew).caption.substr(11), "13:05:09");
  EXPECT_TRUE(ui.Get(CfgCodeBoxes[5]).checked);
  EXPECT_EQ(ui.Get(ctl::EditCompanyNameNew).caption, "ACME power");
  const std::vector<std::string_view> pages = {ctl::ButtonRateSettingSend, ctl::ButtonSeverSend,
                                               ctl::ButtonBattSetSend, ctl::ButtonCfgCodeSet};
  // The battery entry came first in the request, yet the rated page's button leads, because
  // buttons follow page order.
  EXPECT_EQ(a.setButtons, pages);
}

TEST_F(SettingsSet, DateOutsideTheCenturyIsTakenAs2000AndSaidSo) {
  const AppliedValues a =
      ApplySetRequests(ui, image, ctx, {{ctl::DateTimePickerDataNew, "2130-07-04"}});
  ASSERT_EQ(a.error, "");
  // A year outside the century becomes 2000 with month and day kept. This is the one note, and
  // only the service page's button is returned.
  EXPECT_EQ(ui.Get(ctl::DateTimePickerDataNew).caption.substr(0, 10), "2000-07-04");
  ASSERT_EQ(a.notes.size(), 1u);
  EXPECT_EQ(a.setButtons, std::vector<std::string_view>{ctl::ButtonSeverSend});
}

// Picking the battery type runs its change handler before the other entries of the call, so a
// lithium cell count or cell voltage given before the type in the same call is taken from the
// lithium lists; back to lead-acid, the lead-acid lists return.
TEST_F(SettingsSet, BatteryTypeGoesFirstAndItsListsFollowIt) {
  // Re-initialised as type 0, where the battery type box is shown.
  ctx.upsType = 0;
  RatedPageInit(ui, image, ctx);
  ServicePageInit(ui, ctx);
  ASSERT_TRUE(ui.Get(ctl::ComboBoxBattType).visible);
  ASSERT_EQ(ui.Get(ctl::ComboBoxBattType).itemIndex, 0);  // lead-acid
  const std::string lithium = ui.Get(ctl::ComboBoxBattType).items.at(1);
  const std::string lead = ui.Get(ctl::ComboBoxBattType).items.at(0);
  const struct {
    std::string type, count, floatVolt;
    bool standby;  // the standby time is a lithium entry
  } cases[] = {{lithium, "150", "3.50", true}, {lead, "40", "2.25", false}};
  for (const auto& c : cases) {
    // The type is given last, yet the count and float voltage must be found in that type's lists.
    const AppliedValues a = ApplySetRequests(ui, image, ctx,
                                             {{ctl::ComboBoxBattNum, c.count},
                                              {ctl::ComboBoxFloat, c.floatVolt},
                                              {ctl::ComboBoxBattType, c.type}});
    ASSERT_EQ(a.error, "") << c.type;
    EXPECT_EQ(ui.Get(ctl::ComboBoxBattNum).SelectedText(), c.count) << c.type;
    EXPECT_EQ(ui.Get(ctl::ComboBoxFloat).SelectedText(), c.floatVolt) << c.type;
    // Standby time is enabled only while lithium is chosen.
    EXPECT_EQ(ui.Get(ctl::EditStandbyTimeNew).enabled, c.standby) << c.type;
    EXPECT_EQ(a.setButtons, std::vector<std::string_view>{ctl::ButtonBattSetSend});
  }
  // The lead-acid lists hold no lithium count.
  const AppliedValues a = ApplySetRequests(ui, image, ctx, {{ctl::ComboBoxBattNum, "150"}});
  EXPECT_NE(a.error.find("no item \"150\""), std::string::npos) << a.error;
}

}  // namespace
}  // namespace vixa::cli
