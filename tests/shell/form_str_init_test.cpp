// FormStrInit: every code-set text follows the language and comes back unchanged after a switch
// to another language and back; the branding variants; the polling reset and the settings
// scroll boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "display/measure_layout.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/measure_controls.h"
#include "model/controls/settings_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/branding.h"
#include "texts/local_text.h"
#include "texts/measure_texts.h"

namespace vixa {
namespace {

// What a control shows: everything but chart points and axes (they follow the clock).
struct Shown {
  std::string caption;
  std::vector<std::string> items;
  int itemIndex;
  bool enabled, visible;
  int colCount, rowCount;
  std::vector<std::vector<std::string>> cells;
  bool operator==(const Shown&) const = default;
};

std::map<std::string, Shown> Snapshot(const UiModel& ui) {
  std::map<std::string, Shown> out;
  for (const auto& [name, c] : ui.All()) {
    out[name] = {c.caption, c.items,    c.itemIndex, c.enabled,
                 c.visible, c.colCount, c.rowCount,  c.cells};
  }
  return out;
}

// The names of the controls whose shown state differs between two snapshots.
std::vector<std::string> Differing(const std::map<std::string, Shown>& a,
                                   const std::map<std::string, Shown>& b) {
  std::vector<std::string> out;
  for (const auto& [name, shown] : a) {
    auto it = b.find(name);
    if (it == b.end() || !(it->second == shown)) out.push_back(name);
  }
  for (const auto& [name, shown] : b) {
    if (!a.count(name)) out.push_back(name);
  }
  return out;
}

class FormStrInitTest : public ::testing::Test {
 protected:
  FormStrInitTest() : port(ups), form(&port) {}
  void Start(int lang, int type = 1) {
    form.State().LanguageIndex = lang;
    form.State().UpsType = type;
    form.nowSeconds = [this] { return now; };
    form.Create();
  }
  // The language switch: new language, texts re-applied, displays redrawn.
  void SwitchTo(int lang) {
    form.State().LanguageIndex = lang;
    form.FormStrInit();
    form.DataFlash();
    now += 2;
  }
  AppState& S() { return form.State(); }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  double now = 1.7e9;
};

struct RoundTrip {
  int from, to, type;
  std::uint16_t sys1, sys2;
};

std::string RoundTripName(const ::testing::TestParamInfo<RoundTrip>& info) {
  static const char* const kNames[] = {"Cn", "En", "Cht"};
  const RoundTrip& p = info.param;
  return std::string(kNames[p.from]) + "To" + kNames[p.to] + "Type" + std::to_string(p.type);
}

class LanguageRoundTrip : public FormStrInitTest,
                          public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(LanguageRoundTrip, RestoresEveryCodeSetText) {
  const RoundTrip& p = GetParam();
  Start(p.from, p.type);
  S().img.SettingImage[329] = p.sys1;
  S().img.SettingImage[330] = p.sys2;
  SwitchTo(p.from);
  const auto before = Snapshot(S().ui);

  SwitchTo(p.to);
  const auto other = Snapshot(S().ui);
  const auto changed = Differing(before, other);
  // The other language really shows other texts: the tree, every grid and (the Chinese
  // variants share one title) the title.
  std::vector<const char*> mustChange = {ctl::TreeView1, kGridBypass, kGridMain, kGridOut,
                                         kGridBatt};
  if (p.from == kLangEn || p.to == kLangEn) {
    mustChange.push_back(ctl::MainForm);
    mustChange.push_back(ctl::Application);
  }
  for (const char* name : mustChange) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), name), changed.end()) << name;
  }
  const Control& batt = S().ui.Get(kGridBatt);
  const int first = batt.Cell(1, 0) == "POS" ? 1 : 0;
  EXPECT_EQ(batt.Cell(0, first), MeasureRowLabels.battery[0].Str(p.to));

  SwitchTo(p.from);
  auto after = Snapshot(S().ui);
  // The date pickers take the PC's clock at every initialisation, and it has moved on; every
  // other control shows what it showed before.
  auto start = before;
  for (const char* picker : {ctl::DateTimePickerDataNew, ctl::DateTimePickerTimeNew}) {
    EXPECT_NE(start.at(picker).caption, after.at(picker).caption) << picker;
    start.erase(picker);
    after.erase(picker);
  }
  EXPECT_EQ(Differing(start, after), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageRoundTrip,
                         ::testing::Values(RoundTrip{kLangCn, kLangEn, 1, 0, 0},
                                           RoundTrip{kLangEn, kLangCn, 1, 0, 0},
                                           RoundTrip{kLangCn, kLangCht, 0, 0x0002, 0},
                                           RoundTrip{kLangCht, kLangEn, 3, 0, 0x0002},
                                           RoundTrip{kLangEn, kLangCht, 6, 0x0002, 0},
                                           RoundTrip{kLangCht, kLangCn, 8, 0, 0}),
                         RoundTripName);

TEST_F(FormStrInitTest, TypeComboKeepsItsPositionWhileItsItemsAreReplaced) {
  Start(kLangEn);
  for (int item = 0; item <= 9; ++item) {
    S().ui[ctl::ComboBoxUpsType].itemIndex = item;
    form.FormStrInit();
    const Control& combo = S().ui.Get(ctl::ComboBoxUpsType);
    EXPECT_EQ(combo.itemIndex, item);
    const TypeNameList& names = TypeNames(kStartCustomerIndex);
    EXPECT_EQ(combo.items, std::vector<std::string>(names.begin(), names.end()));
  }
}

