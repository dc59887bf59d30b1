// TabSheet19. About: title, version and maker information.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildAboutPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
