// TabSheet7. Module status and module data.
#include <QVBoxLayout>

#include "app/pages/pages.h"
#include "app/pages/status_pages.h"

namespace vixa::app {

void BuildUnitStatusPage(PageContext& ctx) { BuildModuleViews(ctx); }

}  // namespace vixa::app
