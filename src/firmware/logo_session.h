// The logo upload as the update sheet runs it: the preparation command through the polling
// scheduler, the hand-over of the monitoring line to the second port (Timer1 stopped, ComPort1
// closed), the block transfer one step per TimerUpgrade tick, and the way back (ComPort2 closed,
// ComPort1 reopened, Timer1 running again).
//
// A failed hand-over ends the upload once, with the port message, and monitoring resumes.
#pragma once

#include <string>
#include <vector>

#include "firmware/logo_upload.h"
#include "link/monitor_link.h"
#include "platform/serial_port.h"

namespace vixa {

enum class LogoClickEnd { Started, NotConnected, NoFile, FileError, TooLarge, Busy };

class LogoSession {
 public:
  static constexpr int kStartDelayTicks = 20;
  static constexpr std::uint16_t kPrepareRegister = 357;

  // `comPort2` is the second port component (closed while no upload runs).
  LogoSession(MonitorLink& link, SerialPort& comPort2) : link_(link), port2_(comPort2) {}

  // ButtonUpLogoClick with the path of EditChoseLogo.
  LogoClickEnd ButtonUpLogoClick(const std::string& path);
  // One 50 ms tick of TimerUpgrade.
  void TimerUpgradeTimer();

  bool TimerUpgradeOn() const { return timerOn_; }
  bool ButtonUpLogoEnabled() const { return !timerOn_; }
  int Progress() const { return timerOn_ ? transfer_.Progress() : 0; }
  // How the last upload ended (Running while one runs or none has).
  LogoEnd Result() const { return result_; }
  bool HandOverFailed() const { return handOverFailed_; }
  std::size_t ImageBytes() const { return imageBytes_; }
  std::vector<std::string> TakeMessages();

 private:
  void Finish();
  void Say(const std::string& text) { messages_.push_back(text); }

  MonitorLink& link_;
  SerialPort& port2_;
  LogoTransfer transfer_{port2_};
  std::vector<std::uint8_t> image_;
  std::size_t imageBytes_ = 0;
  bool timerOn_ = false;
  int startDelay_ = 0;
  bool portSwitch_ = false;
  bool handOverFailed_ = false;
  std::string portName_;
  int portRate_ = 9600;
  LogoEnd result_ = LogoEnd::Running;
  std::vector<std::string> messages_;
};

}  // namespace vixa
