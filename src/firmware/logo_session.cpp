/*
 * Runs a logo upload for the update sheet: ButtonUpLogoClick validates the file and builds the
 * image, then each TimerUpgradeTimer tick waits out the start delay, moves the monitoring line to
 * port2_ once, and steps the LogoTransfer until its step falls to 0, when Finish restores
 * monitoring.
 */
#include "firmware/logo_session.h"

#include "model/controls/comm_bar_controls.h"
#include "texts/hint_texts.h"
#include "texts/program_texts.h"

namespace vixa {

// Swapping hands out the queued messages and leaves the queue empty.
std::vector<std::string> LogoSession::TakeMessages() {
  std::vector<std::string> out;
  out.swap(messages_);
  return out;
}

LogoClickEnd LogoSession::ButtonUpLogoClick(const std::string& path) {
  AppState& s = link_.App();
  const int lang = s.LanguageIndex;
  // A second click while an upload runs is refused silently, without a message.
  if (timerOn_) return LogoClickEnd::Busy;
  if (!s.PortOpen()) {
    Say(LogoMessages[kLogoNotConnected].Str(lang));
    return LogoClickEnd::NotConnected;
  }
  if (path.empty()) {
    Say(LogoMessages[kLogoNoFile].Str(lang));
    return LogoClickEnd::NoFile;
  }
  const LogoFile file = ReadLogoFile(path);
  if (file.end == LogoFileEnd::TooLarge) {
    Say(LogoMessages[kLogoTooLarge].Str(lang));
    return LogoClickEnd::TooLarge;
  }
  if (file.end != LogoFileEnd::Ok) {
    Say(std::string(kLogoFileError));
    return LogoClickEnd::FileError;
  }
  image_ = file.image;
  imageBytes_ = image_.size();
  // The UPS is asked to get ready through the scheduler, like any control command.
  link_.StartCtrlCmd(kPrepareRegister, 1);
  s.ui[ctl::ButtonConnect].enabled = false;
  timerOn_ = true;
  // 20 ticks of 50 ms give the UPS about a second to act on the preparation command before the
  // port is taken.
  startDelay_ = kStartDelayTicks;
  portSwitch_ = true;
  handOverFailed_ = false;
  result_ = LogoEnd::Running;
  return LogoClickEnd::Started;
}

void LogoSession::TimerUpgradeTimer() {
  if (!timerOn_) return;
  AppState& s = link_.App();
  if (startDelay_ > 0) {
    --startDelay_;
    return;
  }
  if (portSwitch_) {
    s.Timer1Enabled = false;
    // Saved so port2_ opens on the same line and Finish can reopen ComPort1 with the same
    // settings.
    portName_ = link_.Conn().Settings().portName;
    portRate_ = link_.Conn().PortRate();
    if (s.ComPort1) s.ComPort1->Close();
    if (!port2_.Open(portName_, portRate_)) {
      // Reported once; the upload ends and monitoring resumes.
      Say(HintText[kHintPortUnavailable].Str(s.LanguageIndex));
      handOverFailed_ = true;
      result_ = LogoEnd::Running;
      Finish();
      return;
    }
    portSwitch_ = false;
    transfer_.Begin(image_);
    return;
  }
  transfer_.Tick();
  // A nonzero step means the transfer is still going; 0 comes from LogoTransfer::Finish once its
  // end is set.
  if (transfer_.LogoStep() != 0) return;
  result_ = transfer_.End();
  const int lang = s.LanguageIndex;
  switch (result_) {
    case LogoEnd::Done: Say(LogoMessages[kLogoDone].Str(lang)); break;
    case LogoEnd::Unidentified: Say(LogoMessages[kLogoUnidentified].Str(lang)); break;
    case LogoEnd::HandshakeFailed: Say(LogoMessages[kLogoHandshakeFailed].Str(lang)); break;
    case LogoEnd::DataFailed: Say(LogoMessages[kLogoDataFailed].Str(lang)); break;
    case LogoEnd::EndFailed: Say(LogoMessages[kLogoEndFailed].Str(lang)); break;
    case LogoEnd::Running: break;
  }
  Finish();
}

void LogoSession::Finish() {
  AppState& s = link_.App();
  timerOn_ = false;
  port2_.Close();
  s.ui[ctl::ButtonConnect].enabled = true;
  // ComPort1 is reopened only if it exists and is still closed, using the saved name and rate.
  if (s.ComPort1 && !s.ComPort1->IsOpen() && !s.ComPort1->Open(portName_, portRate_))
    Say(HintText[kHintPortUnavailable].Str(s.LanguageIndex));
  s.Timer1Enabled = true;
}

}  // namespace vixa
