// The application shell around the main form: start-up in its fixed order, the settings file
// "VIXA.ini", the language switch with the per-language window layouts, the navigation rules
// that need the settings file, the password and window-settings dialog, and the decisions of
// closing, minimising and log-off that the desktop front end carries out with its tray icon.
//
// Per-language layout files are named after the executable with the language's three-letter
// abbreviation as extension (upsvixa.CHS, upsvixa.ENU, upsvixa.CHT), or its first two letters.
// A switch to a language whose file cannot be loaded does nothing at all.
#pragma once

#include <memory>

#include "platform/termios_port.h"
#include "shell/program_form.h"

#include <functional>
#include <optional>
#include <string>

#include "model/controls/password_dialog_controls.h"
#include "model/ui_model.h"
#include "shell/app_settings.h"
#include "shell/shutdown.h"
#include "shell/shutdown_page.h"
#include "shell/form_password.h"
#include "shell/main_form.h"
#include "shell/password_store.h"
#include "shell/settings_access.h"

namespace vixa {

// Where the window layouts of a language come from. The desktop program loads the file into its
// toolkit; the default only checks that the file is there.
class LayoutResources {
 public:
  virtual ~LayoutResources() = default;
  // Opens the layout file at `path` as the source of every window layout from now on, releasing
  // the one loaded before. False, and nothing changed, if it cannot be opened.
  virtual bool Load(const std::string& path) = 0;
  // Re-reads the layout of every open window from the loaded file, in place.
  virtual void ReloadFormLayouts() {}
};

// Accepts a layout file when it is a readable regular file.
class FileLayoutResources : public LayoutResources {
 public:
  bool Load(const std::string& path) override;
};

struct ShellPaths {
  std::string executablePath;  // the layout files are named after it
  std::string settingsPath;    // "VIXA.ini"; SettingsFilePathBeside(executablePath) normally
};

enum class CloseAction {
  Hide,  // the close is refused and the window lives on behind the tray icon
  Quit,  // the application ends
};

// Something the user is told without being asked to answer.
struct ShellNotice {
  enum class Way {
    TrayBalloon,  // a balloon at the tray icon
    Window,       // a small window of its own that nothing waits for
  };
  Way way = Way::Window;
  std::string title;
  std::string text;
};

class AppShell {
 public:
  // `layouts` (not owned) may be null: the file check is used then. `systemLocale` is the
  // user-default locale number (platform::SystemLocaleId() in the program).
  AppShell(MainForm& form, ShellPaths paths, LayoutResources* layouts, int systemLocale);
  AppShell(const AppShell&) = delete;
  AppShell& operator=(const AppShell&) = delete;

  // FormCreate: picks the language (from the settings file, else the system locale) and loads
  // its layouts, loads the user password, resets the scheduler and creates the main form's
  // controls with their texts. A language given on the command line (`languageOverride`, a
  // LanguageIndex) is used instead of the remembered one and is not stored.
  void FormCreate(std::optional<int> languageOverride = std::nullopt);

  MainForm& Form() { return form_; }
  AppSettings& Settings() { return settings_; }
  PasswordStore& Passwords() { return passwords_; }
  TFormPassword& PasswordDialog() { return formPassword_; }
  // The access-code panels of the settings pages.
  SettingsAccess& Access() { return access_; }
  // The programming page (created by FormCreate).
  ProgramForm* Program() { return program_.get(); }
  // The model of TFormPassword (a window of its own).
  UiModel& PasswordUi() { return passwordUi_; }
  const ShellPaths& Paths() const { return paths_; }
  // The layout file in use; empty while the built-in layouts are shown.
  const std::string& LayoutFile() const { return layoutFile_; }

  // The resource step of the language switch: loads the layout file of a locale (2052, 1033,
  // 1028). False, and nothing changed, when there is none.
  bool LoadLanguageResources(int locale);

  // ---- language switch ----
  void LabelChineseClick() { SwitchLanguage(kLangCn); }
  void LabelEnglishClick() { SwitchLanguage(kLangEn); }
  void LabelCHTClick() { SwitchLanguage(kLangCht); }
  // The hidden corner label of the home page: CN from any other language, else EN.
  void Label100DblClick();
  // Switches to a LanguageIndex: closes the monitoring port, reloads the layouts, re-applies
  // every text and resets the scheduler, and remembers the language. False (nothing done) when
  // the language's layout file cannot be loaded.
  bool SwitchLanguage(int languageIndex);

