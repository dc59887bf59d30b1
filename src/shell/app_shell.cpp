#include "shell/app_shell.h"

#include "shell/alarm_settings.h"
#include <filesystem>
#include <array>
#include <chrono>
#include <limits>

#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "settings/settings_audit.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/input_file.h"
#include "shell/about_help.h"
#include "shell/close_file.h"
#include "shell/startup_language.h"
#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/shell_texts.h"
#include "texts/shutdown_texts.h"
#include "texts/text_layouts.h"

namespace vixa {

namespace {

// The communication bar's controls, enabled again by a language switch.
constexpr std::array<const char*, 5> kBarControls = {
    ctl::ComboBoxUpsType, ctl::ComboBoxProto, ctl::EditUpsAddr, ctl::ComboBox1, ctl::ComboBox2};

}  // namespace

bool FileLayoutResources::Load(const std::string& path) {
  return platform::CheckInputFile(path, std::numeric_limits<std::size_t>::max()).ok();
}

AppShell::AppShell(MainForm& form, ShellPaths paths, LayoutResources* layouts, int systemLocale)
    : form_(form),
      paths_(std::move(paths)),
      layouts_(layouts != nullptr ? layouts : &fileLayouts_),
      systemLocale_(systemLocale),
      settings_(paths_.settingsPath, form.State().CustomerIndex),
      formPassword_(passwordUi_, passwords_, settings_, form.State().LanguageIndex),
      access_(form.Ui(), passwords_, settings_, form.State().CustomerIndex,
              form.State().LanguageIndex),
      shutdown_(form.State(), form.Link(), ShutdownHostFor(*this)),
      shutdownPage_(form.Ui(), settings_, shutdown_, form.State().LanguageIndex,
                    form.State().UpsType) {
  // Settings writes are recorded beside the settings file.
  if (!paths_.settingsPath.empty()) {
    const std::size_t slash = paths_.settingsPath.rfind('/');
    form_.settingsAuditPath =
        (slash == std::string::npos ? std::string() : paths_.settingsPath.substr(0, slash + 1)) +
        kSettingsAuditFileName;
  }
  form_.onPageEntered = [this](int page) {
    if (page == 10) UpsEventChecksInit();
  };
  form_.onAlarmSettingsLoad = [this] { UpsEventChecksInit(); };
  form_.onServicePageInit = [this] { shutdownPage_.PageInit(); };
}

ShutdownHost AppShell::ShutdownHostFor(AppShell& shell) {
  ShutdownHost host;
  host.nowMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  host.powerOff = [&shell] {
    return shell.powerOff ? shell.powerOff() : platform::PowerOffPC();
  };
  host.canPowerOff = [&shell] {
    if (shell.canPowerOff) return shell.canPowerOff();
    if (shell.powerOff) return platform::PowerOffQuery{"yes", ""};
    return platform::CanPowerOffPC();
  };
  const std::size_t slash = shell.paths_.executablePath.rfind('/');
  host.programDir = slash == std::string::npos ? std::string(".")
                                               : shell.paths_.executablePath.substr(0, slash);
  host.message = [&shell](const std::string& m) {
    if (shell.log) shell.log(m);
    // The missing program is told in a message box; the rest shows in the countdown window.
    if (m == kCannotFindApplication) shell.form_.Ui().ShowMessage(m);
  };
  return host;
}

void AppShell::ShutdownSettingsLoad() { shutdownPage_.SettingsLoad(); }

std::string AppShell::CloseAppFilePath() const {
  return CloseAppFilePathBeside(paths_.executablePath);
}

bool AppShell::CloseFileRecordAtActivate() {
  return CloseFileRecordDue(CloseAppFilePath(), settings_.ShutFlag("CheckBoxShowSaveFile"));
}

void AppShell::TimerShutdownTimer() {
  // The page's boxes act at once, without the Set button.
  shutdown_.TimerShutdownTimer(shutdownPage_.Switches());
}

void AppShell::FormCreate(std::optional<int> languageOverride) {
  AppState& s = form_.State();
  // Branding of the title; the default user password follows CustomerIndex (AppSettings).
  s.TitleIndex = kStartTitleIndex;
  // The tray icon is the front end's; the settings file is open from construction on.
  // Language and user password from the settings file, or the system locale and the
  // default user password while there is no file.
  const std::string stored =
      settings_.FileExists() ? settings_.Language() : std::string(ini::kLanguageNotSet);
  StartupLanguage language = ChooseStartupLanguage(stored, systemLocale_);
  if (languageOverride) language = LanguageOfCode(LanguageCode(*languageOverride));
  passwords_.LoadAtStartUp();
  // Without a layout file the built-in layouts stay, in the chosen language's texts.
  s.LanguageIndex = language.languageIndex;
  if (LoadLanguageResources(language.locale)) layouts_->ReloadFormLayouts();
  // A fresh scheduler (the state records start this way; kept explicit for a second start).
  SchedulerStartReset();
  // The main form's controls: port lists, navigation texts, FormStrInit and the
  // first drawing of the measurement, status and module displays.
  form_.Create();
  if (!program_) {
    program_ = std::make_unique<ProgramForm>(form_, settings_, passwords_, comPort2_);
    // The flash kernels lie beside the program.
    program_->Prog().kernelDir = std::filesystem::path(paths_.executablePath).parent_path().string();
    form_.programForm = program_.get();
  }
  s.ui[ctl::LabelCHT].visible = false;  // traditional Chinese is reached by the layout only
  s.ui[ctl::LabelCHT].enabled = false;
  s.ui[ctl::Label100].caption.clear();  // the invisible corner label of the home page
  ShellStrInit();
  formPassword_.TextInit();
  // A FIFO or a device in place of the settings file has been left alone: say so once.
  if (settings_.File().NotRegularFile()) {
    s.ui.ShowMessage(SettingsNotRegularText.Str(s.LanguageIndex));
  } else if (settings_.File().TooLarge()) {
    // So is a file over the profile cap: it is neither loaded nor overwritten.
    s.ui.ShowMessage(SettingsTooLargeText.Str(s.LanguageIndex));
  }
}

void AppShell::SchedulerStartReset() {
  AppState& s = form_.State();
  form_.Link().StartReset();
  s.UpsType = 1;
}

bool AppShell::LoadLanguageResources(int locale) {
  for (const std::string& path : LanguageFileCandidates(paths_.executablePath, locale)) {
    if (layouts_->Load(path)) {
      layoutFile_ = path;
      return true;
    }
  }
  return false;
}

void AppShell::Label100DblClick() {
  SwitchLanguage(form_.State().LanguageIndex != kLangCn ? kLangCn : kLangEn);
}

bool AppShell::SwitchLanguage(int languageIndex) {
  const StartupLanguage target = LanguageOfCode(LanguageCode(languageIndex));
  // No layout file: the click does nothing at all.
  if (!LoadLanguageResources(target.locale)) return false;
  AppState& s = form_.State();
  // Close the monitoring port; the port-list timer keeps the state it had.
  if (s.PortOpen() || form_.Link().Connected()) {
    const bool portListTimer = s.TimerGetComPortEnabled;
    form_.Link().Disconnect();
    s.TimerGetComPortEnabled = portListTimer;
  }
  layouts_->ReloadFormLayouts();
  // Every code-set text in the new language, and the scheduler reset.
  s.LanguageIndex = target.languageIndex;
  form_.FormStrInit();
  // The port is closed: the two-state buttons show their idle captions in the new language.
  s.ui[ctl::ButtonConnect].caption =
      std::string(TwoStateText(TwoState::Connect, s.LanguageIndex, 0));
  s.ui[ctl::ButtonDownload].caption =
      std::string(TwoStateText(TwoState::HislogButton, s.LanguageIndex, 0));
  s.ui[ctl::ButtonSCodeDownload].caption =
      std::string(TwoStateText(TwoState::SCodeButton, s.LanguageIndex, 0));
  // The communication bar can be used again.
  for (const char* name : kBarControls) s.ui[name].enabled = true;
  // The measurement and status pages redraw in the new language.
  form_.DataFlash();
  form_.StsFlash();
  // Navigation texts, and the texts of the shell's own controls and dialog.
  s.ui[ctl::TreeView1].items = BlockItems(PageNames, s.LanguageIndex);
  ShellStrInit();
  formPassword_.TextInit();
  // The language of the next start.
  if (!settings_.SetLanguage(target.code)) {
    s.ui.ShowMessage(SettingsNotSavedText.Str(s.LanguageIndex));
  }
  return true;
}

void AppShell::ShellStrInit() {
  AppState& s = form_.State();
  const int lang = s.LanguageIndex;
  if (program_) program_->TextInit();
  for (const auto& t : TrayMenuTexts) s.ui[t.control].caption = t.text.Str(lang);
  s.ui[ctl::SpeedButtonSysSet].caption = SettingsButtonHint.Str(lang);
  const std::array<const char*, 3> labels = {ctl::LabelChinese, ctl::LabelEnglish, ctl::LabelCHT};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    s.ui[labels[i]].caption = std::string(kLanguageLabels[i]);
  }
  HelpStrInit(s);
  access_.TextInit();
}

