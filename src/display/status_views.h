// The whole-unit status page: StringGridVixa, 23 status words shown as texts in three column
// pairs (labels in columns 0, 2, 4, values in columns 1, 3, 5).
#pragma once

#include "display/module_views.h"
#include "link/app_state.h"

namespace vixa {

inline constexpr int kUnitStsGridCols = 6;
inline constexpr int kUnitStsGridRows = 8;
// Widths of the label columns 0, 2 and 4: 110, 100 and 130 pixels, in characters of 8 pixels.
inline constexpr int kUnitStsLabelWidths[3] = {14, 13, 17};

// Text slot of a status value: 1, 2 and 3 select their own slot, every other value slot 0.
int StsTextIndex(int value);

// Page text-init step: the grid's size, colours, labels and label column widths.
void UnitStsGridStrInit(AppState& s);
// The 23 value cells from StatusImage.
void UnitStsGridFlash(AppState& s);
// Redraw of the status pages after an acquisition cycle: the module status grid first, then the
// whole-unit status grid.
void StsFlash(AppState& s, ModuleViews& modules);

}  // namespace vixa
