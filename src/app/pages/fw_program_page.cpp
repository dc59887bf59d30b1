// TabSheet20. Firmware programming and logo upload.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildFwProgramPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
