// The access-code panels of the two settings pages: PanelPassword (EditPassword, ButtonPassword)
// covers the rated-settings page TabSheet9, Panelpassword2 (Editpassword2, Buttonpasswod2)
// covers the user-service page TabSheet8. Each covers its page from the start; a code it takes
// hides it for the rest of the run, and the page's settings become reachable.
//
// Codes taken (exact, case-sensitive, never an empty entry):
//   - the universal service password ([Passwords] ServicePassword), on both panels;
//   - on the user-service panel, the user password;
//   - on the rated-settings panel, the user password, except in the variant with fixed access
//     codes (UsesFixedAccessCodes), where the page's own code ([Passwords] RatedPageCode) is
//     taken instead;
//   - on the remote control panel (PanelCtrlCmd), as on the rated-settings panel, with
//     [Passwords] RemoteControlPageCode as the page's own code;
//   - on the calibration panel (PanelModVoltAdj), as on the rated-settings panel, with
//     [Passwords] CalibrationPageCode as the page's own code. In the title variant whose
//     calibration page cannot be opened, that panel's entry and button are disabled and it
//     takes nothing.
// A wrong code leaves the panel up, clears the entry for the next try and says the code was
// wrong. A code taken is cleared from the entry too, so that no access code stays in the model.
// While a panel is up, the handlers of the page behind it do nothing.
#pragma once

#include <string_view>

#include "model/ui_model.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa {

// Which panel's rule applies.
// SCodeTriggers: PanelSCodePWD over the maintenance-code trigger page, which takes the user
// password or the universal service password, as the user-service panel does.
enum class AccessPanel { RatedSettings, UserService, RemoteControl, Calibration, SCodeTriggers };

// Whether `entry` opens the panel. `fixedCodes` is UsesFixedAccessCodes(CustomerIndex),
// `pageCode` the page's own code of that variant.
bool AccessCodeOpens(AccessPanel panel, std::string_view entry, bool fixedCodes,
                     std::string_view userPassword, std::string_view servicePassword,
                     std::string_view pageCode);
// The same with the passwords of the settings file, which may be kept as hashes: `coded` names
// the page code that applies in the variant with fixed codes.
bool AccessCodeOpens(AccessPanel panel, std::string_view entry, bool fixedCodes,
                     const PasswordStore& passwords, const AppSettings& settings,
                     CodedPage coded);

class SettingsAccess {
 public:
  // `customerIndex` and `languageIndex` are read whenever they matter.
  SettingsAccess(UiModel& ui, const PasswordStore& passwords, const AppSettings& settings,
                 const int& customerIndex, const int& languageIndex);

  // Captions of the panels and the fixed texts of the settings pages in the current language.
  void TextInit();

  void ButtonPasswordClick();
  void Buttonpasswod2Click();
  // PanelCtrlCmd over the remote control page: the rated-settings panel's rules, with the
  // remote control page's own code in the fixed-code variant.
  void ButtonCtrlCmdOKClick();
  // PanelModVoltAdj over the calibration page.
  void ButtonModVoltAdjPwdOKClick();
  void ButtonSCodeOKClick();

  bool Open(AccessPanel panel) const;

 private:
  void TryPanel(AccessPanel panel);

  UiModel& ui_;
  const PasswordStore& passwords_;
  const AppSettings& settings_;
  const int& customerIndex_;
  const int& languageIndex_;
};

}  // namespace vixa
