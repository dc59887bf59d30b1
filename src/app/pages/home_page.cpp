// TabSheet1. Home page: running state, power-flow diagram and overall data.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildHomePage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
