// The monitoring link: serial connection, polling scheduler and live data acquisition.
//
// The link owns one small class per concern, each keeping its own state: the connection and baud
// search, the scheduler (the tick and its priority order), acquisition, the settings read and
// write list, the record downloads and the control command. Handlers never write to the port:
// they arm a sub-machine and set CommState. Time is counted in ticks, never by blocking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/acquisition.h"
#include "link/app_state.h"
#include "link/comm_bar.h"
#include "link/comm_state.h"
#include "link/connection.h"
#include "link/control_state.h"
#include "link/ctrl_cmd.h"
#include "link/record_machines.h"
#include "link/scheduler.h"
#include "link/settings_machines.h"
#include "platform/serial_port.h"

namespace vixa {

class MonitorLink {
 public:
  explicit MonitorLink(AppState& state) : s_(state) {}
  MonitorLink(const MonitorLink&) = delete;
  MonitorLink& operator=(const MonitorLink&) = delete;

  // ---- drive loop ----
  // Takes in what the monitoring port delivered and raises the received-characters and LF
  // notifications. A result with `failed` set tells the front end the device is gone, so it stops
  // watching the descriptor until the port is reopened.
  PortEvents PumpComPort1();
  // One tick as every front end runs it: the port's notifications first, then Timer1.
  PortEvents PumpAndTick();
  void Timer1Timer() { scheduler_.Timer1Timer(); }

  // ---- communication bar and serial connection ----
  void InitControls() { bar_.InitControls(); }
  void EnumComPorts(const char* comboName) { bar_.EnumComPorts(comboName); }
  void TimerGetComPortTimer() { bar_.TimerGetComPortTimer(); }
  void StsBarDeal() { bar_.StsBarDeal(); }
  void StsConnectDeal() { bar_.StsConnectDeal(); }
  void ButtonConnectClick() { connection_.ButtonConnectClick(); }
  void Disconnect() { connection_.Disconnect(); }
  bool Connected() const { return connection_.Connected(); }
  bool AutoDetectPending() const { return connection_.AutoDetectPending(); }
  // The state a program start gives to the connection and every sub-machine.
  void StartReset();

  // ---- polling ----
  void ControlStateRefresh(int state);
  // Every sub-machine idle, CommState 0, LabelTicks 0, SettingReadRequest set, images cleared,
  // acquisition lists prepared.
  void ResetPollingState();
  // Pages that show the settings ask for them to be read again.
  void RequestSettingsRead() { scheduler_.RequestSettingsRead(); }

  // Activities armed by the pages' handlers (only while the port is open).
  bool StartHislogDownload() { return records_.StartHislogDownload(); }
  void CancelHislogDownload() { records_.CancelHislogDownload(); }
  bool StartSCodeDownload() { return records_.StartSCodeDownload(); }
  void CancelSCodeDownload() { records_.CancelSCodeDownload(); }
  bool StartCtrlCmd(std::uint16_t reg, std::uint16_t value);
  // Fills the write list (at most 180 entries) and arms it.
  bool StartWriteList(const std::vector<WriteEntry>& entries);
  // ButtonSeverRdClick: settings re-display without a read.
  void ButtonSeverRdClick();

  // ---- a line that goes away ----
  // The port hung up or failed (`what` says how): every exchange ends at once. A download keeps
  // the rows it has (RecordEnd::LinkLost), a write batch is completed with its echoed writes as
  // "echoed, read back lost" and handed to WriteBatchEnded, a settings read is asked for again,
  // LinkOk falls. Polling goes on trying, so a line that comes back is used again.
  void LineLost(const std::string& what);
  // The port reported a hang-up or an error while being pumped: the step of the tick that
  // follows takes what had arrived, then the line is lost (called by the tick).
  void LineLostIfPending();
  // Line failures since the program started (each counted once until characters arrive again),
  // and what the last one was.
  int LineFailures() const { return lineFailures_; }
  // The last line failure still holds: nothing has arrived since.
  bool LineDown() const { return lineDown_; }
  const std::string& LineFailure() const { return lineFailure_; }
  // A front end gives up waiting for a write batch (its time-out): the batch is completed with
  // its echoed writes not verified and handed to WriteBatchEnded. False when none was running.
  bool AbandonWriteBatch();

  // ---- live data acquisition ----
  void StartAcqCycle() { acquisition_.StartAcqCycle(); }
  void StartModuleAcq() { acquisition_.StartModuleAcq(); }
  bool ModuleStsFlashInit() { return acquisition_.ModuleStsFlashInit(); }
  void SelectModule(int moduleId) { acquisition_.SelectModule(moduleId); }

  // ---- the parts, for the parts and for inspection ----
  AppState& App() { return s_; }
  const AppState& App() const { return s_; }
  // The link's own counts of its replies, cycles and losses since the connection was made.
  const LinkDiagnostics& Diagnostics() const { return s_.diag; }
  Connection& Conn() { return connection_; }
  const Connection& Conn() const { return connection_; }
  Scheduler& Sched() { return scheduler_; }
  const Scheduler& Sched() const { return scheduler_; }
  Acquisition& Acq() { return acquisition_; }
  const Acquisition& Acq() const { return acquisition_; }
  SettingRead& SettingsRead() { return settingRead_; }
  const SettingRead& SettingsRead() const { return settingRead_; }
  WriteListMachine& WriteLists() { return writeList_; }
  const WriteListMachine& WriteLists() const { return writeList_; }
  RecordDownloads& Records() { return records_; }
  const RecordDownloads& Records() const { return records_; }
  CtrlCmdMachine& CtrlCmd() { return ctrlCmd_; }
  const CtrlCmdMachine& CtrlCmd() const { return ctrlCmd_; }

  // Shared steps of the parts.
  Wire CurrentWire() const { return connection_.CurrentWire(); }
  void ClearImages();
  // The measurement, status and module pages redraw from the images.
  void RefreshDisplays();
  void ComPort1RxChar();
  void ComPort1RxFlag();

 private:
  AppState& s_;
  CommBar bar_{s_};
  Connection connection_{*this};
  Scheduler scheduler_{*this};
  Acquisition acquisition_{*this};
  SettingRead settingRead_{*this};
  WriteListMachine writeList_{*this};
  RecordDownloads records_{*this};
  CtrlCmdMachine ctrlCmd_{*this};
  // What the last button refresh saw: its inputs and the model's revision after it. The refresh
  // of each tick is skipped while neither has moved.
  ControlStateInputs refreshedInputs_;
  std::uint64_t refreshedRevision_ = 0;
  bool refreshed_ = false;
  bool lineDown_ = false;  // a line failure was counted and nothing has arrived since
  bool lineFailurePending_ = false;  // the port failed; the next tick's step comes first
  int lineFailures_ = 0;
  std::string lineFailure_;
};

}  // namespace vixa
