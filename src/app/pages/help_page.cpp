// TabSheet18. Help: instructions for use.
#include <QVBoxLayout>

#include "app/pages/pages.h"

namespace vixa::app {

void BuildHelpPage(PageContext& ctx) {
  // No controls yet: the page shows its title only.
  ctx.layout->addStretch(1);
}

}  // namespace vixa::app
