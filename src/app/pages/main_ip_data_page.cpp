// TabSheet3. Mains input measurements and their chart.
#include "app/pages/measure_pages.h"
#include "app/pages/pages.h"

namespace vixa::app {

void BuildMainIpDataPage(PageContext& ctx) { BuildMeasurePage(ctx, MeasureSection::Mains); }

}  // namespace vixa::app
