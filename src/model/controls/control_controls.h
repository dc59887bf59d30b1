// Controls of the remote control page: the command buttons with their caption labels in the
// function-key and test-command groups, the module command group and the access-code panel.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Each name below becomes a char array holding its own text, so GroupBoxFuncKey holds
// "GroupBoxFuncKey" and can be passed wherever the layout name is expected.
VIXA_CONTROL(GroupBoxFuncKey);
VIXA_CONTROL(GroupBoxTestCmd);
// Every SpeedButton here has a caption label with the same suffix after Label, e.g.
// SpeedButtonTxByp and LabelTxByp. The labels below follow their own order, starting with TxByp
// before MuteOn, so pair them by name, not by position.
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
VIXA_CONTROL(LabelTxByp);
VIXA_CONTROL(LabelMuteOn);
VIXA_CONTROL(LabelFaultClr);
VIXA_CONTROL(LabelHisClr);
VIXA_CONTROL(LabelBattClr);
VIXA_CONTROL(LabelDustProofNetTimeClr);
VIXA_CONTROL(LabelBypFanTimeClr);
VIXA_CONTROL(LabelAllClr);
VIXA_CONTROL(LabelBattTest);
VIXA_CONTROL(LabelBattMaint);
VIXA_CONTROL(LabelManualBoost);
VIXA_CONTROL(LabelManualFloat);
VIXA_CONTROL(LabelStopTest);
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

// All 36 entries leave noWidget empty, so HasWidget() is true for each and the window test expects
// a widget of every one of these names. A new control needs both its VIXA_CONTROL line above and
// an entry here.
inline constexpr ControlDecl kControlPageControls[] = {
    {GroupBoxFuncKey},
    {GroupBoxTestCmd},
    {SpeedButtonMuteOn},
    {SpeedButtonTxByp},
    {SpeedButtonBattTest},
    {SpeedButtonBattMaint},
    {SpeedButtonManualBoost},
    {SpeedButtonStopTest},
    {SpeedButtonManualFloat},
    {SpeedButtonFaultClr},
    {SpeedButtonHisClr},
    {SpeedButtonBattClr},
    {SpeedButtonDustProofNetTimeClr},
    {SpeedButtonBypFanTimeClr},
    {SpeedButtonAllClr},
    {LabelTxByp},
    {LabelMuteOn},
    {LabelFaultClr},
    {LabelHisClr},
    {LabelBattClr},
    {LabelDustProofNetTimeClr},
    {LabelBypFanTimeClr},
    {LabelAllClr},
    {LabelBattTest},
    {LabelBattMaint},
    {LabelManualBoost},
    {LabelManualFloat},
    {LabelStopTest},
    {PanelCtrlCmd},
    {LabelCtrlCmd},
    {EditCtrlCmd},
    {ButtonCtrlCmdOK},
    {GroupBoxModOnOff},
    {ComboBoxModID},
    {ComboBoxModAction},
    {ButtonModOnOffDone},
};

}  // namespace vixa::ctl
