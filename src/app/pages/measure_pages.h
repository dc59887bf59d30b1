// The bypass, mains, output and battery measurement pages: a grid of the section's values over
// its ten-minute voltage chart; and the monitor version label of the whole-unit page.
#pragma once

#include "app/pages/page_context.h"

namespace vixa::app {

enum class MeasureSection { Bypass = 0, Mains = 1, Output = 2, Battery = 3 };

// Builds the page of one section into ctx.layout.
void BuildMeasurePage(PageContext& ctx, MeasureSection section);
// Adds the monitor version label LabelVIXAVer to the layout of a page.
void AddMonitorVersionLabel(PageContext& ctx);

}  // namespace vixa::app
