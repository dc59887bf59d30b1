// The programming page (TabSheet20 with TabSheet22 and TabSheetUpgrade) as the window shows it:
// the password panel PanelProgramPwd over it, the "Program Config" choices kept in the settings
// file, and the programming dialogue itself (DspProgrammer). Toolkit-free.
#pragma once

#include <string>
#include <string_view>

#include "firmware/dsp_programmer.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa {

class ProgramPage {
 public:
  ProgramPage(ProgLink& link, AppSettings& settings, const PasswordStore& passwords, int language)
      : prog_(link, language), settings_(settings), passwords_(passwords) {}

  DspProgrammer& Prog() { return prog_; }
  const DspProgrammer& Prog() const { return prog_; }

  // ProgramTextInit: the panel can be unlocked except with the title variant 2; the combo boxes
  // from the settings file (defaults 115200, All Flash, F28035; stored indexes out of range give
  // the default); the update sheet only for the UPS types 0, 1 and 2.
  void ProgramTextInit(int titleIndex, int upsType);

  // ButtonProgramPwdOKClick: the user password or the universal service password hides the
  // panel for the rest of the run; anything else changes nothing.
  void ButtonProgramPwdOKClick(std::string_view entry);

  void ComboBoxBaudChange(int item);
  void ComboBoxEraseChange(int item);
  void ComboBoxDspTypeChange(int item);

  bool PanelProgramPwdVisible() const { return panelVisible_; }
  bool PanelProgramPwdEnabled() const { return panelEnabled_; }
  bool ComboBoxEraseEnabled() const { return prog_.dspType == 0; }
  bool UpgradeSheetVisible() const { return upgradeVisible_; }

 private:
  DspProgrammer prog_;
  AppSettings& settings_;
  const PasswordStore& passwords_;
  bool panelVisible_ = true;
  bool panelEnabled_ = true;
  bool upgradeVisible_ = false;
};

}  // namespace vixa
