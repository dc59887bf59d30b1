// TabSheet4. Battery measurements and their chart.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildBatteryDataPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
