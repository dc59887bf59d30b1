// TabSheet9. Rated settings.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildRateSettingPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
