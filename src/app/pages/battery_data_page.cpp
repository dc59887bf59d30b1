// TabSheet4. Battery measurements and their chart.
#include "app/pages/measure_pages.h"
#include "app/pages/pages.h"

namespace vixa::app {

void BuildBatteryDataPage(PageContext& ctx) { BuildMeasurePage(ctx, MeasureSection::Battery); }

}  // namespace vixa::app
