// The application shell: start-up language and password, the layout files, the language switch
// and what it resets, the navigation rules, the close-to-tray question, the log-off, and the
// help and about pages.
#include "shell/app_shell.h"

#include <gtest/gtest.h>

#include "link/register_map.h"
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/fake_port.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/help_about_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/password_dialog_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "shell/settings_dir.h"
#include "shell/startup_language.h"
#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/shell_texts.h"
#include "texts/text_layouts.h"

namespace vixa {
namespace {

using platform::kLocaleChineseSimplified;
using platform::kLocaleChineseTraditional;
using platform::kLocaleEnglishUs;

// The communication bar. Connecting disables these controls; a language switch that closes the
// port enables them again.
const char* const kBarControls[] = {ctl::ComboBoxUpsType, ctl::ComboBoxProto, ctl::EditUpsAddr,
                                    ctl::ComboBox1, ctl::ComboBox2};

// Records what the shell asks of the toolkit's layout loading.
class RecordingLayouts : public LayoutResources {
 public:
  // Every path tried is recorded in order. Only a successful load updates loaded, so after a
  // failed try the earlier file stays recorded as loaded.
  bool Load(const std::string& path) override {
    tried.push_back(path);
    if (!files.Load(path)) return false;
    loaded = path;
    return true;
  }
  // Each reload records the file loaded at that moment, so a test can see which layout a reload
  // applied.
  void ReloadFormLayouts() override { reloads.push_back(loaded); }

  FileLayoutResources files;
  std::vector<std::string> tried;
  std::string loaded;
  std::vector<std::string> reloads;  // the file loaded at each reload
};

class AppShellTest : public testing::SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    // The executable sits in the settings directory, so layout files written by PutLayout sit
    // beside it and beside VIXA.ini.
    exePath_ = (dir_ / "upsvixa").string();
  }

  // A layout file beside the executable, e.g. "CHS" gives upsvixa.CHS.
  void PutLayout(const std::string& extension) const {
    std::ofstream((dir_ / ("upsvixa." + extension)).string()) << "layout";
  }
  void PutAllLayouts() const {
    for (const char* ext : {"CHS", "ENU", "CHT"}) PutLayout(ext);
  }

  // Simulates a fresh program start against whatever files are on disk. The old shell is destroyed
  // before a new form replaces the one it refers to. The port is closed, and layouts_ is emptied
  // so tried and reloads hold only this start's calls. Port enumeration is pinned to one device.
  void Start(int systemLocale = kLocaleEnglishUs, std::optional<int> override = std::nullopt) {
    shell_.reset();
    port_.Close();
    form_ = std::make_unique<MainForm>(&port_);
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    layouts_ = RecordingLayouts{};
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{exePath_, iniPath_}, &layouts_,
                                        systemLocale);
    shell_->FormCreate(override);
  }

  // Opens the fake port through the connect button, as the user would.
  void Connect() {
    // The port chosen is the one device the pinned enumeration offers.
    form_->Ui()[ctl::ComboBox2].caption = "/dev/ttyS0";
    form_->Ui()[ctl::ComboBox1].itemIndex = 3;
    form_->ButtonConnectClick();
    ASSERT_TRUE(form_->State().PortOpen());
  }

  AppState& S() { return form_->State(); }
  UiModel& Ui() { return form_->Ui(); }
  std::string IniValue(const std::string& section, const std::string& key) const {
    // "<absent>" as the fallback tells a missing key apart from a key stored with an empty value.
    return platform::IniFile(iniPath_).ReadString(section, key, "<absent>");
  }
  bool IniExists() const { return std::filesystem::exists(iniPath_); }

  std::string exePath_;
  test::FakePort port_;
  RecordingLayouts layouts_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
};

// ---- start-up ----

struct StartupCase {
  // The file contents are written verbatim before the start.
  const char* file;  // VIXA.ini contents; nullptr: no file
  int systemLocale;
  int languageIndex;
};

