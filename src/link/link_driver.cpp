// The one drive loop of the monitoring link, shared by the window, the headless monitor, the tests
// and the benchmarks: take in what the port delivered, raise its notifications, run the tick.
// Also the steps the link's parts share.
#include "link/control_state.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "platform/serial_port.h"

namespace vixa {

PortEvents MonitorLink::PumpComPort1() {
  // With the port closed, no events are returned and no notification is raised.
  if (!s_.PortOpen()) return {};
  const PortEvents ev = s_.ComPort1->Pump();
  // Received characters clear lineDown_, so a failed line counts as back once any byte arrives.
  if (ev.received > 0) ComPort1RxChar();
  if (ev.lfSeen) ComPort1RxFlag();
  if (ev.failed) {
    // Nothing more will arrive: the reply awaited is taken as it stands at the next tick, and
    // the line is declared lost after that step.
    lineFailurePending_ = true;
    scheduler_.AwaitReply(0);
  }
  return ev;
}

void MonitorLink::LineLostIfPending() {
  if (!lineFailurePending_) return;
  lineFailurePending_ = false;
  LineLost("the port hung up or reported an error");
}

void MonitorLink::LineLost(const std::string& what) {
  // Cleared here as well, so a direct call is not followed by a second LineLost from the next
  // tick.
  lineFailurePending_ = false;
  // A failure is counted and described once; further losses before characters arrive keep the
  // first description.
  if (!lineDown_) {
    lineDown_ = true;
    ++lineFailures_;
    lineFailure_ = what;
  }
  records_.LineLost();
  // True only when a batch was running; its hook is called last, after every machine is idle and
  // the buttons are refreshed.
  const bool batchEnded = writeList_.EndBatchEarly(true);
  // An interrupted settings read is requested again, so it runs once the line is back.
  if (settingRead_.Active()) scheduler_.RequestSettingsRead();
  settingRead_.Stop();
  ctrlCmd_.LineLost();
  acquisition_.Stop();
  scheduler_.AwaitReply(0);
  scheduler_.SetCommState(kCommIdle);
  // Only the loss of a working link is counted in the diagnostics and clears the images and
  // displays; a repeated LineLost leaves them alone.
  if (s_.link.LinkOk) {
    s_.link.LinkOk = false;
    s_.diag.CountLinkLoss();
    ClearImages();
    RefreshDisplays();
  }
  ControlStateRefresh(kCommIdle);
  if (batchEnded && s_.hooks) s_.hooks->WriteBatchEnded(writeList_.LastBatch());
}

bool MonitorLink::AbandonWriteBatch() {
  // With no batch running, nothing is touched and false is returned.
  if (!writeList_.EndBatchEarly(false)) return false;
  settingRead_.Stop();
  scheduler_.SetCommState(kCommIdle);
  ControlStateRefresh(kCommIdle);
  if (s_.hooks) s_.hooks->WriteBatchEnded(writeList_.LastBatch());
  return true;
}

PortEvents MonitorLink::PumpAndTick() {
  const PortEvents ev = PumpComPort1();
  // The pump comes first, so the tick's step sees the bytes and any failure from this pump.
  Timer1Timer();
  return ev;
}

void MonitorLink::ComPort1RxChar() {
  lineDown_ = false;
  connection_.CharReceived();
  if (connection_.Settings().framing == Framing::Rtu) {
    // Only RTU framing reports arrivals to the scheduler, together with the baud value; ASCII
    // frames end on the LF notification instead.
    scheduler_.RtuCharsArrived(s_.link.BaudValue);
  }
}

void MonitorLink::ComPort1RxFlag() {
  if (connection_.Settings().framing == Framing::Ascii) scheduler_.AsciiFrameEnded();
}

void MonitorLink::StartReset() {
  lineDown_ = false;
  lineFailurePending_ = false;
  connection_.StartReset();
  scheduler_.StartReset();
  acquisition_.StartReset();
  settingRead_.StartReset();
  writeList_.StartReset();
  records_.StartReset();
  ctrlCmd_.StartReset();
}

void MonitorLink::ResetPollingState() {
  records_.Stop();
  ctrlCmd_.Stop();
  writeList_.Stop();
  settingRead_.Stop();
  acquisition_.Stop();
  scheduler_.ResetPollingState();
  ClearImages();
  // The new cycle starts only after the images are cleared.
  acquisition_.StartAcqCycle();
}

void MonitorLink::ControlStateRefresh(int state) {
  const ControlStateInputs in = ControlStateInputsOf(s_, state, scheduler_.SettingReadRequest());
  // refreshed_ forces the first refresh. The revision is taken after the refresh, so the refresh's
  // own changes to the model do not defeat the skip at the next tick.
  if (refreshed_ && in == refreshedInputs_ && s_.ui.Revision() == refreshedRevision_) return;
  vixa::ControlStateRefresh(s_, state, scheduler_.SettingReadRequest());
  refreshedInputs_ = in;
  refreshedRevision_ = s_.ui.Revision();
  refreshed_ = true;
}

bool MonitorLink::StartCtrlCmd(std::uint16_t reg, std::uint16_t value) {
  // Nothing is armed while the port is closed.
  if (!s_.PortOpen()) return false;
  ctrlCmd_.Start(reg, value);
  scheduler_.SetCommState(kCommCtrlCmd);
  ControlStateRefresh(scheduler_.CommState());
  return true;
}

bool MonitorLink::StartWriteList(const std::vector<WriteEntry>& entries) {
  if (!s_.PortOpen()) return false;
  writeList_.Start(entries);
  scheduler_.SetCommState(kCommWriteList);
  ControlStateRefresh(scheduler_.CommState());
  return true;
}

void MonitorLink::ButtonSeverRdClick() {
  if (!s_.PortOpen()) return;
  settingRead_.Restart();
  scheduler_.SetCommState(kCommSettingRead);
}

void MonitorLink::ClearImages() {
  // The values are marked stale, and every module list and mask is reset with the images.
  s_.link.ValuesStale = true;
  s_.img.DataImage.Clear();
  s_.img.StatusImage.Clear();
  s_.img.PrevStatus.Clear();
  s_.img.ModuleDataImage.Clear();
  s_.mod.PresentModuleIDs.clear();
  s_.mod.ModuleMask = 0;
  s_.mod.PrevModuleMask = 0;
  s_.mod.ModuleCount = 0;
  s_.mod.PolledModuleID = 0;
}

void MonitorLink::RefreshDisplays() {
  if (!s_.hooks) return;
  s_.hooks->DataFlash();
  s_.hooks->StsFlash();
  s_.hooks->ModDataFlash();
}

}  // namespace vixa
