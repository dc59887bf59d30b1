// The alarm settings page and the home page's diagram on the main form with the shell: saving and
// loading the event selection and the speaker switch, what the alarm check sees between them, the
// battery-connected word at connect, and the diagram's bars and pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/fake_port.h"
#include "model/controls/home_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/tone_output.h"
#include "shell/app_shell.h"
#include "shell/settings_dir.h"

namespace vixa {
namespace {

// Start can run twice in one test, rebuilding form and shell on the same directory, so a second
// Start reads what the first one saved.
class AlarmFormTest : public testing::SettingsDirTest {
 protected:
  void Start() {
    shell_.reset();
    port_.Close();
    form_ = std::make_unique<MainForm>(&port_);
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{(dir_ / "upsvixa").string(), iniPath_},
                                        nullptr, platform::kLocaleEnglishUs);
    shell_->FormCreate();
    // The beeper is attached after FormCreate; tones from then on are recorded by tone_.
    form_->beeper = &beeper_;
    // The alarm settings lie on the user-service page: its panel is opened as the engineer does.
    Ui()[ctl::Editpassword2].caption = shell_->Passwords().UserPassword();
    shell_->Access().Buttonpasswod2Click();
  }
  // Connects through the connect button and marks the link live, as the first good reply does.
  void Connect() {
    Ui()[ctl::ComboBox2].caption = "/dev/ttyS0";
    Ui()[ctl::ComboBox1].itemIndex = 3;
    form_->ButtonConnectClick();
    ASSERT_TRUE(S().PortOpen());
    S().link.LinkOk = true;
  }
  // Runs one beeper tick and returns the raised event texts in order. It waits up to 5000 for the
  // beeper to finish, so tone_ holds every tone of that tick.
  std::vector<std::string> Second() {
    form_->TimerBeeperTimer();
    std::vector<std::string> texts;
    for (const auto& e : form_->TakeRaisedEvents()) texts.push_back(e.text);
    EXPECT_TRUE(beeper_.WaitIdle(5000));
    return texts;
  }
  // The "<absent>" default tells a missing key apart from a saved "0" or "1".
  std::string IniValue(const std::string& section, const std::string& key) const {
    return platform::IniFile(iniPath_).ReadString(section, key, "<absent>");
  }

  AppState& S() { return form_->State(); }
  UiModel& Ui() { return form_->Ui(); }