void AppShell::UpsEventChecksInit() { LoadAlarmSettings(form_.Ui(), settings_); }

// The alarm settings lie on the user-service page: nothing is saved while its panel is up.
bool AppShell::ButtonOKClick() {
  return !form_.Covered(ctl::Panelpassword2) && SaveUpsEventSelection(form_.Ui(), settings_);
}

bool AppShell::ComboBoxBeeperOnOffClick() {
  return !form_.Covered(ctl::Panelpassword2) && SaveBeeperOnOff(form_.Ui(), settings_);
}

CloseAction AppShell::FormCloseQuery(
    bool trayAvailable, const std::function<bool(const std::string& question)>& askMinimize) {
  // Hiding the only window without a tray icon would leave no way back to it.
  if (!trayAvailable || sessionEnding_) return CloseAction::Quit;
  bool toTray = false;
  if (!settings_.HasExitToPallet()) {
    toTray = askMinimize &&
             askMinimize(ShellMessages[kMsgMinimizeToTray].Str(form_.State().LanguageIndex));
    // Not written (full disk, read-only folder): the answer holds for this close, and the
    // question comes again next time.
    settings_.SetExitToPallet(toTray);
  } else {
    toTray = settings_.ExitToPallet();
  }
  return toTray ? CloseAction::Hide : CloseAction::Quit;
}

bool AppShell::QueryEndSession() {
  sessionEnding_ = true;
  return true;
}

ShellNotice AppShell::LogOffNotice(bool trayAvailable) {
  return {trayAvailable ? ShellNotice::Way::TrayBalloon : ShellNotice::Way::Window,
          std::string(kTrayTipText), std::string(kLogOffText)};
}

}  // namespace vixa
