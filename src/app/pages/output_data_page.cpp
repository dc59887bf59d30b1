// TabSheet5. Output measurements and their chart.
#include "app/pages/measure_pages.h"
#include "app/pages/pages.h"

namespace vixa::app {

void BuildOutputDataPage(PageContext& ctx) { BuildMeasurePage(ctx, MeasureSection::Output); }

}  // namespace vixa::app
