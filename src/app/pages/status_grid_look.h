// How the status and module grids look beyond what the binder paints: text alignment per cell,
// the title row and label column kept in view while scrolling, columns widened to their texts,
// and the three-row wheel step of the module data grid.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStyledItemDelegate>
#include <string>

class QTableView;
class QTableWidget;

namespace vixa::app {

class Binder;

// Text placement of a grid's cells.
class StatusGridDelegate : public QStyledItemDelegate {
 public:
  enum class Mode {
    LeftText,     // text from the left edge, vertically centred (status and data grids)
    ModuleMarks,  // header row and the "X", "V", "?" marks centred, other cells left
  };
  StatusGridDelegate(Mode mode, QObject* parent) : QStyledItemDelegate(parent), mode_(mode) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  Mode mode_;
};

// Which of a grid's first row and first column stay in view while it scrolls.
struct FrozenEdge {
  bool row = false;     // row 0: the column titles
  bool column = false;  // column 0: the row labels
};

// Keeps a grid's first row and/or first column in view while the rest scrolls, as the fixed
// rows and columns of the original grids do. Views over the same cells lie on the grid's top
// and left edges (and on their corner) and scroll along with it; their cells are the grid's,
// drawn by the same kind of delegate. Owned by the grid.
class FrozenEdges : public QObject {
 public:
  FrozenEdges(QTableWidget& grid, FrozenEdge edge, StatusGridDelegate::Mode mode);

  // Null for an edge that is not kept.
  QTableView* RowView() const { return rowView_; }
  QTableView* ColumnView() const { return columnView_; }
  QTableView* CornerView() const { return cornerView_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableView* MakeView(const QString& suffix, StatusGridDelegate::Mode mode);
  // Section sizes, the rows and columns each view leaves out, and the views' places.
  void Follow();
  void Place();

  QTableWidget& grid_;
  QPointer<QWidget> viewport_;  // the grid's; gone first when the grid is destroyed
  QTableView* rowView_ = nullptr;
  QTableView* columnView_ = nullptr;
  QTableView* cornerView_ = nullptr;
};

// A grid for the status pages: no Qt headers (row 0 / column 0 are the grid's own fixed cells,
// kept in view while scrolling as `frozen` says), read only, compact rows, cells placed by
// `mode`; columns `columnWidth` pixels wide unless the model or the widening rule says
// otherwise (0: the view's default).
void SetUpStatusGrid(QTableWidget& grid, StatusGridDelegate::Mode mode, int columnWidth = 0,
                     FrozenEdge frozen = {});

// Widens every column narrower than its widest text + 5 pixels (plus the item view's own text
// margins) to exactly that. Never narrows a column.
void WidenColumnsToText(QTableWidget& grid);
// Runs WidenColumnsToText after every settle in which control `name` changed.
void WidenAfterChanges(Binder& binder, const std::string& name, QTableWidget& grid);

// Wheel steps of three rows on a grid's current row: down makes row current + 3 current if it
// exists, up makes row current - 3 current if it is at least 1. The wheel event is left to the
// grid as well, so its own scrolling applies too.
class ThreeRowWheel : public QObject {
 public:
  explicit ThreeRowWheel(QTableWidget& grid);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTableWidget& grid_;
};

}  // namespace vixa::app