TEST_F(AppShellTest, StartupLanguageComesFromTheFileElseTheSystemLocale) {
  // A file with no LanguageSet key behaves like no file. A stored "XXX" also defers to the locale,
  // while an empty or quoted-empty value is English.
  const StartupCase cases[] = {
      {nullptr, kLocaleChineseSimplified, kLangCn},
      {nullptr, kLocaleEnglishUs, kLangEn},
      {nullptr, kLocaleChineseTraditional, kLangEn},  // only simplified Chinese picks CN
      {"[LanguageSet]\r\nLanguage=XXX\r\n", kLocaleChineseSimplified, kLangCn},
      {"[LanguageSet]\r\nLanguage=XXX\r\n", kLocaleEnglishUs, kLangEn},
      {"[Window]\r\nExitToPallet=1\r\n", kLocaleChineseSimplified, kLangCn},
      {"[LanguageSet]\r\nLanguage=CN\r\n", kLocaleEnglishUs, kLangCn},
      {"[LanguageSet]\r\nLanguage=EN\r\n", kLocaleChineseSimplified, kLangEn},
      {"[LanguageSet]\r\nLanguage=CHT\r\n", kLocaleEnglishUs, kLangCht},
      {"[LanguageSet]\r\nLanguage=DE\r\n", kLocaleChineseSimplified, kLangEn},
      // Present but empty is a value, not an absent key: English whatever the locale.
      {"[LanguageSet]\r\nLanguage=\r\n", kLocaleChineseSimplified, kLangEn},
      {"[LanguageSet]\r\nLanguage=  \r\n", kLocaleChineseSimplified, kLangEn},
      {"[LanguageSet]\r\nLanguage=\"\"\r\n", kLocaleChineseSimplified, kLangEn},
      // The section without the key: absent, so the locale decides.
      {"[LanguageSet]\r\nOther=CN\r\n", kLocaleChineseSimplified, kLangCn},
  };
  for (const auto& c : cases) {
    // The file is removed first so that a previous case's start, or what it wrote, cannot leak
    // into this case.
    std::filesystem::remove(iniPath_);
    if (c.file) PutIni(c.file);
    Start(c.systemLocale);
    SCOPED_TRACE(std::string(c.file ? c.file : "(no file)") + " locale " +
                 std::to_string(c.systemLocale));
    EXPECT_EQ(S().LanguageIndex, c.languageIndex);
    // Checks the page tree, the tray menu and the password dialog, so the chosen language must
    // reach the form, the tray and the dialog, not only the state index.
    EXPECT_EQ(Ui().Get(ctl::TreeView1).items, BlockItems(PageNames, c.languageIndex));
    EXPECT_EQ(Ui().Get(ctl::N1).caption, TrayMenuTexts[1].text.Str(c.languageIndex));
    EXPECT_EQ(shell_->PasswordUi().Get(ctl::password_dialog::GroupBox1).caption,
              PasswordDialogTexts[3].text.Str(c.languageIndex));
    // Start-up only reads: a missing file stays missing.
    EXPECT_EQ(IniExists(), c.file != nullptr);
  }
}

// A FIFO or a device named VIXA.ini: start-up does not hang on it, says so once in the start
// language and runs on the defaults; a later change is refused as with any unwritable file.
TEST_F(AppShellTest, SettingsNameThatIsNoRegularFileIsRefusedAtStartUp) {
  // fifo picks a named pipe; otherwise the settings name is a symbolic link to /dev/null.
  struct Case {
    const char* name;
    bool fifo;
    int systemLocale;
    int languageIndex;
  } cases[] = {
      {"FIFO, English system", true, kLocaleEnglishUs, kLangEn},
      {"FIFO, Chinese system", true, kLocaleChineseSimplified, kLangCn},
      {"link to /dev/null", false, kLocaleEnglishUs, kLangEn},
  };
  PutAllLayouts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(iniPath_);
    // Both kinds of name exist but are not regular files.
    ASSERT_EQ(c.fifo ? ::mkfifo(iniPath_.c_str(), 0600) : ::symlink("/dev/null", iniPath_.c_str()),
              0);
    ::alarm(20);  // a start-up that blocks ends the test program
    Start(c.systemLocale);
    ::alarm(0);
    EXPECT_EQ(S().LanguageIndex, c.languageIndex);
    ASSERT_EQ(Ui().Messages().size(), 1u);
    EXPECT_EQ(Ui().Messages()[0].text, SettingsNotRegularText.Str(c.languageIndex));
    // The switch itself succeeds because the layouts exist. Only the store fails, and the message
    // comes in the new language. The FIFO or link is left in place, not replaced by a file.
    EXPECT_TRUE(shell_->SwitchLanguage(kLangCht));
    EXPECT_EQ(Ui().Messages().back().text, SettingsNotSavedText.Str(kLangCht));
    EXPECT_EQ(std::filesystem::is_fifo(std::filesystem::symlink_status(iniPath_)), c.fifo);
    EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(iniPath_)), !c.fifo);
  }
  // An ordinary file gives no such message.
  std::filesystem::remove(iniPath_);
  PutIni("[LanguageSet]\r\nLanguage=EN\r\n");
  Start(kLocaleChineseSimplified);
  EXPECT_TRUE(Ui().Messages().empty());
}

