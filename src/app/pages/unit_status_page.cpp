// TabSheet7. Module status and module data.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildUnitStatusPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
