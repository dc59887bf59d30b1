// The 50 ms polling tick (Timer1Timer) and its timing state. One tick does at most one step of one
// transaction: the sub-machines share it in a fixed priority order (history download,
// maintenance-code download, control command, write list, settings read, cyclic acquisition).
#pragma once

#include <cstdint>

#include "link/comm_state.h"

namespace vixa {

class MonitorLink;

class Scheduler {
 public:
  explicit Scheduler(MonitorLink& link) : l_(link) {}

  void Timer1Timer();

  std::uint8_t CommState() const { return commState_; }
  void SetCommState(std::uint8_t st) { commState_ = st; }
  // Pages ask for the settings to be read again once the scheduler is idle.
  bool SettingReadRequest() const { return settingReadRequest_; }
  void RequestSettingsRead() { settingReadRequest_ = true; }

  int WaitTicks() const { return waitTicks_; }
  bool PortBusy() const { return portBusy_; }
  int IdleTicks() const { return idleTicks_; }
  int LabelTicks() const { return labelTicks_; }
  // A caption just set by a click holds for the next 150 ticks against the periodic refresh.
  void RestartLabelTicks() { labelTicks_ = 1; }
  // A request went out: leave the port alone for `ticks` ticks, or until the reply is complete.
  void AwaitReply(int ticks) { waitTicks_ = ticks; }
  // RTU: characters arrived; the frame ends after a short silence.
  void RtuCharsArrived(int baud) { waitTicks_ = baud <= 0 ? 2 : (560 + baud - 1) / baud; }
  // ASCII: the frame's LF arrived; the reply can be read at the next tick.
  void AsciiFrameEnded() { waitTicks_ = 0; }

  // Back to idle with a settings read requested and the label refresh restarted.
  void ResetPollingState();
  // The state a program start gives.
  void StartReset();

 private:
  void CountWait();
  void StartCycleIfDue();
  void RefreshBypassLabel();
  void RunPortWork();

  MonitorLink& l_;
  int waitTicks_ = 0;
  bool portBusy_ = false;
  int idleTicks_ = 0;
  int labelTicks_ = 0;
  std::uint8_t commState_ = kCommIdle;
  bool settingReadRequest_ = true;
};

}  // namespace vixa
