// The status grids keep their title row and label column in view: after scrolling to the far
// corner, what is shown along the top edge is still row 0 and along the left edge column 0.
#include "app/pages/status_grid_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <string>

#include "app/binder.h"
#include "app/event_loop.h"
#include "model/controls/main_window_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/status_controls.h"

namespace vixa::app {
namespace {

// The cell shown at `point` (grid coordinates): whichever view is on top there, the grid's own
// or a view laid over it.
QModelIndex ShownAt(QTableWidget& grid, QPoint point) {
  QWidget* w = grid.childAt(point);
  for (QWidget* p = w; p != nullptr; p = p->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(p)) {
      return view->indexAt(view->viewport()->mapFrom(&grid, point));
    }
  }
  return {};
}

struct FrozenCase {
  const char* what;
  FrozenEdge edge;
};

TEST(FrozenEdgesTest, TitleRowAndLabelColumnStayInViewAfterScrolling) {
  const FrozenCase cases[] = {
      {"row and column", {.row = true, .column = true}},
      {"column only", {.column = true}},
      {"row only", {.row = true}},
  };
  for (const FrozenCase& c : cases) {
    SCOPED_TRACE(c.what);
    UiModel model{ctl::kMainWindow};
    Binder binder{model};
    QTableWidget grid;
    grid.setObjectName(QString::fromLatin1(ctl::StringGridModule));
    SetUpStatusGrid(grid, StatusGridDelegate::Mode::ModuleMarks, 64, c.edge);
    binder.Bind(ctl::StringGridModule, &grid);
    Control& g = model[ctl::StringGridModule];
    g.SetGridSize(31, 34);  // 30 modules, 33 flags
    for (int col = 1; col < 31; ++col) g.SetCell(col, 0, "U_" + std::to_string(col));
    for (int row = 1; row < 34; ++row) {
      g.SetCell(0, row, "Flag " + std::to_string(row));
      for (int col = 1; col < 31; ++col) g.SetCell(col, row, "V");
    }
    binder.Sync();
    grid.resize(320, 240);
    grid.show();
    // Laid out: the grid can scroll both ways.
    ASSERT_TRUE(testing::RunUntil(
        [&] {
          return grid.verticalScrollBar()->maximum() > 0 &&
                 grid.horizontalScrollBar()->maximum() > 0;
        },
        2000));

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);

    const QRect area = grid.viewport()->geometry();
    // Along the top edge, right of the labels, and along the left edge, below the titles.
    const QPoint top = area.topLeft() + QPoint(grid.columnWidth(0) + 20, 4);
    const QPoint left = area.topLeft() + QPoint(4, grid.rowHeight(0) + 20);
    // The column and row the grid itself has scrolled to there.
    const int scrolledColumn = grid.columnAt(grid.viewport()->mapFrom(&grid, top).x());
    const int scrolledRow = grid.rowAt(grid.viewport()->mapFrom(&grid, left).y());
    // A view laid over an edge catches up with the grid's offsets once it is laid out.
    testing::RunUntil(
        [&] {
          return (!c.edge.row || ShownAt(grid, top).column() == scrolledColumn) &&
                 (!c.edge.column || ShownAt(grid, left).row() == scrolledRow);
        },
        2000);
    const QModelIndex atTop = ShownAt(grid, top);
    const QModelIndex atLeft = ShownAt(grid, left);
    ASSERT_TRUE(atTop.isValid());
    ASSERT_TRUE(atLeft.isValid());
    ASSERT_GT(scrolledColumn, 0);
    ASSERT_GT(scrolledRow, 0);
    if (c.edge.row) {
      EXPECT_EQ(atTop.row(), 0);
      EXPECT_EQ(atTop.column(), scrolledColumn);  // the title of the column below it
      EXPECT_EQ(atTop.data().toString(), QStringLiteral("U_%1").arg(scrolledColumn));
    } else {
      EXPECT_GT(atTop.row(), 0);  // scrolled away, as asked
    }
    if (c.edge.column) {
      EXPECT_EQ(atLeft.column(), 0);
      EXPECT_EQ(atLeft.row(), scrolledRow);  // the label of the row beside it
      EXPECT_EQ(atLeft.data().toString(), QStringLiteral("Flag %1").arg(scrolledRow));
    } else {
      EXPECT_GT(atLeft.column(), 0);
    }
    // The corner shows the corner cell once both edges are kept.
    const QModelIndex corner = ShownAt(grid, area.topLeft() + QPoint(4, 4));
    ASSERT_TRUE(corner.isValid());
    EXPECT_EQ(corner.row() == 0 && corner.column() == 0, c.edge.row && c.edge.column);
  }
}

TEST(FrozenEdgesTest, KeptEdgesFollowTheGridsSizeAndWidths) {
  UiModel model{ctl::kMainWindow};
  Binder binder{model};
  QTableWidget grid;
  grid.setObjectName(QString::fromLatin1(ctl::StringGridVixa));
  SetUpStatusGrid(grid, StatusGridDelegate::Mode::LeftText, 0, {.column = true});
  binder.Bind(ctl::StringGridVixa, &grid);
  model[ctl::StringGridVixa].SetGridSize(6, 8);
  model[ctl::StringGridVixa].colWidths = {20, 10, 20, 10, 20, 10};
  binder.Sync();
  grid.resize(480, 150);
  grid.show();
  ASSERT_TRUE(testing::RunUntil([&] { return grid.isVisible(); }, 2000));
  auto* column = grid.findChild<QTableView*>(QStringLiteral("StringGridVixaFrozenColumn"));
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(grid.findChild<QTableView*>(QStringLiteral("StringGridVixaFrozenRow")), nullptr);
  EXPECT_TRUE(column->isVisible());
  EXPECT_EQ(column->width(), grid.columnWidth(0));
  // A wider label column (the widening rule, a new layout) widens the kept edge with it.
  grid.setColumnWidth(0, grid.columnWidth(0) + 30);
  EXPECT_EQ(column->width(), grid.columnWidth(0));
  // An emptied grid leaves nothing over it.
  model[ctl::StringGridVixa].SetGridSize(0, 0);
  binder.Sync();
  EXPECT_FALSE(column->isVisible());
}

}  // namespace
}  // namespace vixa::app
