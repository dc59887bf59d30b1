/*
 * These functions decide which buttons are enabled from the busy state, the link flag, the UPS
 * type, three image registers and the module count. SetEnabled writes a control only when its
 * enabled flag differs, so repeated refreshes leave unchanged controls alone. ControlStateInputsOf
 * gathers the inputs that ControlStateRefresh reads into one struct. ControlStateRefresh sets the
 * record buttons by type and current activity, then the operation, clear, cabinet and unit
 * calibration groups, then module selection.
 */
#include "link/control_state.h"

#include <initializer_list>
#include <string_view>

#include "link/app_state.h"
#include "link/comm_state.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"

namespace vixa {

void SetEnabled(UiModel& ui, std::string_view name, bool on) {
  // When Find returns null the control is written, so a control not yet present gets its flag.
  const Control* c = ui.Find(name);
  if (c && c->enabled == on) return;
  ui[name].enabled = on;
}

ControlStateInputs ControlStateInputsOf(const AppState& s, int st, bool settingReadRequest) {
  ControlStateInputs in;
  in.st = st;
  in.settingReadRequest = settingReadRequest;
  in.linkOk = s.link.LinkOk;
  in.upsType = s.UpsType;
  in.status81 = s.img.StatusImage[81];
  in.data71 = s.img.DataImage[71];
  in.setting329 = s.img.SettingImage[329];
  in.moduleCount = s.mod.ModuleCount;
  return in;
}

void ControlStateRefresh(AppState& s, int st, bool settingReadRequest) {
  // P holds for idle and the four polling states. Any other state means a record, write, settings
  // or command activity holds the port.
  const bool P = IsPollingState(st);
  const bool L = s.link.LinkOk;
  const int type = s.UpsType;
  // Record buttons: downloads while the link is up and no other activity holds the port.
  if (type == 8) {
    SetEnabled(s.ui, ctl::ButtonDownload, false);
    SetEnabled(s.ui, ctl::ButtonSave, false);
    SetEnabled(s.ui, ctl::ButtonSCodeDownload, false);
    SetEnabled(s.ui, ctl::ButtonSCodeSave, false);
  } else if (type >= 5 && type <= 7) {
    SetEnabled(s.ui, ctl::ButtonSCodeSave, false);
    SetEnabled(s.ui, ctl::ButtonSCodeDownload, false);
    SetEnabled(s.ui, ctl::ButtonSave, true);
    SetEnabled(s.ui, ctl::ButtonDownload, L && (P || st == kCommHislog));
  } else {
    SetEnabled(s.ui, ctl::ButtonSCodeSave, true);
    SetEnabled(s.ui, ctl::ButtonSave, true);
    // For the other types, a running download disables only the other download button. For
    // example, kCommSCode keeps SCode download enabled and disables history download.
    if (L && (P || st == kCommHislog || st == kCommSCode)) {
      SetEnabled(s.ui, ctl::ButtonSCodeDownload, st != kCommHislog);
      SetEnabled(s.ui, ctl::ButtonDownload, st != kCommSCode);
    } else {
      SetEnabled(s.ui, ctl::ButtonSCodeDownload, false);
      SetEnabled(s.ui, ctl::ButtonDownload, false);
    }
  }
  // Operation, clear, cabinet calibration and unit calibration buttons.
  static const char* const kOperationButtons[] = {
      ctl::ButtonSCodeTriggerSend, ctl::ButtonSCodeDefault,     ctl::ButtonRateRd,
      ctl::ButtonRateSettingSend,  ctl::ButtonSeverRd,          ctl::ButtonSaveSet,
      ctl::ButtonSeverSend,        ctl::ButtonDryContactSet,    ctl::ButtonBattSetSend,
      ctl::ButtonCfgCodeSet,       ctl::SpeedButtonMuteOn,      ctl::SpeedButtonTxByp,
      ctl::SpeedButtonBattTest,    ctl::SpeedButtonBattMaint,   ctl::SpeedButtonManualBoost,
      ctl::SpeedButtonStopTest,    ctl::SpeedButtonManualFloat, ctl::ButtonModOnOffDone,
      ctl::ButtonOutTranfAuxV1,    ctl::ButtonOutTranfAuxV2,    ctl::ButtonInTranfOrigV1,
      ctl::ButtonInTranfOrigV2};
  static const char* const kClearButtons[] = {
      ctl::SpeedButtonFaultClr,      ctl::SpeedButtonHisClr,
      ctl::SpeedButtonBattClr,       ctl::SpeedButtonDustProofNetTimeClr,
      ctl::SpeedButtonBypFanTimeClr, ctl::SpeedButtonAllClr};
  static const char* const kCabinetButtons[] = {ctl::ButtonCabVoltAdj,  ctl::ButtonCabOpVoltB,
                                                ctl::ButtonCabOpVoltC,  ctl::ButtonCabBypVoltA,
                                                ctl::ButtonCabBypVoltB, ctl::ButtonCabBypVoltC};
  static const char* const kUnitButtons[] = {
      ctl::ButtonModVoltAdj, ctl::Button1,         ctl::Button2,      ctl::Button3,
      ctl::Button4,          ctl::Button5,         ctl::Button6,      ctl::Button7,
      ctl::Button8,          ctl::ButtonAdjIpA,    ctl::ButtonAdjIpB, ctl::ButtonAdjIpC,
      ctl::ButtonAdjBattPos, ctl::ButtonAdjBattNeg};
  if (P && L) {
    for (const char* b : kOperationButtons) SetEnabled(s.ui, b, true);
    // The clear buttons are enabled only for types below 8.
    for (const char* b : kClearButtons) SetEnabled(s.ui, b, type < 8);
    // While a settings read is requested, the cabinet and unit buttons keep whatever state they
    // had.
    if (!settingReadRequest) {
      // Cabinet calibration needs a type up to 2 and a nonzero status register 81.
      const bool cabinet = type <= 2 && s.img.StatusImage[81] != 0;
      for (const char* b : kCabinetButtons) SetEnabled(s.ui, b, cabinet);
      // These are the low four bits of data register 71. Zero disables every unit button whatever
      // the type.
      const unsigned bits = s.img.DataImage[71] & 0x0F;
      // Enables exactly the listed unit buttons and disables every other entry of kUnitButtons.
      auto enableOnly = [&](std::initializer_list<const char*> on) {
        for (const char* b : kUnitButtons) {
          bool enable = false;
          for (const char* o : on) enable = enable || std::string_view(o) == b;
          SetEnabled(s.ui, b, enable);
        }
      };
      // Bit 1 of setting 329 picks the set for type 6: clear gives the type 7 set, set gives the
      // type 5 set.
      const bool bit329 = (s.img.SettingImage[329] & 0x02) != 0;
      if (bits == 0 || type == 8) {
        enableOnly({});
      } else if (type == 7 || (type == 6 && !bit329)) {
        enableOnly({ctl::ButtonModVoltAdj, ctl::Button3, ctl::Button6, ctl::ButtonAdjIpA,
                    ctl::ButtonAdjBattPos});
      } else if (type == 5 || (type == 6 && bit329)) {
        enableOnly({ctl::ButtonModVoltAdj, ctl::Button3, ctl::Button4, ctl::Button5, ctl::Button6,
                    ctl::ButtonAdjIpA, ctl::ButtonAdjIpB, ctl::ButtonAdjIpC,
                    ctl::ButtonAdjBattPos});
      } else if (type == 1 || type == 2 || type == 4) {
        enableOnly({ctl::ButtonModVoltAdj, ctl::Button1, ctl::Button2, ctl::Button3, ctl::Button4,
                    ctl::Button5, ctl::Button6, ctl::Button7, ctl::Button8});
      } else {  // 0, 3: by the calibration permission bits of register 71
        // Each bit enables one group. For example, bits 0x5 enable the voltage group and the three
        // AdjIp buttons. ButtonAdjBattNeg is enabled only in this branch.
        const bool b0 = bits & 0x1, b1 = bits & 0x2, b2 = bits & 0x4, b3 = bits & 0x8;
        for (const char* b : {ctl::ButtonModVoltAdj, ctl::Button1, ctl::Button2, ctl::Button6,
                              ctl::Button7, ctl::Button8}) {
          SetEnabled(s.ui, b, b0);
        }
        for (const char* b : {ctl::Button3, ctl::Button4, ctl::Button5}) SetEnabled(s.ui, b, b1);
        for (const char* b : {ctl::ButtonAdjIpA, ctl::ButtonAdjIpB, ctl::ButtonAdjIpC})
          SetEnabled(s.ui, b, b2);
        for (const char* b : {ctl::ButtonAdjBattPos, ctl::ButtonAdjBattNeg})
          SetEnabled(s.ui, b, b3);
      }
    }
  } else {
    // Without polling and a link, all four groups are disabled whatever settingReadRequest is.
    for (const char* b : kOperationButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kClearButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kCabinetButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kUnitButtons) SetEnabled(s.ui, b, false);
  }
  // Module selection.
  SetEnabled(s.ui, ctl::ButtonModIDSet,
             P && L && s.mod.ModuleCount >= 1 && s.mod.ModuleCount <= 30);
}

}  // namespace vixa
