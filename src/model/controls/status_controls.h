// Controls of the whole-unit status page.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(StringGridVixa);

inline constexpr ControlDecl kStatusPagesControls[] = {
    {StringGridVixa},
};

}  // namespace vixa::ctl
