// The status pages as text for the headless monitor: the whole-unit status grid, the module
// status grid with its alarms, the module data grid and the module choices.
#pragma once

#include <ostream>

#include "link/app_state.h"

namespace vixa::cli {

// Written right after the report's "[CabStatus]" heading: the whole-unit status grid, then the
// "[UnitStatus]" sections.
void WriteStatusReport(const AppState& s, std::ostream& out);

}  // namespace vixa::cli
