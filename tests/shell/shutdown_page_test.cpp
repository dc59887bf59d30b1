// The PC shutdown settings page over the real shell: the page init loads [ShutEvents] only for
// the UPS types that have the feature and switches it off for the others, the Set button stores
// every value and hands it to the countdown, the UPS-off seconds boxes follow their check boxes,
// the chosen program file lands in the path, the enable box acts at once, and the captions
// follow the language.
#include "shell/shutdown_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/fake_port.h"
#include "link/register_map.h"
#include "model/controls/settings_controls.h"
#include "model/controls/shutdown_controls.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "shell/settings_dir.h"

namespace vixa {
namespace {

class ShutdownPageTest : public testing::SettingsDirTest {
 protected:
  // Start releases the old shell before it replaces the form that shell was built over, so a shell
  // never refers to a form already destroyed. It then builds a new form and shell, and that shell
  // reads the settings file again. Because of this, each loop pass and each second Start sees what
  // was last written.
  void Start(int upsType) {
    shell_.reset();
    form_ = std::make_unique<MainForm>(&port_);
    // Port listing is made to return nothing, so the shell's start finds no ports on the machine
    // running the test.
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{(dir_ / "upsvixa").string(), iniPath_},
                                        nullptr, platform::kLocaleEnglishUs);
    // The power-off request is replaced by a counter that always answers success. Tests read
    // powerOffs_ to see whether the sequence reached the power-off, and no real request is made.
    shell_->powerOff = [this] {
      ++powerOffs_;
      return platform::PowerOffResult{true, ""};
    };
    // FormCreate runs while UpsType still has its default value. Only the second FormStrInit,
    // after the type is set, decides whether the page shows and whether the feature stays on.
    shell_->FormCreate();
    // The type becomes known as it does at a connection: the window is initialised again.
    S().UpsType = upsType;
    form_->FormStrInit();
  }
  AppState& S() { return form_->State(); }
  UiModel& Ui() { return form_->Ui(); }
  ShutdownPage& Page() { return shell_->ShutdownSettingsPage(); }
  const TShutDown& Decision() { return shell_->Shutdown().Decision(); }
  // The "<absent>" default tells a key that was never written apart from one stored with an empty
  // or zero value.
  std::string Ini(const std::string& key) const {
    return platform::IniFile(iniPath_).ReadString("ShutEvents", key, "<absent>");
  }
  // In the ticks that follow, an input-fail status word of 1 counts as a mains failure while
  // LinkOk is set.
  void MainsFail() {
    S().link.LinkOk = true;
    S().img.StatusImage[StatusReg("InputFail")] = 1;
  }

