// Controls of the module page: its two tabs (unit status, module data), their grids and the
// module choice and ID setting of the data tab.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(PageControlMod);
VIXA_CONTROL(TabSheetModSts);
VIXA_CONTROL(TabSheetModData);
VIXA_CONTROL(StringGridModule);
VIXA_CONTROL(StringGridModData);
VIXA_CONTROL(ComboBoxModIDSet);
VIXA_CONTROL(EditModIDSet);
VIXA_CONTROL(ButtonModIDSet);
VIXA_CONTROL(LabelModIDSet);
VIXA_CONTROL(LabelModIDShown);

inline constexpr ControlDecl kModulePagesControls[] = {
    {PageControlMod},
    {TabSheetModSts},
    {TabSheetModData},
    {StringGridModule},
    {StringGridModData},
    {ComboBoxModIDSet},
    {EditModIDSet},
    {ButtonModIDSet},
    {LabelModIDSet},
    {LabelModIDShown},
};

}  // namespace vixa::ctl
