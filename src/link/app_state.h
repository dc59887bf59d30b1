// The program-wide state records shared by the link and the pages: register images, link and
// scheduler state, UPS type, module lists, language and branding, and the presentation model.
// Everything runs on the UI thread, so none of it needs locking.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/block_list.h"
#include "link/codec.h"
#include "link/images.h"
#include "model/controls/main_window.h"
#include "model/ui_model.h"

namespace vixa {

class SerialPort;
class LinkHooks;

struct Images {
  DataImageT DataImage;
  StatusImageT StatusImage;
  ModuleDataImageT ModuleDataImage;
  SettingImageT SettingImage;
  SettingImageT SettingEditImage;
  StatusLowImageT PrevStatus;
};

struct LinkState {
  bool LinkOk = false;
  int LinkLostTicks = 60;
  bool BaudLocked = true;
  int BaudSearchIndex = 0;
  int BaudValue = 0;
  int WaitReload = 80;
  int SlaveAddress = 1;
  int PortRate = 9600;  // rate the port is set to (initial 9600)
};

// Program-wide busy state values.
enum CommStates : std::uint8_t {
  kCommIdle = 0,
  kCommAcqData = 1,
  kCommAcqStatus = 2,
  kCommHislog = 3,
  kCommWriteList = 4,
  kCommSettingRead = 5,
  kCommCtrlCmd = 6,
  kCommSCode = 7,
  kCommAcqModuleData = 11,
  kCommAcqModuleStatus = 12,
};

inline bool IsPollingState(int s) {
  return s == kCommIdle || s == kCommAcqData || s == kCommAcqStatus || s == kCommAcqModuleData ||
         s == kCommAcqModuleStatus;
}

struct SchedulerState {
  int WaitTicks = 0;
  bool PortBusy = false;
  int IdleTicks = 0;
  int LabelTicks = 0;
  std::uint8_t CommState = kCommIdle;
  bool SettingReadRequest = true;

  std::uint8_t HislogActive = 0;
  int HislogNext = 0;
  int HislogTotal = 0;
  int HislogFailCount = 0;

  std::uint8_t SCodeActive = 0;
  int SCodeNext = 0;
  int SCodeTotal = 0;

  std::uint8_t CtrlCmdState = 0;
  std::uint16_t CtrlCmdRegister = 0;
  std::uint16_t CtrlCmdValue = 0;

  std::uint8_t WriteListState = 0;
  vixa::WriteList WriteList;  // index/count/retry are WriteListIndex/Count/WriteRetry

  std::uint8_t SettingReadState = 0;
  BlockList SettingBlocks;  // index/count/retry are SettingBlockIndex/Count/SettingRetry

  std::uint8_t AcqState = 0;
  BlockList DataBlocks;
  BlockList StatusBlocks;
  BlockList ModuleBlocks;
};

struct ModuleState {
  std::uint32_t ModuleMask = 0;
  std::uint32_t PrevModuleMask = 0;
  std::vector<int> PresentModuleIDs;
  int ModuleCount = 0;
  int PolledModuleID = 0;
};

struct AppState {
  UiModel ui{ctl::kMainWindow};
  Images img;
  LinkState link;
  SchedulerState sch;
  ModuleState mod;

  int UpsType = 1;
  bool AutoDetectPending = false;
  // Number of module status rows that apply to UpsType (recounted at connect).
  int ModuleFlagRowCount = 0;

  int LanguageIndex = 0;
  int CustomerIndex = 4;
  int TitleIndex = 1;

  // Timers that handlers start and stop; the front end runs each one while its flag is set.
  bool Timer1Enabled = true;
  bool TimerGetComPortEnabled = true;

  SerialPort* ComPort1 = nullptr;  // the monitoring port; owned by the front end
  LinkHooks* hooks = nullptr;
  // Lists the system's serial ports (the front end supplies the platform's enumeration).
  std::function<std::vector<std::string>()> enumPorts;
  // Current local date and time as the status bar shows it.
  std::function<std::string()> nowText;

  // The framing chosen in ComboBoxProto, read afresh for each frame.
  Framing CurrentFraming() const {
    return ui.Get("ComboBoxProto").itemIndex == 1 ? Framing::Rtu : Framing::Ascii;
  }
  bool PortOpen() const;
};

}  // namespace vixa
