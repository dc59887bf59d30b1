/*
 * Decides and applies the access-code panels of the settings and service pages. Each AccessPanel
 * maps to four control names (panel, label, edit, button) through NamesOf. The constructor raises
 * every panel and TextInit captions them. Each OK handler goes through TryPanel, which reads and
 * clears the entry, checks it with AccessCodeOpens, and hides the panel when the code is accepted.
 * Open reports a panel as open exactly when its panel control is hidden in the model.
 */
#include "shell/settings_access.h"

#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "texts/access_texts.h"
#include "texts/branding.h"
#include "texts/settings_page_texts.h"
#include "texts/settings_texts.h"

namespace vixa {

namespace {

struct PanelNames {
  const char* panel;
  const char* label;
  const char* edit;
  const char* button;
};

// Any value not matched above, UserService included, falls through to the Panelpassword2 names.
PanelNames NamesOf(AccessPanel panel) {
  if (panel == AccessPanel::RatedSettings)
    return {ctl::PanelPassword, ctl::LabelPassword, ctl::EditPassword, ctl::ButtonPassword};
  if (panel == AccessPanel::RemoteControl)
    return {ctl::PanelCtrlCmd, ctl::LabelCtrlCmd, ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK};
  if (panel == AccessPanel::Calibration)
    return {ctl::PanelModVoltAdj, ctl::LabelModVoltAdjPwd, ctl::EditModVoltAdjPwd,
            ctl::ButtonModVoltAdjPwdOK};
  if (panel == AccessPanel::SCodeTriggers)
    return {ctl::PanelSCodePWD, ctl::LabelSCodePWD, ctl::EditSCodePWD, ctl::ButtonSCodeOK};
  return {ctl::Panelpassword2, ctl::Labelpassword2, ctl::Editpassword2, ctl::Buttonpasswod2};
}

// The five panels, covered together at construction and captioned together in TextInit.
constexpr AccessPanel kPanels[] = {AccessPanel::RatedSettings, AccessPanel::UserService,
                                   AccessPanel::RemoteControl, AccessPanel::Calibration,
                                   AccessPanel::SCodeTriggers};

// The panels that take the user password in every variant (no page code of their own).
bool TakesUserPassword(AccessPanel panel) {
  return panel == AccessPanel::UserService || panel == AccessPanel::SCodeTriggers;
}

}  // namespace

// The service password is checked before the page code, so it opens fixed-code panels too. Example
// with fixedCodes true: RatedSettings takes the page code or the service password but not the user
// password, while UserService still takes the user or the service password.
bool AccessCodeOpens(AccessPanel panel, std::string_view entry, bool fixedCodes,
                     std::string_view userPassword, std::string_view servicePassword,
                     std::string_view pageCode) {
  if (entry.empty()) return false;
  if (entry == servicePassword) return true;
  if (!TakesUserPassword(panel) && fixedCodes) return entry == pageCode;
  return entry == userPassword;
}

bool AccessCodeOpens(AccessPanel panel, std::string_view entry, bool fixedCodes,
                     const PasswordStore& passwords, const AppSettings& settings,
                     CodedPage coded) {
  // Same rule as above, but the check goes through matching calls because stored passwords may be
  // hashes and cannot be compared as text. Accepts covers both the user and the service password.
  if (entry.empty()) return false;
  if (!TakesUserPassword(panel) && fixedCodes)
    return settings.ServicePasswordMatches(entry) || settings.PageAccessCodeMatches(coded, entry);
  return passwords.Accepts(entry);
}

SettingsAccess::SettingsAccess(UiModel& ui, const PasswordStore& passwords,
                               const AppSettings& settings, const int& customerIndex,
                               const int& languageIndex)
    : ui_(ui),
      passwords_(passwords),
      settings_(settings),
      customerIndex_(customerIndex),
      languageIndex_(languageIndex) {
  // Every service page is covered from the start of the program.
  for (AccessPanel panel : kPanels) ui_[NamesOf(panel).panel].visible = true;
}

void SettingsAccess::TextInit() {
  const int lang = languageIndex_;
  for (const ControlText& t : SettingsPageTexts) ui_[t.control].caption = t.text.Str(lang);
  // The system-code sub-pages are named by their rows' captions.
  for (const char* page : {ctl::TabSheetSysCode1, ctl::TabSheetSysCode4})
    if (const LocalText* caption = FindSettingRowCaption(page)) ui_[page].caption = caption->Str(lang);
  for (AccessPanel panel : kPanels) {
    const PanelNames n = NamesOf(panel);
    ui_[n.label].caption = AccessCodeCaption.Str(lang);
    ui_[n.button].caption = AccessCodeButton.Str(lang);
  }
}

void SettingsAccess::ButtonPasswordClick() { TryPanel(AccessPanel::RatedSettings); }

void SettingsAccess::Buttonpasswod2Click() { TryPanel(AccessPanel::UserService); }

void SettingsAccess::ButtonCtrlCmdOKClick() { TryPanel(AccessPanel::RemoteControl); }

void SettingsAccess::ButtonModVoltAdjPwdOKClick() { TryPanel(AccessPanel::Calibration); }

void SettingsAccess::ButtonSCodeOKClick() { TryPanel(AccessPanel::SCodeTriggers); }

bool SettingsAccess::Open(AccessPanel panel) const {
  return !ui_.Get(NamesOf(panel).panel).visible;
}

void SettingsAccess::TryPanel(AccessPanel panel) {
  const PanelNames n = NamesOf(panel);
  // A disabled button takes no code (the calibration panel of the variant that keeps it shut).
  if (!ui_.Get(n.panel).visible || !ui_.Get(n.button).enabled) return;
  // The entry is copied before the caption is cleared below, because clearing empties the model's
  // text.
  const std::string entry = ui_.Get(n.edit).caption;
  const bool fixedCodes = UsesFixedAccessCodes(customerIndex_);
  // Only RemoteControl and Calibration have their own coded page; every other panel maps to
  // RatedSettings. For UserService and SCodeTriggers the value is never used, because
  // TakesUserPassword skips the page-code branch.
  const CodedPage coded = panel == AccessPanel::RemoteControl ? CodedPage::RemoteControl
                          : panel == AccessPanel::Calibration ? CodedPage::Calibration
                                                               : CodedPage::RatedSettings;
  // Taken or not, the code leaves the entry: a wrong one is cleared for the next try and said so.
  ui_[n.edit].caption.clear();
  if (!AccessCodeOpens(panel, entry, fixedCodes, passwords_, settings_, coded)) {
    ui_.ShowMessage(AccessCodeWrong.Str(languageIndex_));
    return;
  }
  // Hiding the panel is what opens the page, and Open reads this same flag.
  ui_[n.panel].visible = false;
}

}  // namespace vixa