// Mended: a VIXA.ini over 1 MB was read whole (15.8 MB took 364 MB). Start-up leaves it unread,
// says so once in the start language and runs on the defaults; a later change is refused and
// the file is kept as it was.
TEST_F(AppShellTest, SettingsFileOverOneMegabyteIsLeftUnreadAtStartUp) {
  // The language in the file would be traditional Chinese; unread, the system's language holds.
  const std::string big = "[LanguageSet]\r\nLanguage=CHT\r\n;" +
                          std::string(platform::kIniFileMaxBytes, 'x') + "\r\n";
  const struct {
    const char* name;
    int systemLocale;
    int languageIndex;
  } cases[] = {
      {"English system", kLocaleEnglishUs, kLangEn},
      {"Chinese system", kLocaleChineseSimplified, kLangCn},
  };
  PutAllLayouts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file goes back each case; the check below confirms the refused save left it byte
    // for byte as written.
    PutIni(big);
    Start(c.systemLocale);
    EXPECT_EQ(S().LanguageIndex, c.languageIndex);
    ASSERT_EQ(Ui().Messages().size(), 1u);
    EXPECT_EQ(Ui().Messages()[0].text, SettingsTooLargeText.Str(c.languageIndex));
    EXPECT_TRUE(shell_->SwitchLanguage(kLangCht));
    EXPECT_EQ(Ui().Messages().back().text, SettingsNotSavedText.Str(kLangCht));
    EXPECT_EQ(IniBytes(), big);
  }
}

TEST_F(AppShellTest, StartupLoadsTheLayoutFileOfTheLanguageWhenThereIsOne) {
  // No layout file exists. Both candidates are tried in order, none loads, there is no reload, and
  // LayoutFile is empty, yet the language index is still CHT.
  PutIni("[LanguageSet]\r\nLanguage=CHT\r\n");
  Start();
  EXPECT_EQ(S().LanguageIndex, kLangCht);
  EXPECT_EQ(shell_->LayoutFile(), "");  // built-in layouts, traditional Chinese texts
  EXPECT_TRUE(layouts_.reloads.empty());
  EXPECT_EQ(layouts_.tried, (std::vector<std::string>{exePath_ + ".CHT", exePath_ + ".CH"}));

  // With the file present, the next start loads it and reloads the form layouts exactly once.
  PutLayout("CHT");
  Start();
  EXPECT_EQ(shell_->LayoutFile(), exePath_ + ".CHT");
  EXPECT_EQ(layouts_.reloads, (std::vector<std::string>{exePath_ + ".CHT"}));
}

TEST_F(AppShellTest, TwoLetterLayoutFileIsTheSecondChoice) {
  // Only the two-letter file exists, so the three-letter candidate fails and the second choice is
  // loaded.
  PutLayout("EN");
  Start(kLocaleEnglishUs);
  EXPECT_EQ(shell_->LayoutFile(), exePath_ + ".EN");
}

TEST_F(AppShellTest, CommandLineLanguageWinsAndIsNotStored) {
  PutIni("[LanguageSet]\r\nLanguage=CN\r\n");
  // The override passed to FormCreate beats the stored CN for this run, and the file still says CN
  // afterwards.
  Start(kLocaleEnglishUs, kLangEn);
  EXPECT_EQ(S().LanguageIndex, kLangEn);
  EXPECT_EQ(IniValue("LanguageSet", "Language"), "CN");
}

TEST_F(AppShellTest, StartupLoadsTheUserPassword) {
  // With no file, the user password is the branding default for kStartCustomerIndex.
  Start();
  EXPECT_EQ(shell_->Passwords().UserPassword(), DefaultUserPassword(kStartCustomerIndex));

  // Stored during one start and checked after the next, so the password must come back from the
  // file. The old default no longer matches.
  ASSERT_TRUE(shell_->Passwords().StorePassword("secret7"));
  Start();
  EXPECT_TRUE(shell_->Passwords().UserPasswordMatches("secret7"));
  EXPECT_FALSE(shell_->Passwords().UserPasswordMatches(DefaultUserPassword(kStartCustomerIndex)));

  // Text that is not hexadecimal pairs falls back to the default password.
  for (const char* damaged : {"ZZ", "0", "4A4", "", "12"}) {
    PutIni(std::string("[mm]\r\nm=") + damaged + "\r\n");
    Start();
    EXPECT_EQ(shell_->Passwords().UserPassword(), DefaultUserPassword(kStartCustomerIndex))
        << damaged;
  }
}

