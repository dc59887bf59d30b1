// TabSheet2. Bypass measurements and their chart.
#include "app/pages/measure_pages.h"
#include "app/pages/pages.h"

namespace vixa::app {

void BuildBypassDataPage(PageContext& ctx) { BuildMeasurePage(ctx, MeasureSection::Bypass); }

}  // namespace vixa::app
