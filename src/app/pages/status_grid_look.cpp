#include "app/pages/status_grid_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "app/binder.h"

namespace vixa::app {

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

void SetUpStatusGrid(QTableWidget& grid, StatusGridDelegate::Mode mode, int columnWidth) {
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid.setSelectionMode(QAbstractItemView::NoSelection);
  grid.setWordWrap(false);
  grid.setTextElideMode(Qt::ElideNone);
  grid.verticalHeader()->setDefaultSectionSize(QFontMetrics(grid.font()).height() + 8);
  if (columnWidth > 0) grid.horizontalHeader()->setDefaultSectionSize(columnWidth);
  grid.setItemDelegate(new StatusGridDelegate(mode, &grid));
}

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
