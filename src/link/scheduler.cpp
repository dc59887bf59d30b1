// The 50 ms polling tick, button enabling, and the activities that handlers arm.
#include <exception>

#include "texts/caption_texts.h"
#include "texts/link_texts.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "platform/serial_port.h"

namespace vixa {

void MonitorLink::Timer1Timer() {
  auto& sch = s_.sch;
  auto& link = s_.link;
  // 1. Wait.
  if (sch.WaitTicks > 0) {
    --sch.WaitTicks;
    sch.PortBusy = true;
  } else {
    sch.WaitTicks = 0;
    sch.PortBusy = false;
  }
  // 2. Link supervision: 61 ticks without a received character declare the link lost.
  if (link.LinkLostTicks >= 0) {
    --link.LinkLostTicks;
    if (link.LinkLostTicks < 0 && link.LinkOk) {
      link.LinkOk = false;
      s_.diag.CountLinkLoss();
      ClearImages();
      RefreshDisplays();
    }
  }
  // 3. Cycle start.
  if (link.BaudLocked) {
    if (sch.SettingReadRequest) {
      if (sch.CommState == kCommIdle) {
        StartSettingsRead();
        sch.CommState = kCommSettingRead;
        sch.SettingReadRequest = false;
      } else if (sch.CommState == kCommWriteList || sch.CommState == kCommSettingRead) {
        sch.SettingReadRequest = false;
      }
    } else {
      ++sch.IdleTicks;
      if (sch.CommState == kCommIdle && sch.IdleTicks > 40) {
        sch.IdleTicks = 0;
        StartAcqCycle();
        sch.CommState = kCommAcqData;
        sch.AcqState = 1;
      }
    }
  } else if (sch.CommState != kCommAcqData) {
    StartAcqCycle();
    sch.CommState = kCommAcqData;
    sch.AcqState = 1;
  }
  // 4. Label refresh of the manual bypass command.
  if (++sch.LabelTicks > 150) {
    sch.LabelTicks = 0;
    const bool esc = s_.img.StatusImage[81] == 2;
    s_.ui["LabelTxByp"].caption =
        std::string(TwoStateText(TwoState::ManualBypass, s_.LanguageIndex, esc ? 1 : 0));
  }
  // 5. Port work: the first sub-machine that is not idle does one step.
  if (s_.PortOpen() && !sch.PortBusy) {
    try {
      if (sch.HislogActive != 0) {
        HislogStep();
      } else if (sch.SCodeActive != 0) {
        SCodeStep();
      } else if (sch.CtrlCmdState != 0) {
        CtrlCmdStep();
      } else if (sch.WriteListState != 0) {
        WriteListStep();
      } else if (sch.SettingReadState != 0) {
        SettingReadStep();
      } else if (sch.AcqState != 0) {
        AcqStep();
      }
    } catch (const std::exception&) {
      // A port error (device vanished, I/O error) ends this tick's port work; the state bytes
      // stay as they are and the next tick tries the same step again.
    }
  }
  // 6. Indicators and buttons, unless the UPS type is still being detected.
  if (!s_.AutoDetectPending) {
    StsBarDeal();
    StsConnectDeal();
    ControlStateRefresh(sch.CommState);
  }
}

void MonitorLink::StartSettingsRead() {
  s_.sch.SettingBlocks.Prepare({{301, 35, 0}, {361, 30, 0}, {421, 60, 0}});
  s_.sch.SettingReadState = 1;
}

void MonitorLink::ResetPollingState() {
  auto& sch = s_.sch;
  sch.HislogActive = 0;
  sch.SCodeActive = 0;
  sch.CtrlCmdState = 0;
  sch.WriteListState = 0;
  sch.SettingReadState = 0;
  sch.AcqState = 0;
  sch.CommState = kCommIdle;
  sch.LabelTicks = 0;
  sch.SettingReadRequest = true;
  ClearImages();
  StartAcqCycle();
}

bool MonitorLink::StartCtrlCmd(std::uint16_t reg, std::uint16_t value) {
  if (!s_.PortOpen()) return false;
  auto& sch = s_.sch;
  sch.CtrlCmdRegister = reg;
  sch.CtrlCmdValue = value;
  sch.CtrlCmdState = 1;
  sch.CommState = kCommCtrlCmd;
  ControlStateRefresh(sch.CommState);
  return true;
}

bool MonitorLink::StartWriteList(const std::vector<WriteEntry>& entries) {
  if (!s_.PortOpen()) return false;
  auto& sch = s_.sch;
  std::vector<WriteEntry> list(entries.begin(),
                               entries.size() > 180 ? entries.begin() + 180 : entries.end());
  sch.WriteList.Prepare(std::move(list));
  sch.WriteListState = 1;
  sch.CommState = kCommWriteList;
  ControlStateRefresh(sch.CommState);
  return true;
}

void MonitorLink::ButtonSeverRdClick() {
  if (!s_.PortOpen()) return;
  s_.sch.SettingBlocks.Reset();
  s_.sch.SettingReadState = 1;
  s_.sch.CommState = kCommSettingRead;
}

void MonitorLink::SelectModule(int moduleId) {
  s_.mod.PolledModuleID = moduleId;
  StartModuleAcq();
  s_.sch.AcqState = 5;
  s_.sch.CommState = kCommAcqModuleData;
}

void MonitorLink::ControlStateRefresh(int st) {
  const bool P = IsPollingState(st);
  const bool L = s_.link.LinkOk;
  const int type = s_.UpsType;
  // 1. Record buttons.
  if (type == 8) {
    SetEnabled("ButtonDownload", false);
    SetEnabled("ButtonSave", false);
    SetEnabled("ButtonSCodeDownload", false);
    SetEnabled("ButtonSCodeSave", false);
  } else if (type >= 5 && type <= 7) {
    SetEnabled("ButtonSCodeSave", false);
    SetEnabled("ButtonSCodeDownload", false);
    SetEnabled("ButtonSave", true);
    SetEnabled("ButtonDownload", L && (P || st == kCommHislog));
  } else {
    SetEnabled("ButtonSCodeSave", true);
    SetEnabled("ButtonSave", true);
    if (L && (P || st == kCommHislog || st == kCommSCode)) {
      SetEnabled("ButtonSCodeDownload", st != kCommHislog);
      SetEnabled("ButtonDownload", st != kCommSCode);
    } else {
      SetEnabled("ButtonSCodeDownload", false);
      SetEnabled("ButtonDownload", false);
    }
  }
  // 2./3. Operation buttons.
  static const char* const kOperationButtons[] = {
      "ButtonSCodeTriggerSend", "ButtonSCodeDefault",     "ButtonRateRd",
      "ButtonRateSettingSend",  "ButtonSeverRd",          "ButtonSaveSet",
      "ButtonSeverSend",        "ButtonDryContactSet",    "ButtonBattSetSend",
      "ButtonCfgCodeSet",       "SpeedButtonMuteOn",      "SpeedButtonTxByp",
      "SpeedButtonBattTest",    "SpeedButtonBattMaint",   "SpeedButtonManualBoost",
      "SpeedButtonStopTest",    "SpeedButtonManualFloat", "ButtonModOnOffDone",
      "ButtonOutTranfAuxV1",    "ButtonOutTranfAuxV2",    "ButtonInTranfOrigV1",
      "ButtonInTranfOrigV2"};
  static const char* const kClearButtons[] = {
      "SpeedButtonFaultClr",      "SpeedButtonHisClr",
      "SpeedButtonBattClr",       "SpeedButtonDustProofNetTimeClr",
      "SpeedButtonBypFanTimeClr", "SpeedButtonAllClr"};
  static const char* const kCabinetButtons[] = {"ButtonCabVoltAdj",  "ButtonCabOpVoltB",
                                                "ButtonCabOpVoltC",  "ButtonCabBypVoltA",
                                                "ButtonCabBypVoltB", "ButtonCabBypVoltC"};
  static const char* const kUnitButtons[] = {
      "ButtonModVoltAdj", "Button1",      "Button2",          "Button3",         "Button4",
      "Button5",          "Button6",      "Button7",          "Button8",         "ButtonAdjIpA",
      "ButtonAdjIpB",     "ButtonAdjIpC", "ButtonAdjBattPos", "ButtonAdjBattNeg"};
  if (P && L) {
    for (const char* b : kOperationButtons) SetEnabled(b, true);
    for (const char* b : kClearButtons) SetEnabled(b, type < 8);
    if (!s_.sch.SettingReadRequest) {
      const bool cabinet = type <= 2 && s_.img.StatusImage[81] != 0;
      for (const char* b : kCabinetButtons) SetEnabled(b, cabinet);
      const unsigned bits = s_.img.DataImage[71] & 0x0F;
      auto enableOnly = [&](std::initializer_list<const char*> on) {
        for (const char* b : kUnitButtons) {
          bool enable = false;
          for (const char* o : on) enable = enable || std::string_view(o) == b;
          SetEnabled(b, enable);
        }
      };
      const bool bit329 = (s_.img.SettingImage[329] & 0x02) != 0;
      if (bits == 0 || type == 8) {
        enableOnly({});
      } else if (type == 7 || (type == 6 && !bit329)) {
        enableOnly({"ButtonModVoltAdj", "Button3", "Button6", "ButtonAdjIpA", "ButtonAdjBattPos"});
      } else if (type == 5 || (type == 6 && bit329)) {
        enableOnly({"ButtonModVoltAdj", "Button3", "Button4", "Button5", "Button6", "ButtonAdjIpA",
                    "ButtonAdjIpB", "ButtonAdjIpC", "ButtonAdjBattPos"});
      } else if (type == 1 || type == 2 || type == 4) {
        enableOnly({"ButtonModVoltAdj", "Button1", "Button2", "Button3", "Button4", "Button5",
                    "Button6", "Button7", "Button8"});
      } else {  // 0, 3: by the calibration permission bits of register 71
        const bool b0 = bits & 0x1, b1 = bits & 0x2, b2 = bits & 0x4, b3 = bits & 0x8;
        for (const char* b :
             {"ButtonModVoltAdj", "Button1", "Button2", "Button6", "Button7", "Button8"}) {
          SetEnabled(b, b0);
        }
        for (const char* b : {"Button3", "Button4", "Button5"}) SetEnabled(b, b1);
        for (const char* b : {"ButtonAdjIpA", "ButtonAdjIpB", "ButtonAdjIpC"}) SetEnabled(b, b2);
        for (const char* b : {"ButtonAdjBattPos", "ButtonAdjBattNeg"}) SetEnabled(b, b3);
      }
    }
  } else {
    for (const char* b : kOperationButtons) SetEnabled(b, false);
    for (const char* b : kClearButtons) SetEnabled(b, false);
    for (const char* b : kCabinetButtons) SetEnabled(b, false);
    for (const char* b : kUnitButtons) SetEnabled(b, false);
  }
  // 4. Module selection.
  SetEnabled("ButtonModIDSet", P && L && s_.mod.ModuleCount >= 1 && s_.mod.ModuleCount <= 30);
}

}  // namespace vixa
