// The 50 ms polling tick and the activities that handlers arm.
#include "link/scheduler.h"

#include <exception>
#include <string>

#include "link/monitor_link.h"
#include "platform/serial_port.h"
#include "model/controls/control_controls.h"
#include "texts/caption_texts.h"

namespace vixa {

void Scheduler::Timer1Timer() {
  CountWait();
  l_.Conn().SuperviseTick();
  StartCycleIfDue();
  RefreshBypassLabel();
  RunPortWork();
  l_.LineLostIfPending();
  // Indicators and buttons follow, unless the UPS type is still being detected.
  if (!l_.Conn().AutoDetectPending()) {
    l_.StsBarDeal();
    l_.StsConnectDeal();
    l_.ControlStateRefresh(commState_);
  }
}

// A reply being awaited keeps the port busy for this tick.
void Scheduler::CountWait() {
  if (waitTicks_ > 0) {
    --waitTicks_;
    portBusy_ = true;
  } else {
    waitTicks_ = 0;
    portBusy_ = false;
  }
}

// A requested settings read starts once the port is idle; otherwise, after 40 idle ticks, the next
// acquisition cycle. During the baud search acquisition runs without a pause.
void Scheduler::StartCycleIfDue() {
  if (l_.Conn().BaudLocked()) {
    if (settingReadRequest_) {
      if (commState_ == kCommIdle) {
        l_.SettingsRead().StartSettingsRead();
        commState_ = kCommSettingRead;
        settingReadRequest_ = false;
      } else if (commState_ == kCommWriteList || commState_ == kCommSettingRead) {
        settingReadRequest_ = false;
      }
    } else {
      ++idleTicks_;
      if (commState_ == kCommIdle && idleTicks_ > 40) {
        idleTicks_ = 0;
        l_.Acq().Begin();
      }
    }
  } else if (commState_ != kCommAcqData) {
    l_.Acq().Begin();
  }
}

// The manual bypass command's label follows status register 81 every 150 ticks.
void Scheduler::RefreshBypassLabel() {
  if (++labelTicks_ <= 150) return;
  labelTicks_ = 0;
  AppState& s = l_.App();
  const bool esc = s.img.StatusImage[81] == 2;
  s.ui[ctl::LabelTxByp].caption =
      std::string(TwoStateText(TwoState::ManualBypass, s.LanguageIndex, esc ? 1 : 0));
}

// The first sub-machine that is not idle does one port step, in priority order.
void Scheduler::RunPortWork() {
  if (!l_.App().PortOpen() || portBusy_) return;
  try {
    if (l_.Records().HislogBusy()) {
      l_.Records().HislogStep();
    } else if (l_.Records().SCodeBusy()) {
      l_.Records().SCodeStep();
    } else if (l_.CtrlCmd().Active()) {
      l_.CtrlCmd().Step();
    } else if (l_.WriteLists().Active()) {
      l_.WriteLists().Step();
    } else if (l_.SettingsRead().Active()) {
      l_.SettingsRead().Step();
    } else if (l_.Acq().Active()) {
      l_.Acq().Step();
    }
  } catch (const PortError& e) {
    // The device vanished, hung up or failed: every exchange ends at once.
    l_.LineLost(e.what());
  } catch (const std::exception&) {
    // Anything else ends this tick's port work; the next tick tries the same step again.
  }
}

void Scheduler::ResetPollingState() {
  commState_ = kCommIdle;
  labelTicks_ = 0;
  settingReadRequest_ = true;
}

void Scheduler::StartReset() {
  waitTicks_ = 0;
  portBusy_ = false;
  idleTicks_ = 0;
  labelTicks_ = 0;
  commState_ = kCommIdle;
  settingReadRequest_ = true;
}

}  // namespace vixa