  // tone_ is declared before beeper_, which takes its address, so it is built first and destroyed
  // last.
  platform::RecordingTone tone_;
  TbtBeeper beeper_{&tone_};
  test::FakePort port_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
};

using Texts = std::vector<std::string>;

TEST_F(AlarmFormTest, WithoutSettingsEveryEventIsSelectedAndTheSpeakerIsOn) {
  Start();
  for (const auto& d : kUpsEventTable) EXPECT_TRUE(Ui().Get(d.checkBox).checked) << d.checkBox;
  EXPECT_EQ(Ui().Get(ctl::ComboBoxBeeperOnOff).itemIndex, 1);
  EXPECT_EQ(Ui().Get(ctl::ComboBoxBeeperOnOff).items, (std::vector<std::string>{"Off", "On"}));
  EXPECT_EQ(Ui().Get(ctl::CheckBoxEPO).caption, "EPO");
  EXPECT_EQ(Ui().Get(ctl::TabSheetUpsEvent).caption, "Alarm Settings");
}

// At connect the previous battery word is 1, so the first tick raises nothing. Only a real 0 in
// StatusImage[83] raises the warning and plays the two tones.
TEST_F(AlarmFormTest, NoBatteryWarningBeforeRealDataAfterConnect) {
  Start();
  Connect();
  EXPECT_EQ(S().img.PrevStatus[83], 1);
  EXPECT_EQ(Second(), Texts{});
  S().img.StatusImage[83] = 0;
  EXPECT_EQ(Second(), Texts{"Batt Not Connected"});
  EXPECT_EQ(tone_.Played(), (std::vector<platform::PlayedTone>{{1, 1000}, {400, 100}}));
}

// Clearing without OK changes only the check boxes: the alarm check sees no event and nothing
// reaches the INI. Page 10 then reloads the selection, which is the default with everything
// ticked.
TEST_F(AlarmFormTest, ClearAllWithoutOkSilencesUntilTheSelectionIsLoadedAgain) {
  Start();
  Connect();
  S().img.StatusImage[85] = 1;
  form_->ButtonClrAllClick();
  EXPECT_EQ(Second(), Texts{});
  EXPECT_EQ(form_->AlarmLevel(), 0);
  EXPECT_EQ(IniValue("UPSEvents", "CheckBoxEPO"), "<absent>");  // nothing saved
  // Entering the service settings page loads the saved selection again.
  form_->TreeView1Change(10);
  EXPECT_TRUE(Ui().Get(ctl::CheckBoxEPO).checked);
  EXPECT_EQ(Second(), Texts{"EPO"});
  EXPECT_EQ(form_->AlarmLevel(), kAlarmSerious);
}

// Two status words are set after the restart, yet only the event saved as ticked is raised. Select
// All without OK is lost on restart.
TEST_F(AlarmFormTest, OkSavesTheSelectionThatLaterStartsLoad) {
  Start();
  form_->ButtonClrAllClick();
  Ui()[ctl::CheckBoxEPO].checked = true;
  ASSERT_TRUE(shell_->ButtonOKClick());
  EXPECT_EQ(IniValue("UPSEvents", "CheckBoxEPO"), "1");
  EXPECT_EQ(IniValue("UPSEvents", "CheckBoxUtilityAbnormal"), "0");
  form_->ButtonSelAllClick();  // ticked, not saved
  Start();
  EXPECT_TRUE(Ui().Get(ctl::CheckBoxEPO).checked);
  EXPECT_FALSE(Ui().Get(ctl::CheckBoxUtilityAbnormal).checked);
  Connect();
  S().img.StatusImage[85] = 1;
  S().img.StatusImage[88] = 1;
  EXPECT_EQ(Second(), Texts{"EPO"});
}

// The switch is written at once without OK. With the speaker off, the event is still raised but no
// tone plays.
TEST_F(AlarmFormTest, SpeakerSwitchIsSavedAtOnceAndSilencesTheAlarm) {
  Start();
  Ui()[ctl::ComboBoxBeeperOnOff].itemIndex = 0;
  ASSERT_TRUE(shell_->ComboBoxBeeperOnOffClick());
  EXPECT_EQ(IniValue("Beeper", "BeepOnOff"), "0");
  Start();
  EXPECT_EQ(Ui().Get(ctl::ComboBoxBeeperOnOff).itemIndex, 0);
  Connect();
  S().img.StatusImage[85] = 1;
  EXPECT_EQ(Second(), Texts{"EPO"});
  EXPECT_TRUE(tone_.Played().empty());
}

// 7 is outside the two items, so the default index 1 ("On") is used.
TEST_F(AlarmFormTest, DamagedSpeakerSettingGivesTheDefault) {
  PutIni("[Beeper]\r\nBeepOnOff=7\r\n");
  Start();
  EXPECT_EQ(Ui().Get(ctl::ComboBoxBeeperOnOff).itemIndex, 1);
}

// ---- home page diagram ----

TEST_F(AlarmFormTest, HomePageShowsTheDiagramOfTheType) {
  Start();
  // FormStrInit must rerun after each type change; type 6 and type 4 show different shapes, panels
  // and captions.
  S().UpsType = 6;
  form_->FormStrInit();
  EXPECT_TRUE(Ui().Get(ctl::Shape1).visible);
  EXPECT_TRUE(Ui().Get(ctl::PanelInv).visible);
  EXPECT_FALSE(Ui().Get(ctl::Shape4).visible);
  EXPECT_FALSE(Ui().Get(ctl::GroupBox6).visible);
  EXPECT_EQ(Ui().Get(ctl::GroupBox5).caption, "Input");
  S().UpsType = 4;
  form_->FormStrInit();
  EXPECT_FALSE(Ui().Get(ctl::Shape1).visible);
  EXPECT_TRUE(Ui().Get(ctl::Shape25).visible);
  EXPECT_TRUE(Ui().Get(ctl::Panel8).visible);
  EXPECT_EQ(Ui().Get(ctl::GroupBox5).caption, "Main");
}

TEST_F(AlarmFormTest, TimerflowSetsTheStatePictures) {
  Start();
  S().UpsType = 1;
  S().img.StatusImage[84] = 1;
  // With StatusImage[84] set, the maintenance breaker shows closed; the second tick then takes the
  // bypass picture from StatusImage[81] = 2.
  ASSERT_TRUE(form_->TimerflowTimer());
  EXPECT_TRUE(Ui().Get(ctl::ImageMaintCbClose).visible);
  EXPECT_FALSE(Ui().Get(ctl::ImageMaintCbOpen).visible);
  EXPECT_FALSE(Ui().Get(ctl::ImageBypScrClose).visible);
  S().img.StatusImage[84] = 0;
  S().img.StatusImage[81] = 2;
  const auto rev = Ui().Revision();
  ASSERT_TRUE(form_->TimerflowTimer());
  EXPECT_FALSE(Ui().Get(ctl::ImageMaintCbClose).visible);
  EXPECT_TRUE(Ui().Get(ctl::ImageBypScrClose).visible);
  // A tick that changes nothing writes nothing (the window repaints nothing else).
  const auto after = Ui().Revision();
  EXPECT_GT(after, rev);
  // This third tick sees no change, so the revision stays and the flow counter reads 9.
  ASSERT_TRUE(form_->TimerflowTimer());
  EXPECT_EQ(Ui().Revision(), after);
  EXPECT_EQ(form_->Flow().FlowCounter(), 9);
}

}  // namespace
}  // namespace vixa
