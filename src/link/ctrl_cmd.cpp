#include "link/ctrl_cmd.h"

#include "link/monitor_link.h"
#include "link/transactions.h"

namespace vixa {

void CtrlCmdMachine::Start(std::uint16_t reg, std::uint16_t value) {
  ctrlCmdRegister_ = reg;
  ctrlCmdValue_ = value;
  ctrlCmdState_ = 1;
}

void CtrlCmdMachine::Step() {
  const Wire wire = l_.CurrentWire();
  if (ctrlCmdState_ == 1) {
    PurgePort(wire);
    TxOneCtrlCmd(wire, ctrlCmdRegister_, ctrlCmdValue_);
    l_.Sched().AwaitReply(l_.Conn().WaitReload());
    ctrlCmdState_ = 2;
    return;
  }
  // The reply is only noted: the command is never repeated, and the window reports nothing.
  lastEchoed_ = CtrlCmdRx(wire) == RxStatus::Accepted;
  ++completed_;
  PurgePort(wire);
  ctrlCmdState_ = 0;
  l_.Sched().SetCommState(kCommIdle);
  l_.ControlStateRefresh(kCommIdle);
}

}  // namespace vixa