  // ---- alarm settings page ----
  // Saves the UPS event check boxes to the UPSEvents section (select all and clear all are the
  // form's and save nothing). True when on disk.
  bool ButtonOKClick();
  // Saves the speaker switch at once.
  bool ComboBoxBeeperOnOffClick();

  // ---- settings dialog ----
  // SpeedButtonSysSetClick and the tray menu item N2 open TFormPassword.
  void SpeedButtonSysSetClick() { formPassword_.ShowModal(); }
  void N2Click() { formPassword_.ShowModal(); }

  // ---- closing ----
  // FormCloseQuery. Without a tray (`trayAvailable` false) or while the session ends the window
  // closes at once. Otherwise the first close asks `askMinimize` (the question text; Yes gives
  // true) and stores the answer in Window/ExitToPallet; the window then hides if ExitToPallet.
  CloseAction FormCloseQuery(bool trayAvailable,
                             const std::function<bool(const std::string& question)>& askMinimize);
  // The minimise command hides the window when the tray icon is there to bring it back.
  static bool MinimizeHides(bool trayAvailable) { return trayAvailable; }
  // Log-off or system shutdown: the program agrees (returns true) and shows LogOffNotice(); a
  // close after it ends the program.
  bool QueryEndSession();
  bool SessionEnding() const { return sessionEnding_; }
  // "UPS VIXA Will close!": at the tray icon when there is one, otherwise in a window of its
  // own, so that the user is told either way.
  static ShellNotice LogOffNotice(bool trayAvailable);

  // ---- PC shutdown ----
  // TimerShutdown (once a second): the countdown and the shutdown sequence with the settings the
  // shutdown page last loaded or set (CheckBoxShutdownEnable and the two UPS-off boxes of the
  // page are read at every tick). Only UPS types 5, 7 and 8 have the feature.
  void TimerShutdownTimer();
  ShutdownScheduler& Shutdown() { return shutdown_; }
  // The shutdown settings page (its init runs with the service page init).
  ShutdownPage& ShutdownSettingsPage() { return shutdownPage_; }
  // Reloads [ShutEvents] into the shutdown page and the scheduler.
  void ShutdownSettingsLoad();
  // The power-off request and the question before it; the login manager unless a test puts
  // others. A power-off put without its question is made without asking.
  std::function<platform::PowerOffResult()> powerOff;
  std::function<platform::PowerOffQuery()> canPowerOff;
  // FormActivate: with CheckBoxShowSaveFile ticked and a record waiting in CLOSEAPP.INI beside
  // the program, clears the record's ShowMsg and returns true: TfmCloseFile is to be shown.
  bool CloseFileRecordAtActivate();
  std::string CloseAppFilePath() const;
  // Where the shutdown sequence's messages are logged (stderr in the program).
  std::function<void(const std::string&)> log;

  // Texts of the shell's own controls in the current language: the tray menu items N1 and N2,
  // the hint of SpeedButtonSysSet (its caption), the language labels, the help page and the
  // settings pages' access panels, tabs, groups and Set buttons.
  void ShellStrInit();

 private:
  // Navigation rule of the service settings page, also run by its text-init step: its UPS event
  // check boxes from UPSEvents and the speaker switch from Beeper.
  void UpsEventChecksInit();
  // Scheduler state of a fresh start.
  void SchedulerStartReset();
  static ShutdownHost ShutdownHostFor(AppShell& shell);

  MainForm& form_;
  ShellPaths paths_;
  FileLayoutResources fileLayouts_;
  LayoutResources* layouts_;
  int systemLocale_;
  std::string layoutFile_;
  AppSettings settings_;
  PasswordStore passwords_{settings_};
  UiModel passwordUi_{ctl::kPasswordDialog};
  TFormPassword formPassword_;
  SettingsAccess access_;
  bool sessionEnding_ = false;
  ShutdownScheduler shutdown_;
  platform::TermiosPort comPort2_;  // the logo upload's second port
  std::unique_ptr<ProgramForm> program_;
  ShutdownPage shutdownPage_;
};

}  // namespace vixa
