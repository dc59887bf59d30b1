// Controls of the detection and calibration page: the cabinet and unit calibration buttons.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Cabinet.
VIXA_CONTROL(ButtonCabVoltAdj);
VIXA_CONTROL(ButtonCabOpVoltB);
VIXA_CONTROL(ButtonCabOpVoltC);
VIXA_CONTROL(ButtonCabBypVoltA);
VIXA_CONTROL(ButtonCabBypVoltB);
VIXA_CONTROL(ButtonCabBypVoltC);
// Unit.
VIXA_CONTROL(ButtonModVoltAdj);
// Button1 to Button8 follow ButtonModVoltAdj, the same order as the unit buttons of
// calibration_controls.h.
VIXA_CONTROL(Button1);
VIXA_CONTROL(Button2);
VIXA_CONTROL(Button3);
VIXA_CONTROL(Button4);
VIXA_CONTROL(Button5);
VIXA_CONTROL(Button6);
VIXA_CONTROL(Button7);
VIXA_CONTROL(Button8);
VIXA_CONTROL(ButtonAdjIpA);
VIXA_CONTROL(ButtonAdjIpB);
VIXA_CONTROL(ButtonAdjIpC);
VIXA_CONTROL(ButtonAdjBattPos);
VIXA_CONTROL(ButtonAdjBattNeg);

// Every entry gives kPageNotBuilt as its second field, unlike calibration_controls.h, which gives
// names alone. All twenty names also appear there, so a ControlNames built from both lists throws
// std::logic_error at the first repeated name, such as ButtonCabVoltAdj.
inline constexpr ControlDecl kCalibrationPageControls[] = {
    {ButtonCabVoltAdj, kPageNotBuilt},  {ButtonCabOpVoltB, kPageNotBuilt},
    {ButtonCabOpVoltC, kPageNotBuilt},  {ButtonCabBypVoltA, kPageNotBuilt},
    {ButtonCabBypVoltB, kPageNotBuilt}, {ButtonCabBypVoltC, kPageNotBuilt},
    {ButtonModVoltAdj, kPageNotBuilt},  {Button1, kPageNotBuilt},
    {Button2, kPageNotBuilt},           {Button3, kPageNotBuilt},
    {Button4, kPageNotBuilt},           {Button5, kPageNotBuilt},
    {Button6, kPageNotBuilt},           {Button7, kPageNotBuilt},
    {Button8, kPageNotBuilt},           {ButtonAdjIpA, kPageNotBuilt},
    {ButtonAdjIpB, kPageNotBuilt},      {ButtonAdjIpC, kPageNotBuilt},
    {ButtonAdjBattPos, kPageNotBuilt},  {ButtonAdjBattNeg, kPageNotBuilt},
};

}  // namespace vixa::ctl