  test::FakePort port_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  int powerOffs_ = 0;
};

// Each number is distinct, so a value that lands in the wrong box shows up.
// CheckBoxUtilityFailUpsShutDelay=1 and CheckBoxBattVoltLowUpsShutDelay=0 give one enabled and one
// disabled seconds box. Lines end in CRLF.
constexpr const char* kStored =
    "[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nCheckBoxSaveFile=1\r\n"
    "CheckBoxRunExProcedure=1\r\nCheckBoxShowSaveFile=1\r\n"
    "EditRunExProcedureAddr=/opt/ups/before off.sh\r\nSEUtilityFailShutDelay=3\r\n"
    "CheckBoxUtilityFailUpsShutDelay=1\r\nSEUtilityFailUpsShutDelay=40\r\n"
    "SEBattVoltLowShutDelay=2\r\nCheckBoxBattVoltLowUpsShutDelay=0\r\n"
    "SEBattVoltLowUpsShutDelay=25\r\nSEMaxRunTime=7\r\n";

TEST_F(ShutdownPageTest, TypesWithTheFeatureShowThePageWithTheStoredSettings) {
  // The file is rewritten before each Start, so every type begins from the same stored settings.
  for (int type : {5, 7, 8}) {
    SCOPED_TRACE(type);
    PutIni(kStored);
    Start(type);
    EXPECT_TRUE(Ui().Get(ctl::TabSheet25).visible);
    EXPECT_TRUE(Ui().Get(ctl::CheckBoxShutdownEnable).checked);
    EXPECT_TRUE(Ui().Get(ctl::CheckBoxSaveFile).checked);
    EXPECT_TRUE(Ui().Get(ctl::CheckBoxRunExProcedure).checked);
    EXPECT_TRUE(Ui().Get(ctl::CheckBoxShowSaveFile).checked);
    EXPECT_EQ(Ui().Get(ctl::EditRunExProcedureAddr).caption, "/opt/ups/before off.sh");
    EXPECT_EQ(Ui().Get(ctl::SEUtilityFailShutDelay).position, 3);
    EXPECT_EQ(Ui().Get(ctl::SEUtilityFailUpsShutDelay).position, 40);
    EXPECT_EQ(Ui().Get(ctl::SEBattVoltLowShutDelay).position, 2);
    EXPECT_EQ(Ui().Get(ctl::SEBattVoltLowUpsShutDelay).position, 25);
    EXPECT_EQ(Ui().Get(ctl::SEMaxRunTime).position, 7);
    // The UPS-off seconds boxes follow their check boxes from the load on.
    EXPECT_TRUE(Ui().Get(ctl::SEUtilityFailUpsShutDelay).enabled);
    EXPECT_FALSE(Ui().Get(ctl::SEBattVoltLowUpsShutDelay).enabled);
    // The countdown has the loaded values.
    EXPECT_EQ(Decision().UtilityFailDelay(), 180);
    EXPECT_EQ(Decision().BattLowDelay(), 120);
    EXPECT_EQ(Decision().MaxRunTime(), 7);
    EXPECT_EQ(Decision().ProgramPath(), "/opt/ups/before off.sh");
    EXPECT_TRUE(Decision().SaveFiles());
  }
}

TEST_F(ShutdownPageTest, OtherTypesHideThePageAndSwitchTheFeatureOff) {
  // The file says enabled, yet for each of these types both the box on the page and the switches
  // the countdown reads end up off.
  for (int type : {0, 1, 2, 3, 4, 6}) {
    SCOPED_TRACE(type);
    PutIni(kStored);
    Start(type);
    EXPECT_FALSE(Ui().Get(ctl::TabSheet25).visible);
    EXPECT_FALSE(Ui().Get(ctl::CheckBoxShutdownEnable).checked);
    EXPECT_FALSE(Page().Switches().CheckBoxShutdownEnable);
  }
}

TEST_F(ShutdownPageTest, ATypeWithoutTheFeatureUnticksTheEnableBoxLoadedBefore) {
  PutIni(kStored);
  Start(7);
  ASSERT_TRUE(Ui().Get(ctl::CheckBoxShutdownEnable).checked);
  // Setting the type and calling FormStrInit again is how the form learns a new type at a
  // connection.
  S().UpsType = 0;
  form_->FormStrInit();
  EXPECT_FALSE(Ui().Get(ctl::TabSheet25).visible);
  EXPECT_FALSE(Ui().Get(ctl::CheckBoxShutdownEnable).checked);
  // Only the page is switched off; the stored choice stays for a type that has the feature.
  EXPECT_EQ(Ini("CheckBoxShutdownEnable"), "1");
}

TEST_F(ShutdownPageTest, TheEnableBoxIsTakenFromThePageAtEveryTick) {
  // SEUtilityFailShutDelay=1 gives a 60-second countdown, so the first visible label must read
  // "60".
  PutIni("[ShutEvents]\r\nCheckBoxShutdownEnable=0\r\nSEUtilityFailShutDelay=1\r\n");
  Start(7);
  MainsFail();
  shell_->TimerShutdownTimer();
  EXPECT_FALSE(shell_->Shutdown().CountDown().Visible());
  // Ticked on the page, not yet stored: the countdown starts at the next tick.
  Ui()[ctl::CheckBoxShutdownEnable].checked = true;
  shell_->TimerShutdownTimer();
  EXPECT_TRUE(shell_->Shutdown().CountDown().Visible());
  EXPECT_EQ(shell_->Shutdown().CountDown().LabelTime, "60");
  EXPECT_EQ(Ini("CheckBoxShutdownEnable"), "0");
  // Unticked again: the countdown stops where it is.
  Ui()[ctl::CheckBoxShutdownEnable].checked = false;
  // 70 ticks are more than the 60 needed to reach zero. The countdown stays at 60 with no
  // power-off, because it is frozen while the box is unticked.
  for (int i = 0; i < 70; ++i) shell_->TimerShutdownTimer();
  EXPECT_EQ(powerOffs_, 0);
  EXPECT_EQ(Decision().UtilityCountdown(), 60);
}

TEST_F(ShutdownPageTest, TypeZeroNeverCountsDownWhateverTheFileSays) {
  // For a type with the feature, a delay of 0 powers off at the first tick. Three ticks with no
  // window and no power-off therefore show that type 0 blocks it.
  PutIni("[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nSEUtilityFailShutDelay=0\r\n");
  Start(0);
  MainsFail();
  for (int i = 0; i < 3; ++i) shell_->TimerShutdownTimer();
  EXPECT_FALSE(shell_->Shutdown().CountDown().Visible());
  EXPECT_EQ(powerOffs_, 0);
}

TEST_F(ShutdownPageTest, SetStoresEveryValueAndHandsItToTheCountdown) {
  Start(5);
  Ui()[ctl::CheckBoxShutdownEnable].checked = true;
  Ui()[ctl::CheckBoxSaveFile].checked = false;
  Ui()[ctl::CheckBoxRunExProcedure].checked = true;
  Ui()[ctl::CheckBoxShowSaveFile].checked = true;
  Ui()[ctl::EditRunExProcedureAddr].caption = "/usr/local/bin/flush caches";
  // 999 and 32767 are the largest values the minutes box and the UPS-off seconds box keep, so
  // these pass through without change.
  Ui()[ctl::SEUtilityFailShutDelay].position = 999;
  Ui()[ctl::CheckBoxUtilityFailUpsShutDelay].checked = true;
  Ui()[ctl::SEUtilityFailUpsShutDelay].position = 32767;
  Ui()[ctl::SEBattVoltLowShutDelay].position = 4;
  Ui()[ctl::CheckBoxBattVoltLowUpsShutDelay].checked = false;
  Ui()[ctl::SEBattVoltLowUpsShutDelay].position = 12;
  Ui()[ctl::SEMaxRunTime].position = 30;
  EXPECT_TRUE(Page().ButtonShutSetClick());
  EXPECT_TRUE(Ui().TakeMessages().empty());

  const std::vector<std::pair<std::string, std::string>> stored = {
      {"CheckBoxShutdownEnable", "1"},
      {"CheckBoxSaveFile", "0"},
      {"CheckBoxRunExProcedure", "1"},
      {"CheckBoxShowSaveFile", "1"},
      {"EditRunExProcedureAddr", "/usr/local/bin/flush caches"},
      {"SEUtilityFailShutDelay", "999"},
      {"CheckBoxUtilityFailUpsShutDelay", "1"},
      {"SEUtilityFailUpsShutDelay", "32767"},
      {"SEBattVoltLowShutDelay", "4"},
      {"CheckBoxBattVoltLowUpsShutDelay", "0"},
      {"SEBattVoltLowUpsShutDelay", "12"},
      {"SEMaxRunTime", "30"},
  };
  for (const auto& [key, value] : stored) {
    EXPECT_NE(Ini(key), "<absent>") << key;
    // Check boxes are read back as booleans, with the default set to the opposite of the expected
    // value. The check then passes only if a stored entry was actually parsed.
    if (key.starts_with("CheckBox")) {
      EXPECT_EQ(platform::IniFile(iniPath_).ReadBool("ShutEvents", key, value != "1"), value == "1")
          << key;
    } else {
      EXPECT_EQ(Ini(key), value) << key;
    }
  }
  // Minutes are multiplied by 60: 999 gives 59940 and 4 gives 240. The UPS-off delays are already
  // in seconds and pass unchanged.
  EXPECT_EQ(Decision().UtilityFailDelay(), 999 * 60);
  EXPECT_EQ(Decision().UtilityUpsOffDelay(), 32767);
  EXPECT_EQ(Decision().BattLowDelay(), 240);
  EXPECT_EQ(Decision().BattUpsOffDelay(), 12);
  EXPECT_EQ(Decision().MaxRunTime(), 30);
  EXPECT_TRUE(Decision().RunProgram());
  EXPECT_FALSE(Decision().SaveFiles());
  EXPECT_EQ(Decision().ProgramPath(), "/usr/local/bin/flush caches");

  // A new start shows what was stored.
  Start(5);
  EXPECT_EQ(Ui().Get(ctl::EditRunExProcedureAddr).caption, "/usr/local/bin/flush caches");
  EXPECT_EQ(Ui().Get(ctl::SEUtilityFailShutDelay).position, 999);
  EXPECT_FALSE(Ui().Get(ctl::CheckBoxSaveFile).checked);
}

TEST_F(ShutdownPageTest, SetBringsValuesIntoTheBoxesRanges) {
  Start(8);
  // Each value lies just outside its box's range. Set brings it in, to 999, 10, 0, 5 and 32767,
  // and writes the clamped value both to the file and back into the box. BattLowDelay then follows
  // from the clamped 10 minutes: 600 seconds.
  Ui()[ctl::SEUtilityFailShutDelay].position = 1000;
  Ui()[ctl::SEBattVoltLowShutDelay].position = 11;
  Ui()[ctl::SEMaxRunTime].position = -1;
  Ui()[ctl::SEUtilityFailUpsShutDelay].position = 4;
  Ui()[ctl::SEBattVoltLowUpsShutDelay].position = 40000;
  ASSERT_TRUE(Page().ButtonShutSetClick());
  EXPECT_EQ(Ini("SEUtilityFailShutDelay"), "999");
  EXPECT_EQ(Ini("SEBattVoltLowShutDelay"), "10");
  EXPECT_EQ(Ini("SEMaxRunTime"), "0");
  EXPECT_EQ(Ini("SEUtilityFailUpsShutDelay"), "5");
  EXPECT_EQ(Ini("SEBattVoltLowUpsShutDelay"), "32767");
  EXPECT_EQ(Ui().Get(ctl::SEUtilityFailShutDelay).position, 999);
  EXPECT_EQ(Ui().Get(ctl::SEUtilityFailUpsShutDelay).position, 5);
  EXPECT_EQ(Decision().BattLowDelay(), 600);
}

TEST_F(ShutdownPageTest, SetThatCannotBeStoredTellsTheUserAndStillTakesEffect) {
  Start(7);
  // A folder where the settings file should be: nothing can be written.
  std::filesystem::create_directory(iniPath_);
  Ui()[ctl::CheckBoxShutdownEnable].checked = true;
  Ui()[ctl::SEUtilityFailShutDelay].position = 2;
  EXPECT_FALSE(Page().ButtonShutSetClick());
  const auto messages = Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "The settings file cannot be saved!");
  EXPECT_EQ(Decision().UtilityFailDelay(), 120);
}

