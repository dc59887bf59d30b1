// Controls of the remote control page: the command and clearing buttons, the module command
// group and the transfer-to-bypass label.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// The macro makes each name a char array holding its own text, so SpeedButtonMuteOn is
// "SpeedButtonMuteOn" and cannot drift from the layout name it is looked up by.
VIXA_CONTROL(SpeedButtonMuteOn);
VIXA_CONTROL(SpeedButtonTxByp);
VIXA_CONTROL(SpeedButtonBattTest);
VIXA_CONTROL(SpeedButtonBattMaint);
VIXA_CONTROL(SpeedButtonManualBoost);
VIXA_CONTROL(SpeedButtonStopTest);
VIXA_CONTROL(SpeedButtonManualFloat);
VIXA_CONTROL(SpeedButtonFaultClr);
VIXA_CONTROL(SpeedButtonHisClr);
VIXA_CONTROL(SpeedButtonBattClr);
VIXA_CONTROL(SpeedButtonDustProofNetTimeClr);
VIXA_CONTROL(SpeedButtonBypFanTimeClr);
VIXA_CONTROL(SpeedButtonAllClr);
// Only two caption labels are declared on this page, LabelTxByp and LabelMuteOn; the other buttons
// have no label entry here.
VIXA_CONTROL(LabelTxByp);
VIXA_CONTROL(LabelMuteOn);
// Access-code panel covering the page.
VIXA_CONTROL(PanelCtrlCmd);
VIXA_CONTROL(LabelCtrlCmd);
VIXA_CONTROL(EditCtrlCmd);
VIXA_CONTROL(ButtonCtrlCmdOK);
// Module command group.
VIXA_CONTROL(GroupBoxModOnOff);
VIXA_CONTROL(ComboBoxModID);
VIXA_CONTROL(ComboBoxModAction);
VIXA_CONTROL(ButtonModOnOffDone);

// All 23 entries carry kPageNotBuilt, so HasWidget() is false for each and no widget is expected
// for any of them. Once the page is built, drop that reason from each entry whose widget exists,
// or the entry keeps reporting that it has none.
inline constexpr ControlDecl kControlPageControls[] = {
    {SpeedButtonMuteOn, kPageNotBuilt},
    {SpeedButtonTxByp, kPageNotBuilt},
    {SpeedButtonBattTest, kPageNotBuilt},
    {SpeedButtonBattMaint, kPageNotBuilt},
    {SpeedButtonManualBoost, kPageNotBuilt},
    {SpeedButtonStopTest, kPageNotBuilt},
    {SpeedButtonManualFloat, kPageNotBuilt},
    {SpeedButtonFaultClr, kPageNotBuilt},
    {SpeedButtonHisClr, kPageNotBuilt},
    {SpeedButtonBattClr, kPageNotBuilt},
    {SpeedButtonDustProofNetTimeClr, kPageNotBuilt},
    {SpeedButtonBypFanTimeClr, kPageNotBuilt},
    {SpeedButtonAllClr, kPageNotBuilt},
    {LabelTxByp, kPageNotBuilt},
    {LabelMuteOn, kPageNotBuilt},
    {PanelCtrlCmd, kPageNotBuilt},
    {LabelCtrlCmd, kPageNotBuilt},
    {EditCtrlCmd, kPageNotBuilt},
    {ButtonCtrlCmdOK, kPageNotBuilt},
    {GroupBoxModOnOff, kPageNotBuilt},
    {ComboBoxModID, kPageNotBuilt},
    {ComboBoxModAction, kPageNotBuilt},
    {ButtonModOnOffDone, kPageNotBuilt},
};

}  // namespace vixa::ctl