TEST_F(AppShellTest, StartupResetsTheSchedulerAndShowsTheShellControls) {
  Start();
  // After FormCreate the scheduler is idle with a settings read pending, no auto-detect is
  // pending, and the link-lost counter starts at 60. The port list shows the one pinned device,
  // and the traditional-Chinese label is hidden and disabled.
  EXPECT_EQ(S().TitleIndex, kStartTitleIndex);
  EXPECT_EQ(S().UpsType, 1);
  EXPECT_EQ(form_->Link().Sched().CommState(), kCommIdle);
  EXPECT_TRUE(form_->Link().Sched().SettingReadRequest());
  EXPECT_FALSE(form_->Link().AutoDetectPending());
  EXPECT_EQ(form_->Link().Conn().LinkLostTicks(), 60);
  EXPECT_EQ(Ui().Get(ctl::ComboBox2).items, (std::vector<std::string>{"/dev/ttyS0"}));
  EXPECT_FALSE(Ui().Get(ctl::LabelCHT).visible);
  EXPECT_FALSE(Ui().Get(ctl::LabelCHT).enabled);
  EXPECT_EQ(Ui().Get(ctl::LabelEnglish).caption, kLanguageLabels[1]);
  EXPECT_EQ(Ui().Get(ctl::SpeedButtonSysSet).caption, SettingsButtonHint.Str(kLangEn));
  EXPECT_FALSE(shell_->PasswordDialog().Visible());
}

// ---- language switch ----

TEST_F(AppShellTest, SwitchWithoutALayoutFileChangesNothing) {
  // Without any layout file, all three language handlers do nothing. The UI revision, the open
  // port, the empty message list, the absent file and the reload log all prove it.
  Start();
  Connect();
  const auto before = Ui().All();
  const auto revision = Ui().Revision();
  shell_->LabelChineseClick();
  shell_->LabelCHTClick();
  shell_->Label100DblClick();
  EXPECT_EQ(S().LanguageIndex, kLangEn);
  EXPECT_TRUE(S().PortOpen());
  EXPECT_EQ(Ui().Revision(), revision);  // not a single control touched
  EXPECT_EQ(Ui().Get(ctl::TreeView1).items, before.at(ctl::TreeView1).items);
  EXPECT_TRUE(Ui().Messages().empty());
  EXPECT_FALSE(IniExists());
  EXPECT_TRUE(layouts_.reloads.empty());
}

// Builds a connected state with a settings read running and a marked data register, so the reset
// that the switch causes can be seen afterwards.
TEST_F(AppShellTest, SwitchClosesThePortReappliesTheTextsAndRemembersTheLanguage) {
  PutAllLayouts();
  Start();
  Connect();
  ASSERT_FALSE(S().TimerGetComPortEnabled);
  for (const char* name : kBarControls) ASSERT_FALSE(Ui().Get(name).enabled) << name;
  form_->Timer1Timer();  // the first tick starts the settings read the connect asked for
  ASSERT_EQ(form_->Link().Sched().CommState(), kCommSettingRead);
  ASSERT_FALSE(form_->Link().Sched().SettingReadRequest());
  // A marker value in the data image; the switch must clear it back to 0.
  S().img.DataImage[10] = 1234;

  shell_->LabelChineseClick();

  EXPECT_EQ(S().LanguageIndex, kLangCn);
  EXPECT_EQ(layouts_.reloads.back(), exePath_ + ".CHS");
  EXPECT_FALSE(S().PortOpen());
  // The port-list timer was off because the port was open when the switch came. The switch closes
  // the port but does not restart that timer; the next test covers the disconnected case.
  EXPECT_FALSE(S().TimerGetComPortEnabled);  // the port-list timer is not restarted
  for (const char* name : kBarControls) EXPECT_TRUE(Ui().Get(name).enabled) << name;
  // Scheduler reset by FormStrInit, images cleared.
  EXPECT_EQ(form_->Link().Sched().CommState(), kCommIdle);
  EXPECT_TRUE(form_->Link().Sched().SettingReadRequest());
  EXPECT_EQ(S().img.DataImage[10], 0);
  // Texts of the new language everywhere.
  EXPECT_EQ(Ui().Get(ctl::TreeView1).items, BlockItems(PageNames, kLangCn));
  EXPECT_EQ(Ui().Get(ctl::ButtonConnect).caption, TwoStateText(TwoState::Connect, kLangCn, 0));
  EXPECT_EQ(Ui().Get(ctl::ButtonDownload).caption,
            TwoStateText(TwoState::HislogButton, kLangCn, 0));
  EXPECT_EQ(Ui().Get(ctl::N2).caption, TrayMenuTexts[0].text.Str(kLangCn));
  EXPECT_EQ(Ui().Get(ctl::Label35).caption, HelpCaption.Str(kLangCn));
  EXPECT_EQ(Ui().Get(ctl::MainForm).caption, TitleText(S().TitleIndex, kLangCn));
  EXPECT_EQ(shell_->PasswordUi().Get(ctl::password_dialog::FormPassword).caption,
            PasswordDialogCaption.Str(kLangCn));
  // Remembered at once.
  EXPECT_EQ(IniValue("LanguageSet", "Language"), "CN");

  // The connect button connects again at the first click.
  form_->ButtonConnectClick();
  EXPECT_TRUE(S().PortOpen());
  EXPECT_EQ(Ui().Get(ctl::ButtonConnect).caption, TwoStateText(TwoState::Connect, kLangCn, 1));
}

