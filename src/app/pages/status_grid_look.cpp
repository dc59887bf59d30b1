/*
 * Styles read-only status tables and keeps helpers attached to them. SetUpStatusGrid switches off
 * headers, editing and selection, sets row height and delegate, and when asked creates
 * FrozenEdges. FrozenEdges lays extra table views over the grid's first row and/or column. They
 * share the grid's model, copy its sizes on every structural change, mirror its scroll offsets,
 * and send their wheel events back to the grid. The remaining helpers widen columns to fit their
 * text after a named model control changes, and move the current row three at a time on the wheel.
 */
#include "app/pages/status_grid_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "app/binder.h"

namespace vixa::app {

// In ModuleMarks mode, the whole of row 0 and any cell whose text is exactly X, V or ? is centred.
// Everything else is left-aligned, and every cell is centred vertically.
void StatusGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (mode_ == Mode::ModuleMarks) {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.row() == 0 || text == QLatin1String("X") || text == QLatin1String("V") ||
        text == QLatin1String("?")) {
      horizontal = Qt::AlignHCenter;
    }
  }
  option->displayAlignment = horizontal | Qt::AlignVCenter;
}

void SetUpStatusGrid(QTableWidget& grid, StatusGridDelegate::Mode mode, int columnWidth,
                     FrozenEdge frozen) {
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setSelectionMode(QAbstractItemView::NoSelection);
  grid.setWordWrap(false);
  grid.setTextElideMode(Qt::ElideNone);
  // Rows are the font height plus 8 pixels. A columnWidth of zero or less keeps the header's
  // default width.
  grid.verticalHeader()->setDefaultSectionSize(QFontMetrics(grid.font()).height() + 8);
  if (columnWidth > 0) grid.horizontalHeader()->setDefaultSectionSize(columnWidth);
  grid.setItemDelegate(new StatusGridDelegate(mode, &grid));
  // FrozenEdges takes the grid as its QObject parent, so the grid owns and deletes it.
  if (frozen.row || frozen.column) new FrozenEdges(grid, frozen, mode);
}

FrozenEdges::FrozenEdges(QTableWidget& grid, FrozenEdge edge, StatusGridDelegate::Mode mode)
    : QObject(&grid), grid_(grid), viewport_(grid.viewport()) {
  // Pixel scrolling keeps the grid and the views on the same offsets.
  grid_.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The views follow the grid's offsets, also once their own ranges have caught up with a new
  // size; the grid alone scrolls (the wheel over a view goes to the grid).
  const auto follow = [this](QScrollBar* grids, QScrollBar* mine) {
    connect(grids, &QScrollBar::valueChanged, mine, &QScrollBar::setValue);
    connect(mine, &QScrollBar::rangeChanged, mine, [grids, mine] { mine->setValue(grids->value()); });
  };
  if (edge.row) {
    rowView_ = MakeView(QStringLiteral("FrozenRow"), mode);
    follow(grid_.horizontalScrollBar(), rowView_->horizontalScrollBar());
  }
  if (edge.column) {
    columnView_ = MakeView(QStringLiteral("FrozenColumn"), mode);
    follow(grid_.verticalScrollBar(), columnView_->verticalScrollBar());
  }
  if (edge.row && edge.column) cornerView_ = MakeView(QStringLiteral("FrozenCorner"), mode);

  QAbstractItemModel* model = grid_.model();
  // Any structural change or section resize re-runs Follow, so hidden rows and columns and their
  // sizes match the grid again.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                      &QAbstractItemModel::columnsInserted,
                      &QAbstractItemModel::columnsRemoved}) {
    connect(model, signal, this, &FrozenEdges::Follow);
  }
  connect(model, &QAbstractItemModel::modelReset, this, &FrozenEdges::Follow);
  connect(model, &QAbstractItemModel::layoutChanged, this, &FrozenEdges::Follow);
  connect(grid_.horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenEdges::Follow);
  connect(grid_.verticalHeader(), &QHeaderView::sectionResized, this, &FrozenEdges::Follow);
  grid_.installEventFilter(this);
  viewport_->installEventFilter(this);  // scroll bars coming and going resize it
  Follow();
}

// The view is a child of the grid and shares its model. Its scroll bars are off and it takes no
// focus, so it only mirrors. Its viewport gets this filter so the wheel can be sent back to the
// grid.
QTableView* FrozenEdges::MakeView(const QString& suffix, StatusGridDelegate::Mode mode) {
  auto* view = new QTableView(&grid_);
  view->setObjectName(grid_.objectName() + suffix);
  // Its own (unused) selection: a shared one would scroll every view to the grid's current
  // cell, away from the grid's offsets.
  view->setModel(grid_.model());
  view->setAutoScroll(false);
  view->setItemDelegate(new StatusGridDelegate(mode, view));
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  view->setFrameShape(QFrame::NoFrame);
  view->setFocusPolicy(Qt::NoFocus);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setWordWrap(false);
  view->setTextElideMode(Qt::ElideNone);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->viewport()->installEventFilter(this);
  grid_.viewport()->stackUnder(view);
  return view;
}