TEST_F(ShutdownPageTest, UpsOffSecondsBoxesFollowTheirCheckBoxes) {
  Start(5);
  // Each pair holds a check box, its seconds box and the page's click handler for it, called
  // through a member pointer. This lets both pairs go through the same steps.
  struct Pair {
    const char* box;
    const char* seconds;
    void (ShutdownPage::*click)();
  };
  const Pair pairs[] = {
      {ctl::CheckBoxUtilityFailUpsShutDelay, ctl::SEUtilityFailUpsShutDelay,
       &ShutdownPage::CheckBoxUtilityFailUpsShutDelayClick},
      {ctl::CheckBoxBattVoltLowUpsShutDelay, ctl::SEBattVoltLowUpsShutDelay,
       &ShutdownPage::CheckBoxBattVoltLowUpsShutDelayClick},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.box);
    // With no settings file, both UPS-off boxes start unticked, so their seconds boxes start
    // disabled.
    EXPECT_FALSE(Ui().Get(p.seconds).enabled);
    Ui()[p.box].checked = true;
    (Page().*p.click)();
    EXPECT_TRUE(Ui().Get(p.seconds).enabled);
    Ui()[p.box].checked = false;
    (Page().*p.click)();
    EXPECT_FALSE(Ui().Get(p.seconds).enabled);
  }
}

