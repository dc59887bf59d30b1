// TabSheet2. Bypass measurements and their chart.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildBypassDataPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