// The row view keeps every column but only row 0. The column view keeps every row but only column
// 0. The corner view keeps only cell (0,0). For a 3×4 grid, the column view hides columns 1 to 3
// and shows rows 0 to 2. Widths and heights are copied so that cells line up.
void FrozenEdges::Follow() {
  if (viewport_ == nullptr) return;  // the grid is going away
  const int rows = grid_.rowCount();
  const int cols = grid_.columnCount();
  for (QTableView* view : {rowView_, columnView_, cornerView_}) {
    if (view == nullptr) continue;
    const bool keepsAllColumns = view == rowView_;
    const bool keepsAllRows = view == columnView_;
    for (int col = 0; col < cols; ++col) {
      view->setColumnHidden(col, col > 0 && !keepsAllColumns);
      if (view->columnWidth(col) != grid_.columnWidth(col))
        view->setColumnWidth(col, grid_.columnWidth(col));
    }
    for (int row = 0; row < rows; ++row) {
      view->setRowHidden(row, row > 0 && !keepsAllRows);
      if (view->rowHeight(row) != grid_.rowHeight(row)) view->setRowHeight(row, grid_.rowHeight(row));
    }
  }
  Place();
}

// The viewport's geometry is in grid coordinates, which is also where the views, as grid children,
// are placed. The edges are clamped to the viewport: a first row of 30 pixels in a 20-pixel-high
// viewport gives a 20-pixel row view. An empty grid hides every view.
void FrozenEdges::Place() {
  if (viewport_ == nullptr) return;
  const bool empty = grid_.rowCount() == 0 || grid_.columnCount() == 0;
  const QRect area = viewport_->geometry();
  const int titleHeight = empty ? 0 : std::min(grid_.rowHeight(0), area.height());
  const int labelWidth = empty ? 0 : std::min(grid_.columnWidth(0), area.width());
  const auto put = [empty](QTableView* view, const QRect& where) {
    if (view == nullptr) return;
    view->setGeometry(where);
    view->setVisible(!empty && !where.isEmpty());
  };
  put(rowView_, QRect(area.topLeft(), QSize(area.width(), titleHeight)));
  put(columnView_, QRect(area.topLeft(), QSize(labelWidth, area.height())));
  put(cornerView_, QRect(area.topLeft(), QSize(labelWidth, titleHeight)));
  // The views keep the grid's offsets after a resize changed the scroll ranges.
  if (rowView_ != nullptr) rowView_->horizontalScrollBar()->setValue(grid_.horizontalScrollBar()->value());
  if (columnView_ != nullptr) columnView_->verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
  // Over the grid's own cells (the corner over both edges).
  viewport_->lower();
  for (QTableView* view : {rowView_, columnView_, cornerView_}) {
    if (view != nullptr) view->raise();
  }
}

bool FrozenEdges::eventFilter(QObject* watched, QEvent* event) {
  if (viewport_ == nullptr) return false;
  // A wheel event over a view's viewport is re-sent to the grid's viewport and consumed, so only
  // the grid scrolls and the views follow its offsets.
  if (event->type() == QEvent::Wheel && watched != viewport_ && watched != &grid_) {
    QCoreApplication::sendEvent(viewport_, event);
    return true;
  }
  const bool ours = watched == &grid_ || watched == viewport_;
  // A resize or show of the grid or its viewport moves and resizes the views. Scroll bars
  // appearing or disappearing resize the viewport.
  if (ours && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    Place();
  }
  return false;
}

// Only widens, never narrows, and ignores empty cells. The need is text advance + 5 + margins:
// with a focus-frame margin of 1, margins is 4, so 50-pixel text needs 59 pixels.
void WidenColumnsToText(QTableWidget& grid) {
  const QFontMetrics metrics(grid.font());
  // The item view draws its text inside a margin on each side.
  const int margins =
      2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
  for (int col = 0; col < grid.columnCount(); ++col) {
    int needed = 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
      const QTableWidgetItem* item = grid.item(row, col);
      if (item == nullptr || item->text().isEmpty()) continue;
      needed = std::max(needed, metrics.horizontalAdvance(item->text()) + 5 + margins);
    }
    if (grid.columnWidth(col) < needed) grid.setColumnWidth(col, needed);
  }
}

void WidenAfterChanges(Binder& binder, const std::string& name, QTableWidget& grid) {
  // The counter is shared by every run of the slot. It starts at 0, so a control still at revision
  // 0 causes no widening. A control the model does not know is skipped. The connection ends with
  // the grid, while the binder is held by reference.
  auto seen = std::make_shared<std::uint64_t>(0);
  QObject::connect(&binder, &Binder::settled, &grid, [&binder, name, &grid, seen] {
    const Control* c = binder.Model().Find(name);
    if (c == nullptr || c->revision == *seen) return;
    *seen = c->revision;
    WidenColumnsToText(grid);
  });
}

ThreeRowWheel::ThreeRowWheel(QTableWidget& grid) : QObject(&grid), grid_(grid) {
  grid.viewport()->installEventFilter(this);
}

// Wheel down moves the current cell three rows down only while that row exists. Wheel up moves it
// three rows up only if the result stays at row 1 or below, so row 0 is never chosen. With no
// current column, column 0 is used.
bool ThreeRowWheel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_.viewport() && event->type() == QEvent::Wheel) {
    const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
    const int current = grid_.currentRow();
    const int col = std::max(grid_.currentColumn(), 0);
    if (dy < 0 && current + 3 < grid_.rowCount()) {
      grid_.setCurrentCell(current + 3, col);
    } else if (dy > 0 && current - 3 >= 1) {
      grid_.setCurrentCell(current - 3, col);
    }
  }
  return false;  // the grid scrolls on its own as well
}

}  // namespace vixa::app