TEST_F(ShutdownPageTest, TheChosenProgramFileBecomesThePathAndACancelKeepsIt) {
  Start(5);
  Page().Button9Chosen("/home/op/save work.sh");
  EXPECT_EQ(Ui().Get(ctl::EditRunExProcedureAddr).caption, "/home/op/save work.sh");
  // An empty choice, as from a cancelled file dialog, leaves the path already in the box.
  Page().Button9Chosen("");
  EXPECT_EQ(Ui().Get(ctl::EditRunExProcedureAddr).caption, "/home/op/save work.sh");
  // Chosen is not stored: the path reaches the countdown with the Set button.
  EXPECT_EQ(Decision().ProgramPath(), "");
  Page().ButtonShutSetClick();
  EXPECT_EQ(Decision().ProgramPath(), "/home/op/save work.sh");
}

TEST_F(ShutdownPageTest, CaptionsFollowTheLanguage) {
  struct Case {
    int lang;
    const char* tab;
    const char* enable;
    const char* set;
  };
  const Case cases[] = {{kLangCn, "关机设置", "关机使能", "设  置"},
                        {kLangEn, "Shutdown settings", "Enable shutdown", "Set"},
                        {kLangCht, "關機設置", "關機使能", "設  置"}};
  // One Start is enough here. Changing LanguageIndex and calling FormStrInit again rewrites the
  // captions in place.
  Start(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    S().LanguageIndex = c.lang;
    form_->FormStrInit();
    EXPECT_EQ(Ui().Get(ctl::TabSheet25).caption, c.tab);
    EXPECT_EQ(Ui().Get(ctl::CheckBoxShutdownEnable).caption, c.enable);
    EXPECT_EQ(Ui().Get(ctl::ButtonShutSet).caption, c.set);
    // Only the tab, the enable box and the Set button are compared word for word. The other
    // captions are only required to be non-empty in each language.
    for (const char* name : {ctl::CheckBoxSaveFile, ctl::CheckBoxRunExProcedure, ctl::Button9,
                             ctl::CheckBoxShowSaveFile, ctl::LabelMaxRunTime,
                             ctl::LabelUtilityFailShutDelay, ctl::LabelBattVoltLowShutDelay,
                             ctl::CheckBoxUtilityFailUpsShutDelay,
                             ctl::CheckBoxBattVoltLowUpsShutDelay, ctl::GroupBoxShutdownSet,
                             ctl::GroupBox10})
      EXPECT_FALSE(Ui().Get(name).caption.empty()) << name;
  }
}

}  // namespace
}  // namespace vixa
