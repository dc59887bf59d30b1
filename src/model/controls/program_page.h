// Controls of the firmware programming page.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(ComboBoxProgram);  // programming port

inline constexpr ControlDecl kProgramPageControls[] = {
    {ComboBoxProgram, kPageNotBuilt},
};

}  // namespace vixa::ctl
