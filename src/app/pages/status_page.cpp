// The whole-unit status grid: 23 status words in three label/value column pairs.
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/status_grid_look.h"
#include "app/pages/status_pages.h"
#include "model/controls/status_controls.h"

namespace vixa::app {

void BuildStatusGridView(PageContext& ctx) {
  auto* grid = new QTableWidget(ctx.page);
  grid->setObjectName(QString::fromLatin1(ctl::StringGridVixa));
  SetUpStatusGrid(*grid, StatusGridDelegate::Mode::LeftText, 0, {.column = true});
  ctx.layout->addWidget(grid, 1);
  ctx.binder.Bind(ctl::StringGridVixa, grid);
}

}  // namespace vixa::app
