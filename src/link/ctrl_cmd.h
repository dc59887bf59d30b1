// The control command: one 0x68 write of one register. The reply is read and does not change
// what happens next; whether it was the UPS's echo is kept for the front ends that report it.
#pragma once

#include <cstdint>

namespace vixa {

class MonitorLink;

class CtrlCmdMachine {
 public:
  explicit CtrlCmdMachine(MonitorLink& link) : l_(link) {}

  void Start(std::uint16_t reg, std::uint16_t value);
  void Stop() { ctrlCmdState_ = 0; }
  // The line went away: a command already sent is completed as not echoed (the UPS may have
  // acted on it, so its front end still records it); one not yet sent is dropped.
  void LineLost() {
    if (ctrlCmdState_ == 2) {
      lastEchoed_ = false;
      ++completed_;
    }
    ctrlCmdState_ = 0;
  }
  void StartReset() {
    ctrlCmdState_ = 0;
    ctrlCmdRegister_ = 0;
    ctrlCmdValue_ = 0;
  }
  bool Active() const { return ctrlCmdState_ != 0; }
  void Step();

  std::uint8_t CtrlCmdState() const { return ctrlCmdState_; }
  std::uint16_t CtrlCmdRegister() const { return ctrlCmdRegister_; }
  std::uint16_t CtrlCmdValue() const { return ctrlCmdValue_; }
  // Commands whose reply step has run, and whether the last of them was echoed.
  int Completed() const { return completed_; }
  bool LastEchoed() const { return lastEchoed_; }

 private:
  MonitorLink& l_;
  std::uint8_t ctrlCmdState_ = 0;
  std::uint16_t ctrlCmdRegister_ = 0;
  std::uint16_t ctrlCmdValue_ = 0;
  int completed_ = 0;
  bool lastEchoed_ = false;
};

}  // namespace vixa