TEST_F(AppShellTest, SwitchWhileDisconnectedKeepsThePortListTimerRunning) {
  PutAllLayouts();
  Start();
  // While disconnected the port-list timer runs, and a switch leaves it running.
  ASSERT_TRUE(S().TimerGetComPortEnabled);
  shell_->LabelCHTClick();
  EXPECT_EQ(S().LanguageIndex, kLangCht);
  EXPECT_TRUE(S().TimerGetComPortEnabled);
  EXPECT_EQ(IniValue("LanguageSet", "Language"), "CHT");
}

TEST_F(AppShellTest, RememberedLanguageIsTheNextStartsLanguage) {
  PutAllLayouts();
  // Clicking English stores EN, so the next start uses EN and loads the .ENU layout even under a
  // simplified-Chinese locale.
  Start(kLocaleChineseSimplified);
  ASSERT_EQ(S().LanguageIndex, kLangCn);
  shell_->LabelEnglishClick();
  Start(kLocaleChineseSimplified);
  EXPECT_EQ(S().LanguageIndex, kLangEn);
  EXPECT_EQ(shell_->LayoutFile(), exePath_ + ".ENU");
}

TEST_F(AppShellTest, CornerLabelTogglesBetweenChineseAndEnglish) {
  PutAllLayouts();
  // Pairs of {language before, language after} for one double click: CHT and EN both go to CN, and
  // CN goes to EN.
  const int steps[][2] = {{kLangCht, kLangCn}, {kLangCn, kLangEn}, {kLangEn, kLangCn}};
  for (const auto& step : steps) {
    PutIni(std::string("[LanguageSet]\r\nLanguage=") + std::string(LanguageCode(step[0])) +
           "\r\n");
    Start();
    ASSERT_EQ(S().LanguageIndex, step[0]);
    shell_->Label100DblClick();
    EXPECT_EQ(S().LanguageIndex, step[1]) << "from " << step[0];
    EXPECT_EQ(IniValue("LanguageSet", "Language"), LanguageCode(step[1]));
  }
}

TEST_F(AppShellTest, SwitchToALanguageWithoutItsFileIsRefusedEvenWhenOthersExist) {
  // Only the ENU and CHS layouts exist. The CHT click is refused and keeps both the language and
  // the loaded file, while the CN switch still succeeds.
  PutLayout("ENU");
  PutLayout("CHS");
  Start();
  shell_->LabelCHTClick();
  EXPECT_EQ(S().LanguageIndex, kLangEn);
  EXPECT_EQ(shell_->LayoutFile(), exePath_ + ".ENU");  // the loaded file stays
  shell_->LabelChineseClick();
  EXPECT_EQ(S().LanguageIndex, kLangCn);
}

// ---- navigation ----

TEST_F(AppShellTest, SettingsPagesAskForASettingsRead) {
  Start();
  // Each tick takes up any pending request first, so after TreeView1Change the flag reflects only
  // that page. Pages 8, 9 and 10 ask for a read.
  for (int page = 0; page < kPageCount; ++page) {
    form_->Timer1Timer();  // takes up any pending request
    ASSERT_FALSE(form_->Link().Sched().SettingReadRequest());
    form_->TreeView1Change(page);
    EXPECT_EQ(Ui().Get(ctl::PageControl1).itemIndex, page);
    EXPECT_EQ(form_->Link().Sched().SettingReadRequest(), page == 8 || page == 9 || page == 10) << page;
  }
}

TEST_F(AppShellTest, SettingsPageDuringAWriteListStartsNoSecondRead) {
  Start();
  Connect();
  // A running write list takes up the connect's read request. Page 9 then raises a new request.
  // With the port closed the tick can only decide about the request, and it drops it, leaving the
  // settings-read state at 0.
  ASSERT_TRUE(form_->Link().StartWriteList({{301, 5}}));
  form_->Timer1Timer();  // the running write list takes up the connect's request
  ASSERT_FALSE(form_->Link().Sched().SettingReadRequest());
  ASSERT_EQ(form_->Link().Sched().CommState(), kCommWriteList);
  ASSERT_EQ(form_->Link().WriteLists().WriteListState(), 1);
  form_->TreeView1Change(9);
  ASSERT_TRUE(form_->Link().Sched().SettingReadRequest());
  port_.Close();  // the tick decides, the write list itself does not step
  form_->Timer1Timer();
  EXPECT_FALSE(form_->Link().Sched().SettingReadRequest());  // dropped: the write list reads back itself
  EXPECT_EQ(form_->Link().SettingsRead().SettingReadState(), 0);
}

