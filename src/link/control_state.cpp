#include "link/control_state.h"

#include <initializer_list>
#include <string_view>

#include "link/app_state.h"
#include "link/comm_state.h"

namespace vixa {

void SetEnabled(UiModel& ui, std::string_view name, bool on) {
  const Control* c = ui.Find(name);
  if (c && c->enabled == on) return;
  ui[name].enabled = on;
}

void ControlStateRefresh(AppState& s, int st, bool settingReadRequest) {
  const bool P = IsPollingState(st);
  const bool L = s.link.LinkOk;
  const int type = s.UpsType;
  // Record buttons: downloads while the link is up and no other activity holds the port.
  if (type == 8) {
    SetEnabled(s.ui, "ButtonDownload", false);
    SetEnabled(s.ui, "ButtonSave", false);
    SetEnabled(s.ui, "ButtonSCodeDownload", false);
    SetEnabled(s.ui, "ButtonSCodeSave", false);
  } else if (type >= 5 && type <= 7) {
    SetEnabled(s.ui, "ButtonSCodeSave", false);
    SetEnabled(s.ui, "ButtonSCodeDownload", false);
    SetEnabled(s.ui, "ButtonSave", true);
    SetEnabled(s.ui, "ButtonDownload", L && (P || st == kCommHislog));
  } else {
    SetEnabled(s.ui, "ButtonSCodeSave", true);
    SetEnabled(s.ui, "ButtonSave", true);
    if (L && (P || st == kCommHislog || st == kCommSCode)) {
      SetEnabled(s.ui, "ButtonSCodeDownload", st != kCommHislog);
      SetEnabled(s.ui, "ButtonDownload", st != kCommSCode);
    } else {
      SetEnabled(s.ui, "ButtonSCodeDownload", false);
      SetEnabled(s.ui, "ButtonDownload", false);
    }
  }
  // Operation, clear, cabinet calibration and unit calibration buttons.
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
    for (const char* b : kOperationButtons) SetEnabled(s.ui, b, true);
    for (const char* b : kClearButtons) SetEnabled(s.ui, b, type < 8);
    if (!settingReadRequest) {
      const bool cabinet = type <= 2 && s.img.StatusImage[81] != 0;
      for (const char* b : kCabinetButtons) SetEnabled(s.ui, b, cabinet);
      const unsigned bits = s.img.DataImage[71] & 0x0F;
      auto enableOnly = [&](std::initializer_list<const char*> on) {
        for (const char* b : kUnitButtons) {
          bool enable = false;
          for (const char* o : on) enable = enable || std::string_view(o) == b;
          SetEnabled(s.ui, b, enable);
        }
      };
      const bool bit329 = (s.img.SettingImage[329] & 0x02) != 0;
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
          SetEnabled(s.ui, b, b0);
        }
        for (const char* b : {"Button3", "Button4", "Button5"}) SetEnabled(s.ui, b, b1);
        for (const char* b : {"ButtonAdjIpA", "ButtonAdjIpB", "ButtonAdjIpC"}) SetEnabled(s.ui, b, b2);
        for (const char* b : {"ButtonAdjBattPos", "ButtonAdjBattNeg"}) SetEnabled(s.ui, b, b3);
      }
    }
  } else {
    for (const char* b : kOperationButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kClearButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kCabinetButtons) SetEnabled(s.ui, b, false);
    for (const char* b : kUnitButtons) SetEnabled(s.ui, b, false);
  }
  // Module selection.
  SetEnabled(s.ui, "ButtonModIDSet", P && L && s.mod.ModuleCount >= 1 && s.mod.ModuleCount <= 30);
}

}  // namespace vixa
