// TabSheet6. Whole-unit status.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildCabStatusPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
