// The monitoring link: serial connection, polling scheduler and live data acquisition.
//
// One tick (Timer1Timer, every 50 ms) does at most one step of one transaction. Six sub-machines
// share the tick in a fixed priority order: history download, maintenance-code download, control
// command, write list, settings read, cyclic acquisition. Handlers never write to the port: they
// arm a sub-machine and set CommState. Time is counted in ticks, never by blocking.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/app_state.h"
#include "link/codec.h"
#include "platform/serial_port.h"

namespace vixa {

// Automatic baud search order and the reply wait (ticks) of each rate.
struct BaudRow {
  int rate;
  int comboItem;  // ComboBox1 item shown once found
};
inline constexpr BaudRow kBaudSearchTable[7] = {{9600, 3}, {14400, 4}, {4800, 2}, {19200, 5},
                                                {2400, 1}, {1200, 0},  {38400, 6}};
inline constexpr int kComboBaudRates[7] = {1200, 2400, 4800, 9600, 14400, 19200, 38400};
// Reply wait after a request: ceil(105920 / rate) ticks, or 80 while no rate is known.
int ReplyWaitTicks(int baud);

class MonitorLink {
 public:
  explicit MonitorLink(AppState& state) : s_(state) {}

  // Creates the communication bar's controls with their items and defaults, and the indicators.
  void InitControls();

  // ---- serial connection ----
  void ButtonConnectClick();
  void ComPort1RxChar();
  void ComPort1RxFlag();
  void TimerGetComPortTimer();
  void EnumComPorts(const char* comboName);
  void StsBarDeal();
  void StsConnectDeal();
  // Closes the port and restores the bar, as a disconnect does (also used by type detection).
  void Disconnect();
  void ClearImages();
  // The link's own counts of its replies, cycles and losses since the connection was made.
  const LinkDiagnostics& Diagnostics() const { return s_.diag; }

  // ---- drive loop ----
  // Takes in what the monitoring port delivered and raises the received-characters and LF
  // notifications. A result with `failed` set tells the front end the device is gone, so it stops
  // watching the descriptor until the port is reopened.
  PortEvents PumpComPort1();
  // One tick as every front end runs it: the port's notifications first, then Timer1.
  PortEvents PumpAndTick();

  // ---- polling scheduler ----
  void Timer1Timer();
  void ControlStateRefresh(int state);
  void StartSettingsRead();
  // Every sub-machine idle, CommState 0, LabelTicks 0, SettingReadRequest set, images cleared,
  // acquisition lists prepared.
  void ResetPollingState();

  // Activities armed by the pages' handlers (only while the port is open).
  bool StartHislogDownload();
  void CancelHislogDownload();
  bool StartSCodeDownload();
  void CancelSCodeDownload();
  bool StartCtrlCmd(std::uint16_t reg, std::uint16_t value);
  // Fills the write list (at most 180 entries) and arms it.
  bool StartWriteList(const std::vector<WriteEntry>& entries);
  // ButtonSeverRdClick: settings re-display without a read.
  void ButtonSeverRdClick();

  // ---- live data acquisition ----
  void StartAcqCycle();
  void StartModuleAcq();
  // Recomputes ModuleMask, PresentModuleIDs, ModuleCount and PolledModuleID from status
  // registers 119 and 120; returns whether the mask changed since the previous call.
  bool ModuleStsFlashInit();
  // Chooses the polled module and reads it at once.
  void SelectModule(int moduleId);

 private:
  // history and maintenance-code downloads share their request, start and cancel steps
  struct RecordDownload;
  RecordDownload HislogDownload();
  RecordDownload SCodeDownload();
  bool StartRecordDownload(const RecordDownload& d);
  void CancelRecordDownload(const RecordDownload& d);
  void RecordRequestStep(const RecordDownload& d, void (*request)(AppState&, int));

  // sub-machine steps; each returns after one port step
  void HislogStep();
  void SCodeStep();
  void CtrlCmdStep();
  void WriteListStep();
  void SettingReadStep();
  void AcqStep();
  void FinishWriteList();
  void FinishSettingsRead();
  void EndOfCycle();
  void AfterStatusPhase();
  void AfterModulePhase();

  // baud search
  void BaudSearchNext();
  void BaudLock();
  void ApplyRate(int rate);

  void RefreshDisplays();
  void SetEnabled(const char* name, bool on);

  AppState& s_;
};

}  // namespace vixa
