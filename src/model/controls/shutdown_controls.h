// Controls of the PC shutdown sub-page of the user-service page (TabSheet25): the switches, the
// program to run before the PC is powered off, the delays of the two events with the UPS-off
// seconds, and its Set button. The page is scrolled by ScrollBox4.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(ScrollBox4);
VIXA_CONTROL(GroupBoxShutdownSet);
VIXA_CONTROL(GroupBox10);
VIXA_CONTROL(CheckBoxShutdownEnable);
VIXA_CONTROL(CheckBoxSaveFile);
VIXA_CONTROL(CheckBoxRunExProcedure);
VIXA_CONTROL(EditRunExProcedureAddr);
VIXA_CONTROL(Button9);  // chooses the program file
VIXA_CONTROL(CheckBoxShowSaveFile);
VIXA_CONTROL(LabelMaxRunTime);
VIXA_CONTROL(SEMaxRunTime);
VIXA_CONTROL(LabelUtilityFailShutDelay);
VIXA_CONTROL(SEUtilityFailShutDelay);
VIXA_CONTROL(CheckBoxUtilityFailUpsShutDelay);
VIXA_CONTROL(SEUtilityFailUpsShutDelay);
VIXA_CONTROL(LabelBattVoltLowShutDelay);
VIXA_CONTROL(SEBattVoltLowShutDelay);
VIXA_CONTROL(CheckBoxBattVoltLowUpsShutDelay);
VIXA_CONTROL(SEBattVoltLowUpsShutDelay);
VIXA_CONTROL(ButtonShutSet);

inline constexpr ControlDecl kShutdownPageControls[] = {
    {ScrollBox4},
    {GroupBoxShutdownSet},
    {GroupBox10},
    {CheckBoxShutdownEnable},
    {CheckBoxSaveFile},
    {CheckBoxRunExProcedure},
    {EditRunExProcedureAddr},
    {Button9},
    {CheckBoxShowSaveFile},
    {LabelMaxRunTime},
    {SEMaxRunTime},
    {LabelUtilityFailShutDelay},
    {SEUtilityFailShutDelay},
    {CheckBoxUtilityFailUpsShutDelay},
    {SEUtilityFailUpsShutDelay},
    {LabelBattVoltLowShutDelay},
    {SEBattVoltLowShutDelay},
    {CheckBoxBattVoltLowUpsShutDelay},
    {SEBattVoltLowUpsShutDelay},
    {ButtonShutSet},
};

}  // namespace vixa::ctl
