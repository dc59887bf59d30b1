// Controls of the home page: the summary labels of the bypass, mains, output and battery
// sections, and the hidden corner label that switches the language.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(LabelByA);
VIXA_CONTROL(LabelByB);
VIXA_CONTROL(LabelByC);
VIXA_CONTROL(LabelMainA);
VIXA_CONTROL(LabelMainB);
VIXA_CONTROL(LabelMainC);
VIXA_CONTROL(LabelOutA);
VIXA_CONTROL(LabelOutB);
VIXA_CONTROL(LabelOutC);
VIXA_CONTROL(LabelBattP);
VIXA_CONTROL(LabelBattN);
VIXA_CONTROL(Label100);  // invisible corner label

inline constexpr ControlDecl kHomePageControls[] = {
    {LabelByA},   {LabelByB},   {LabelByC},   {LabelMainA}, {LabelMainB}, {LabelMainC},
    {LabelOutA},  {LabelOutB},  {LabelOutC},  {LabelBattP}, {LabelBattN}, {Label100},
};

}  // namespace vixa::ctl