TEST_F(FormStrInitTest, BrandingVariantsSetTitleTypeNamesAndPictures) {
  Start(kLangEn);
  EXPECT_EQ(S().CustomerIndex, 4);
  EXPECT_EQ(S().TitleIndex, 1);
  for (int customer = 0; customer < kCustomerCount; ++customer) {
    for (int title = 0; title < kTitleCount; ++title) {
      for (int lang : {kLangCn, kLangEn, kLangCht}) {
        SCOPED_TRACE(std::to_string(customer) + "/" + std::to_string(title) + "/" +
                     std::to_string(lang));
        S().CustomerIndex = customer;
        S().TitleIndex = title;
        S().LanguageIndex = lang;
        form.FormStrInit();
        const std::string titleText(TitleTexts[static_cast<std::size_t>(title)][lang]);
        EXPECT_FALSE(titleText.empty());
        EXPECT_EQ(S().ui.Get(ctl::Application).caption, titleText);
        EXPECT_EQ(S().ui.Get(ctl::MainForm).caption, titleText);
        const auto& names = TypeNameLists[static_cast<std::size_t>(customer)];
        EXPECT_EQ(S().ui.Get(ctl::ComboBoxUpsType).items,
                  std::vector<std::string>(names.begin(), names.end()));
        EXPECT_EQ(S().ui.Get(ctl::ComboBoxUpsType).items.at(0), "Auto");
        for (const char* maker : {ctl::Image8, ctl::Image1, ctl::ImageEnglandFlag,
                                  ctl::LabelChinese, ctl::LabelEnglish}) {
          EXPECT_EQ(S().ui.Get(maker).visible, title == 0) << maker;
        }
        EXPECT_EQ(S().ui.Get(ctl::ImageCustomerLogo).visible, title != 0);
      }
    }
  }
}

TEST_F(FormStrInitTest, ResetsPollingAndShowsBatteryValuesUntilTheFirstStatusReply) {
  Start(kLangEn, 0);
  // Connected, an acquisition cycle waiting for a status reply, and a settings re-read armed.
  S().ui[ctl::ComboBoxUpsType].itemIndex = 1;
  S().ui[ctl::ComboBox1].itemIndex = 3;
  S().ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
  form.ButtonConnectClick();
  ASSERT_TRUE(S().PortOpen());
  for (int i = 0; i < 3000 && form.Link().Acq().AcqState() != 4; ++i) {
    port.Advance(50);
    form.PumpAndTick();
  }
  form.Link().ButtonSeverRdClick();
  const MonitorLink& link = form.Link();
  ASSERT_EQ(link.Acq().AcqState(), 4);
  ASSERT_EQ(link.SettingsRead().SettingReadState(), 1);
  ASSERT_NE(link.Sched().CommState(), kCommIdle);
  ASSERT_FALSE(link.Sched().SettingReadRequest());
  ASSERT_GT(link.Sched().LabelTicks(), 0);
  S().img.DataImage[55] = 1250;
  S().img.StatusImage[83] = 0;
  S().img.StatusImage[200] = 9;
  form.FormStrInit();
  EXPECT_EQ(form.Link().Sched().CommState(), kCommIdle);
  EXPECT_EQ(form.Link().Acq().AcqState(), 0);
  EXPECT_EQ(form.Link().SettingsRead().SettingReadState(), 0);
  EXPECT_TRUE(form.Link().Sched().SettingReadRequest());
  EXPECT_EQ(form.Link().Sched().LabelTicks(), 0);
  EXPECT_EQ(S().img.DataImage[55], 0);
  EXPECT_EQ(S().img.StatusImage[200], 0);
  EXPECT_EQ(S().img.StatusImage[83], 1);
  EXPECT_EQ(form.Link().Acq().DataBlocks().count, 1);
  EXPECT_EQ(form.Link().Acq().StatusBlocks().count, 2);
  form.DataFlash();
  // Remaining time (row 4 of the two-string battery grid) is not "----.-" (no battery): until
  // the first cycle ends it is no reading at all.
  EXPECT_EQ(S().ui.Get(kGridBatt).Cell(0, 4), "RmdTime(min)");
  EXPECT_EQ(S().ui.Get(kGridBatt).Cell(1, 4), kStaleValueText);
}

TEST_F(FormStrInitTest, SettingsScrollBoxesGoBackToTheTop) {
  Start(kLangCn);
  for (const char* name : {ctl::ScrollBox1, ctl::ScrollBox2, ctl::ScrollBox3, ctl::GroupBoxSeverSet,
                           ctl::GroupBoxBattSet, ctl::Panel1}) {
    S().ui[name].position = 240;
  }
  form.FormStrInit();
  for (const char* name : {ctl::ScrollBox1, ctl::ScrollBox2, ctl::ScrollBox3, ctl::GroupBoxSeverSet,
                           ctl::GroupBoxBattSet, ctl::Panel1}) {
    EXPECT_EQ(S().ui.Get(name).position, 0) << name;
  }
}

// At start-up nothing has been read: the pages are laid out, and every value is marked as no
// reading (a 0 V there would read as a measurement), greyed, with no chart point.
TEST_F(FormStrInitTest, StartUpShowsTheMeasurementPagesWithoutAReading) {
  Start(kLangCn, 1);
  EXPECT_EQ(S().ui.Get(kGridBypass).Cell(0, 1), "电压V");
  EXPECT_EQ(S().ui.Get(kGridBypass).Cell(1, 1), kStaleValueText);
  EXPECT_FALSE(S().ui.Get(kGridBypass).enabled);
  EXPECT_EQ(S().ui.Get(ctl::LabelByA).caption, "A:" + std::string(kStaleValueText));
  EXPECT_EQ(S().ui.Get(ctl::LabelVIXAVer).caption, "** . *** . ***");
  EXPECT_EQ(S().ui.Get(ctl::LineByVolt).series.at(0).size(), 0u);
}

}  // namespace
}  // namespace vixa