TEST_F(AppShellTest, ServiceSettingsPageTicksTheEventBoxesFromTheFile) {
  // EPO and InvFail are off in the file, BypFail is on, and every other event key is absent, so it
  // defaults to on.
  PutIni("[UPSEvents]\r\nCheckBoxEPO=0\r\nCheckBoxBypFail=1\r\nCheckBoxInvFail=0\r\n");
  Start();
  // All boxes are cleared first, so any box that ends up ticked was set by the page load.
  for (auto key : kUpsEventKeys) Ui()[key].checked = false;
  form_->TreeView1Change(9);
  EXPECT_FALSE(Ui().Get(ctl::CheckBoxBattNotConn).checked);  // only page 10 loads them
  form_->TreeView1Change(10);
  for (auto key : kUpsEventKeys) {
    const bool off = key == ctl::CheckBoxEPO || key == ctl::CheckBoxInvFail;
    EXPECT_EQ(Ui().Get(key).checked, !off) << key;
  }
}

// ---- closing, minimising, log-off ----

class CloseQueryTest : public AppShellTest {
 protected:
  // Passes the tray flag and a question callback that records each question and answers with
  // answer.
  CloseAction Close(bool tray = true) {
    return shell_->FormCloseQuery(tray, [this](const std::string& question) {
      questions.push_back(question);
      return answer;
    });
  }
  bool answer = true;
  std::vector<std::string> questions;
};

