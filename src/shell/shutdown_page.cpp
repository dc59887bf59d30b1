/*
 * Keeps the shutdown page's controls and the stored ShutEvents settings in step. Loading fills the
 * controls and hands the same values to the scheduler. The Set button reads the controls back,
 * clamps each spin value to its box's range, shows the clamped values, writes them and hands them
 * to the scheduler whether or not the write succeeded. Each UPS-off seconds box is enabled only
 * while its check box is ticked, and this is refreshed after construction, after every load and
 * after each click.
 */
#include "shell/shutdown_page.h"

#include <algorithm>

#include "model/controls/settings_controls.h"
#include "model/controls/shutdown_controls.h"
#include "shell/app_settings.h"
#include "shell/form_password.h"
#include "texts/shutdown_texts.h"

namespace vixa {

namespace {

// A spin box's control name with the inclusive range its value is clamped to when read.
struct SpinRange {
  const char* control;
  int lo;
  int hi;
};

// The UPS-off seconds boxes start at kUpsShutDelayMin and the minute boxes at 0; a control not
// listed here is read unclamped.
constexpr SpinRange kSpins[] = {
    {ctl::SEUtilityFailShutDelay, 0, kUtilityFailShutDelayMax},
    {ctl::SEBattVoltLowShutDelay, 0, kBattVoltLowShutDelayMax},
    {ctl::SEMaxRunTime, 0, kMaxRunTimeMax},
    {ctl::SEUtilityFailUpsShutDelay, kUpsShutDelayMin, kUpsShutDelayMax},
    {ctl::SEBattVoltLowUpsShutDelay, kUpsShutDelayMin, kUpsShutDelayMax},
};

// Matches names by string content, not by pointer; e.g. a SEMaxRunTime position of 45 reads as 30,
// and -2 reads as 0.
int SpinValue(const UiModel& ui, const char* control) {
  for (const SpinRange& r : kSpins)
    if (std::string_view(r.control) == control)
      return std::clamp(ui.Get(control).position, r.lo, r.hi);
  // Reached only for a control without a range in kSpins; every caller in this file passes a
  // listed control.
  return ui.Get(control).position;
}

}  // namespace

ShutdownPage::ShutdownPage(UiModel& ui, AppSettings& file, ShutdownScheduler& scheduler,
                           const int& languageIndex, const int& upsType)
    : ui_(ui), file_(file), scheduler_(scheduler), languageIndex_(languageIndex), upsType_(upsType) {
  // The values the page shows before anything is loaded.
  ui_[ctl::SEUtilityFailShutDelay].position = 10;
  ui_[ctl::SEBattVoltLowShutDelay].position = 0;
  ui_[ctl::SEMaxRunTime].position = 5;
  ui_[ctl::SEUtilityFailUpsShutDelay].position = 5;
  ui_[ctl::SEBattVoltLowUpsShutDelay].position = 10;
  // Runs after the positions are set, so each seconds box's enabled state matches its check box as
  // it stands at construction.
  UpsDelayBoxesFollow();
}

void ShutdownPage::PageInit() {
  TextInit();
  // For any other UPS type nothing is loaded, so the scheduler keeps what it had; the unticked
  // enable box reaches the countdown through Switches.
  if (ShutdownAvailable(upsType_)) {
    SettingsLoad();
  } else {
    ui_[ctl::CheckBoxShutdownEnable].checked = false;
  }
}

void ShutdownPage::TextInit() {
  // Each entry sets one control's caption in the language that languageIndex_ holds when this is
  // called, since it is read through the reference.
  for (const ShutdownPageText& t : ShutdownPageTexts)
    ui_[t.control].caption = t.text.Str(languageIndex_);
}

void ShutdownPage::SettingsLoad() {
  // The controls and the scheduler get the same loaded values, already brought into range by
  // ShutdownSettingsLoad.
  const ShutdownSettings s = ShutdownSettingsLoad(file_);
  ToControls(s);
  scheduler_.ApplySettings(s);
}

bool ShutdownPage::ButtonShutSetClick() {
  const ShutdownSettings s = FromControls();
  // The box shows the value that is stored, also when it held one outside its range.
  ToControls(s);
  // The write comes after the controls are refreshed and before the scheduler gets the values, so
  // a failed write still leaves both the page and the scheduler on the new settings.
  const bool saved = ShutdownSettingsSave(file_, s);
  scheduler_.ApplySettings(s);
  // The user is told only on failure, in the current language.
  if (!saved) ui_.ShowMessage(SettingsNotSavedText.Str(languageIndex_));
  return saved;
}

void ShutdownPage::CheckBoxUtilityFailUpsShutDelayClick() { UpsDelayBoxesFollow(); }
void ShutdownPage::CheckBoxBattVoltLowUpsShutDelayClick() { UpsDelayBoxesFollow(); }

void ShutdownPage::UpsDelayBoxesFollow() {
  // Reads the check boxes from the model, so it must run after their checked state is set.
  ui_[ctl::SEUtilityFailUpsShutDelay].enabled = ui_.Get(ctl::CheckBoxUtilityFailUpsShutDelay).checked;
  ui_[ctl::SEBattVoltLowUpsShutDelay].enabled = ui_.Get(ctl::CheckBoxBattVoltLowUpsShutDelay).checked;
}

void ShutdownPage::Button9Chosen(const std::string& path) {
  // An empty path means the dialog was cancelled; the edit keeps its previous program path.
  if (path.empty()) return;
  ui_[ctl::EditRunExProcedureAddr].caption = path;
}

ShutdownSettings ShutdownPage::FromControls() const {
  ShutdownSettings s;
  // Check boxes and the path are taken as they are; only the spin values go through SpinValue.
  s.CheckBoxShutdownEnable = ui_.Get(ctl::CheckBoxShutdownEnable).checked;
  s.CheckBoxSaveFile = ui_.Get(ctl::CheckBoxSaveFile).checked;
  s.CheckBoxRunExProcedure = ui_.Get(ctl::CheckBoxRunExProcedure).checked;
  s.CheckBoxShowSaveFile = ui_.Get(ctl::CheckBoxShowSaveFile).checked;
  s.EditRunExProcedureAddr = ui_.Get(ctl::EditRunExProcedureAddr).caption;
  s.SEUtilityFailShutDelay = SpinValue(ui_, ctl::SEUtilityFailShutDelay);
  s.CheckBoxUtilityFailUpsShutDelay = ui_.Get(ctl::CheckBoxUtilityFailUpsShutDelay).checked;
  s.SEUtilityFailUpsShutDelay = SpinValue(ui_, ctl::SEUtilityFailUpsShutDelay);
  s.SEBattVoltLowShutDelay = SpinValue(ui_, ctl::SEBattVoltLowShutDelay);
  s.CheckBoxBattVoltLowUpsShutDelay = ui_.Get(ctl::CheckBoxBattVoltLowUpsShutDelay).checked;
  s.SEBattVoltLowUpsShutDelay = SpinValue(ui_, ctl::SEBattVoltLowUpsShutDelay);
  s.SEMaxRunTime = SpinValue(ui_, ctl::SEMaxRunTime);
  return s;
}

void ShutdownPage::ToControls(const ShutdownSettings& s) {
  ui_[ctl::CheckBoxShutdownEnable].checked = s.CheckBoxShutdownEnable;
  ui_[ctl::CheckBoxSaveFile].checked = s.CheckBoxSaveFile;
  ui_[ctl::CheckBoxRunExProcedure].checked = s.CheckBoxRunExProcedure;
  ui_[ctl::CheckBoxShowSaveFile].checked = s.CheckBoxShowSaveFile;
  ui_[ctl::EditRunExProcedureAddr].caption = s.EditRunExProcedureAddr;
  ui_[ctl::SEUtilityFailShutDelay].position = s.SEUtilityFailShutDelay;
  ui_[ctl::CheckBoxUtilityFailUpsShutDelay].checked = s.CheckBoxUtilityFailUpsShutDelay;
  ui_[ctl::SEUtilityFailUpsShutDelay].position = s.SEUtilityFailUpsShutDelay;
  ui_[ctl::SEBattVoltLowShutDelay].position = s.SEBattVoltLowShutDelay;
  ui_[ctl::CheckBoxBattVoltLowUpsShutDelay].checked = s.CheckBoxBattVoltLowUpsShutDelay;
  ui_[ctl::SEBattVoltLowUpsShutDelay].position = s.SEBattVoltLowUpsShutDelay;
  ui_[ctl::SEMaxRunTime].position = s.SEMaxRunTime;
  // Runs last because the enabled state depends on the check boxes written just above.
  UpsDelayBoxesFollow();
}

ShutdownSwitches ShutdownPage::Switches() const {
  ShutdownSwitches sw;
  // Only these three boxes are read on every tick, so ticking them acts at once, while the delays
  // and the program settings wait for Set.
  sw.CheckBoxShutdownEnable = ui_.Get(ctl::CheckBoxShutdownEnable).checked;
  sw.CheckBoxUtilityFailUpsShutDelay = ui_.Get(ctl::CheckBoxUtilityFailUpsShutDelay).checked;
  sw.CheckBoxBattVoltLowUpsShutDelay = ui_.Get(ctl::CheckBoxBattVoltLowUpsShutDelay).checked;
  return sw;
}

}  // namespace vixa
