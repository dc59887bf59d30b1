// Controls of the help and about pages. Label69 (the contact line) shows on both.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Help.
VIXA_CONTROL(Label35);
VIXA_CONTROL(Memo1);
VIXA_CONTROL(Label69);
// About.
VIXA_CONTROL(ImageCoInf);
VIXA_CONTROL(Label71);
VIXA_CONTROL(Label49);
VIXA_CONTROL(Label11);
VIXA_CONTROL(Label12);

inline constexpr ControlDecl kHelpAboutPagesControls[] = {
    {Label35}, {Memo1},   {Label69}, {ImageCoInf},
    {Label71}, {Label49}, {Label11}, {Label12},
};

}  // namespace vixa::ctl