TEST_F(CloseQueryTest, FirstCloseAsksOnceAndYesHidesToTheTray) {
  // The first close asks once. Yes stores ExitToPallet=1 and hides. Later closes follow the stored
  // value without asking, even when the answer would be No.
  Start();
  EXPECT_EQ(Close(), CloseAction::Hide);
  EXPECT_EQ(questions, (std::vector<std::string>{ShellMessages[kMsgMinimizeToTray].Str(kLangEn)}));
  EXPECT_EQ(IniValue("Window", "ExitToPallet"), "1");
  answer = false;  // would be No, but is not asked again
  EXPECT_EQ(Close(), CloseAction::Hide);
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(CloseQueryTest, NoIsStoredEndsTheProgramAndTheNextStartDoesNotAsk) {
  // An empty file has no ExitToPallet key, so the close asks, in Chinese from the locale. No is
  // stored as 0, and the next start quits without asking.
  PutIni("");  // an empty settings file
  Start(kLocaleChineseSimplified);
  answer = false;
  EXPECT_EQ(Close(), CloseAction::Quit);
  EXPECT_EQ(questions, (std::vector<std::string>{ShellMessages[kMsgMinimizeToTray].Str(kLangCn)}));
  EXPECT_EQ(IniValue("Window", "ExitToPallet"), "0");
  Start(kLocaleChineseSimplified);
  EXPECT_EQ(Close(), CloseAction::Quit);
  EXPECT_EQ(questions.size(), 1u);
}

TEST_F(CloseQueryTest, TheDialogsSwitchDecidesLaterCloses) {
  Start();
  // The stored false quits without a question. The dialog's box shows the stored value, and
  // ButtonWinSetClick stores the ticked box, so the next close hides.
  ASSERT_TRUE(shell_->Settings().SetExitToPallet(false));
  EXPECT_EQ(Close(), CloseAction::Quit);
  shell_->SpeedButtonSysSetClick();
  EXPECT_FALSE(shell_->PasswordUi().Get(ctl::password_dialog::CheckBoxExitSet).checked);
  shell_->PasswordUi()[ctl::password_dialog::CheckBoxExitSet].checked = true;
  shell_->PasswordDialog().ButtonWinSetClick();
  EXPECT_EQ(Close(), CloseAction::Hide);
  EXPECT_TRUE(questions.empty());
}

TEST_F(CloseQueryTest, WithoutATrayTheCloseEndsTheProgramWithoutAQuestion) {
  Start();
  // Without a tray the close quits with no question and stores nothing. MinimizeHides simply
  // follows the tray flag.
  EXPECT_EQ(Close(false), CloseAction::Quit);
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(IniExists());
  EXPECT_FALSE(AppShell::MinimizeHides(false));
  EXPECT_TRUE(AppShell::MinimizeHides(true));
}

TEST_F(CloseQueryTest, LogOffAgreesAndLetsTheWindowClose) {
  PutIni("[Window]\r\nExitToPallet=1\r\n");
  Start();
  // After QueryEndSession agrees, a close quits despite the stored ExitToPallet=1 and asks
  // nothing.
  EXPECT_TRUE(shell_->QueryEndSession());
  EXPECT_EQ(Close(), CloseAction::Quit);
  EXPECT_TRUE(questions.empty());
}

TEST(LogOffNoticeTest, ShownAtTheTrayIconOrElseInAWindow) {
  struct Case {
    bool tray;
    ShellNotice::Way way;
  };
  // With a tray the log-off notice is a balloon, otherwise a window; the text and title are the
  // same fixed strings either way.
  const Case cases[] = {{true, ShellNotice::Way::TrayBalloon}, {false, ShellNotice::Way::Window}};
  for (const Case& c : cases) {
    const ShellNotice notice = AppShell::LogOffNotice(c.tray);
    EXPECT_EQ(notice.way, c.way) << c.tray;
    EXPECT_EQ(notice.text, "UPS VIXA Will close!") << c.tray;
    EXPECT_EQ(notice.title, "UPS VIXA") << c.tray;
  }
}

TEST_F(CloseQueryTest, AnUnwritableFileStillHonoursTheAnswer) {
  // A directory at the settings path makes every write fail. The answer still decides each close,
  // but nothing is stored, so the question is asked every time.
  std::filesystem::create_directory(iniPath_);  // stands in for a file that cannot be written
  Start();
  answer = false;
  EXPECT_EQ(Close(), CloseAction::Quit);
  answer = true;
  EXPECT_EQ(Close(), CloseAction::Hide);  // not stored, so asked again
  EXPECT_EQ(questions.size(), 2u);
}

// ---- password dialog through the shell ----

TEST_F(AppShellTest, PasswordChangeIsStoredAndLoadedAtTheNextStart) {
  Start();
  // N2 opens the password dialog. The old default plus the new password typed twice is stored
  // under [mm] m as an argon2id hash, without the clear text, and the dialog closes.
  shell_->N2Click();
  ASSERT_TRUE(shell_->PasswordDialog().Visible());
  UiModel& dlg = shell_->PasswordUi();
  dlg[ctl::password_dialog::EditPasswordOld].caption =
      std::string(DefaultUserPassword(kStartCustomerIndex));
  dlg[ctl::password_dialog::EditPasswordNew].caption = "n3wPass";
  dlg[ctl::password_dialog::EditPasswordAgain].caption = "n3wPass";
  shell_->PasswordDialog().ButtonPasswordSetClick();
  EXPECT_FALSE(shell_->PasswordDialog().Visible());
  const std::string stored = IniValue("mm", "m");
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << stored;
  EXPECT_EQ(stored.find("n3wPass"), std::string::npos);

  Start();
  // After a restart the new password matches and is accepted. The universal service default is
  // still accepted, and the old user default is refused.
  EXPECT_TRUE(shell_->Passwords().UserPasswordMatches("n3wPass"));
  EXPECT_TRUE(shell_->Passwords().Accepts("n3wPass"));
  EXPECT_TRUE(shell_->Passwords().Accepts(std::string(kUniversalServicePasswordDefault)));
  EXPECT_FALSE(shell_->Passwords().Accepts(std::string(DefaultUserPassword(kStartCustomerIndex))));
}

// ---- help and about ----

TEST_F(AppShellTest, HelpPageHasItsNineNotesInTheCurrentLanguage) {
  // All layouts exist, so every switch succeeds. Memo1 must then hold kHelpNoteCount notes in the
  // current language, each starting with its 1-based number and a period.
  PutAllLayouts();
  Start();
  for (int lang : {kLangEn, kLangCn, kLangCht}) {
    shell_->SwitchLanguage(lang);
    const auto& notes = Ui().Get(ctl::Memo1).items;
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(kHelpNoteCount));
    for (int i = 0; i < kHelpNoteCount; ++i) {
      EXPECT_EQ(notes[static_cast<std::size_t>(i)], HelpNotes[static_cast<std::size_t>(i)].Str(lang));
      EXPECT_EQ(notes[static_cast<std::size_t>(i)].rfind(std::to_string(i + 1) + ".", 0), 0u);
    }
    EXPECT_EQ(Ui().Get(ctl::Label35).caption, HelpCaption.Str(lang));
  }
}

TEST_F(AppShellTest, AboutPageFollowsTheBranding) {
  // For the start customer, the four company-information controls are hidden. Setting title 0 and
  // customer 0 and running FormStrInit again shows them and changes the title and version texts.
  Start();
  EXPECT_EQ(Ui().Get(ctl::Label11).caption, TitleText(kStartTitleIndex, kLangEn));
  EXPECT_EQ(Ui().Get(ctl::Label12).caption, VersionText(kStartCustomerIndex));
  for (const char* name : {ctl::Label69, ctl::ImageCoInf, ctl::Label71, ctl::Label49}) {
    EXPECT_FALSE(Ui().Get(name).visible) << name;
  }
  S().TitleIndex = 0;
  S().CustomerIndex = 0;
  form_->FormStrInit();
  EXPECT_EQ(Ui().Get(ctl::Label11).caption, TitleText(0, kLangEn));
  EXPECT_EQ(Ui().Get(ctl::Label12).caption, VersionText(0));
  for (const char* name : {ctl::Label69, ctl::ImageCoInf, ctl::Label71, ctl::Label49}) {
    EXPECT_TRUE(Ui().Get(name).visible) << name;
  }
  EXPECT_EQ(Ui().Get(ctl::Label71).caption, AboutInfoTexts[0].text.Str(kLangEn));
  EXPECT_EQ(Ui().Get(ctl::Label69).caption, MakerContactLine.Str(kLangEn));
}

}  // namespace
}  // namespace vixa

