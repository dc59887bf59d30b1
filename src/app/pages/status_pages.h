// Contents of the whole-unit status page (TabSheet6) and the unit status page (TabSheet7): the
// status grid, and the module status and module data grids with the module choice.
#pragma once

#include "app/pages/page_context.h"

namespace vixa::app {

// StringGridVixa.
void BuildStatusGridView(PageContext& ctx);
// PageControlMod with TabSheetModSts (StringGridModule) and TabSheetModData (ComboBoxModIDSet,
// ButtonModIDSet, EditModIDSet, StringGridModData).
void BuildModuleViews(PageContext& ctx);

}  // namespace vixa::app
