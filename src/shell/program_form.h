// The programming page of the main window on the presentation model: the programming sheet
// (TabSheet22) with its dialogue on the programming link Comm1, the logo update sheet
// (TabSheetUpgrade) on the second port ComPort2, and the password panel over both.
//
// The front end runs the timers while their switches say so: TimerProgram (1 s) while
// TimerProgramOn(), TimerProgCnt (1 s) always, TimerUpgrade (50 ms) while TimerUpgradeOn(), and
// calls PumpComm1() often (or when Comm1 says a notification is queued) so that received data
// reaches the dialogue on the UI thread. Every handler ends with Refresh(), which writes the
// page state into the model.
#pragma once

#include <memory>
#include <string>

#include "firmware/logo_session.h"
#include "firmware/tcomm.h"
#include "shell/program_page.h"

namespace vixa {

class MainForm;

class ProgramForm {
 public:
  // `comPort2` is the logo upload's second port (owned by the caller).
  ProgramForm(MainForm& form, AppSettings& settings, const PasswordStore& passwords,
              SerialPort& comPort2);
  ~ProgramForm();

  // Captions, lists and the Program Config choices (ProgramTextInit).
  void TextInit();

  // ---- user events ----
  void ButtonBrowseDone(const std::string& path);  // the open dialog's OK
  void ButtonProgramClick();
  void ButtonProgramResetClick();
  void ButtonProgramPwdOKClick();
  void ComboBoxBaudChange();
  void ComboBoxEraseChange();
  void ComboBoxDspTypeChange();
  void ButtonChosLogoDone(const std::string& path);
  void ButtonUpLogoClick();

  // ---- timers and notifications ----
  void TimerProgramTimer();
  void TimerProgCntTimer();
  void TimerUpgradeTimer();
  // Delivers what Comm1 has queued; returns the number of notifications.
  std::size_t PumpComm1();

  bool TimerProgramOn() const { return page_.Prog().TimerProgramOn(); }
  bool TimerUpgradeOn() const { return logo_.TimerUpgradeOn(); }
  TComm& Comm1() { return comm1_; }
  DspProgrammer& Prog() { return page_.Prog(); }
  LogoSession& Logo() { return logo_; }

  // Writes the page state into the model and raises the pending message boxes.
  void Refresh();

  // PanelProgramPwd still covers the page: every user handler of both sheets does nothing.
  bool Covered() const { return page_.PanelProgramPwdVisible(); }

 private:
  MainForm& form_;
  TComm comm1_;
  ProgramPage page_;
  LogoSession logo_;
  bool wasRunning_ = false;
};

}  // namespace vixa