// ---- PC shutdown ----

namespace vixa {
namespace {

class AppShellShutdownTest : public AppShellTest {};

TEST_F(AppShellShutdownTest, SettingsOfTheFileDriveTheCountdownAndThePowerOff) {
  // Shutdown is enabled with a utility-fail delay of 1, and the program run is enabled with an
  // empty path. The powerOff hook counts calls and reports a refusal.
  PutIni(
      "[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nSEUtilityFailShutDelay=1\r\n"
      "CheckBoxRunExProcedure=1\r\nEditRunExProcedureAddr=\r\n");
  Start();
  int powerOffs = 0;
  std::vector<std::string> logged;
  shell_->powerOff = [&] {
    ++powerOffs;
    return platform::PowerOffResult{false, "denied for the test"};
  };
  shell_->log = [&](const std::string& m) { logged.push_back(m); };
  // A type with the feature: the page init loads the stored settings.
  S().UpsType = 7;
  form_->FormStrInit();
  S().link.LinkOk = true;
  // With the link up, the InputFail status starts the countdown. The delay of 1 shows as 60, and
  // 60 more ticks lead to exactly one power-off.
  S().img.StatusImage[StatusReg("InputFail")] = 1;
  shell_->TimerShutdownTimer();
  EXPECT_TRUE(shell_->Shutdown().CountDown().Visible());
  EXPECT_EQ(shell_->Shutdown().CountDown().LabelTime, "60");
  for (int i = 0; i < 60; ++i) shell_->TimerShutdownTimer();
  EXPECT_EQ(powerOffs, 1);
  // The empty program path is told in a message box, the refusal in the window and the log.
  const auto messages = Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Cannot find the application");
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.back().find("denied for the test"), std::string::npos);
  EXPECT_EQ(shell_->Shutdown().CountDown().LabelStatus, logged.back());
}

TEST_F(AppShellShutdownTest, NothingWithoutTheEnableBox) {
  // No CheckBoxShutdownEnable key, and shut flags default to off, so even a zero delay shows no
  // countdown and never powers off.
  PutIni("[ShutEvents]\r\nSEUtilityFailShutDelay=0\r\n");
  Start();
  int powerOffs = 0;
  shell_->powerOff = [&] {
    ++powerOffs;
    return platform::PowerOffResult{true, ""};
  };
  S().UpsType = 5;
  form_->FormStrInit();
  S().link.LinkOk = true;
  S().img.StatusImage[StatusReg("InputFail")] = 1;
  for (int i = 0; i < 3; ++i) shell_->TimerShutdownTimer();
  EXPECT_FALSE(shell_->Shutdown().CountDown().Visible());
  EXPECT_EQ(powerOffs, 0);
}

}  // namespace
}  // namespace vixa

namespace vixa {
namespace {

TEST_F(AppShellShutdownTest, TheClosedApplicationsRecordIsShownOnceWhenTheBoxIsTicked) {
  // The record file sits in dir_ beside the executable. With the box off nothing happens and
  // ShowMsg stays 1. With it on, the first activation reports the record and sets ShowMsg to 0, so
  // the second does not.
  const std::string record = (dir_ / "CLOSEAPP.INI").string();
  std::ofstream(record) << "[Main]\r\nAppNumber=1\r\nApp0=Editor\r\nShowMsg=1\r\n";
  PutIni("[ShutEvents]\r\nCheckBoxShowSaveFile=0\r\n");
  Start();
  EXPECT_EQ(shell_->CloseAppFilePath(), record);
  EXPECT_FALSE(shell_->CloseFileRecordAtActivate());
  EXPECT_EQ(platform::IniFile(record).ReadString("Main", "ShowMsg", ""), "1");
  PutIni("[ShutEvents]\r\nCheckBoxShowSaveFile=1\r\n");
  Start();
  EXPECT_TRUE(shell_->CloseFileRecordAtActivate());
  EXPECT_EQ(platform::IniFile(record).ReadString("Main", "ShowMsg", ""), "0");
  EXPECT_FALSE(shell_->CloseFileRecordAtActivate());
}

}  // namespace
}  // namespace vixa
