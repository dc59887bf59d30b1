// TabSheet6. Whole-unit status.
#include <QVBoxLayout>

#include "app/pages/measure_pages.h"
#include "app/pages/pages.h"
#include "app/pages/status_pages.h"

namespace vixa::app {

// Fills the page with the status grid view first, then adds the monitor version label after it.
void BuildCabStatusPage(PageContext& ctx) {
  BuildStatusGridView(ctx);
  AddMonitorVersionLabel(ctx);
}

}  // namespace vixa::app
