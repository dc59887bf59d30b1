// The record grids and the analysis window as a person meets them: a wheel step over the
// history or maintenance-code grid also moves the current record by three rows, the history
// grid keeps its column titles in view while the records scroll, and the analysis window paints
// every cell by its text, so that items named "Reserved" are greyed beside their state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QWheelEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/main_window.h"
#include "app/shell_window_test_base.h"
#include "app/qt_convert.h"
#include "app/scode_analysis_dialog.h"
#include "model/controls/record_controls.h"
#include "platform/locale.h"
#include "records/scode_analysis.h"
#include "shell/app_shell.h"
#include "texts/scode_analysis_texts.h"

namespace vixa::app {
namespace {


constexpr int kHislogPage = 7;
constexpr int kSCodePage = 8;

class RecordGridsTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    OpenShellWindow("records");
    if (HasFatalFailure()) return;
    window_->show();
  }

  // Shows the page of `name` with every row of the grid holding a record.
  QTableWidget* FilledGrid(const char* name) {
    auto* grid = qobject_cast<QTableWidget*>(window_->Bindings().Widget(name));
    EXPECT_NE(grid, nullptr) << name;
    for (int page = 0; page < window_->Pages()->count(); ++page)
      if (window_->Pages()->widget(page)->isAncestorOf(grid)) window_->SelectPage(page);
    window_->Bindings().Forward([&] {
      Control& g = form_->Ui()[name];
      for (int row = 1; row < g.rowCount; ++row) g.SetCell(0, row, std::to_string(row));
    });
    EXPECT_TRUE(
        testing::RunUntil([&] { return grid->isVisible() && grid->rowCount() > 100; }, 2000));
    return grid;
  }

};

void Wheel(QTableWidget* grid, int dy) {
  const QPointF at(20, grid->viewport()->height() / 2.0);
  QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(grid->viewport(), &e);
}

TEST_F(RecordGridsTest, AWheelStepMovesTheCurrentRecordByThree) {
  ASSERT_EQ(window_->Pages()->widget(kHislogPage)->objectName(), QStringLiteral("TabSheet21"));
  ASSERT_EQ(window_->Pages()->widget(kSCodePage)->objectName(), QStringLiteral("TabSheet12"));
  for (const char* name : {ctl::StringGridHislog, ctl::StringGridSCode}) {
    SCOPED_TRACE(name);
    QTableWidget* grid = FilledGrid(name);
    const int rows = grid->rowCount();
    const struct {
      int from, dy, to;
    } cases[] = {
        // Down and up.
        {10, -120, 13},
        {13, 120, 10},
        // Never up into the title row.
        {4, 120, 1},
        {3, 120, 3},
        // Never past the last row.
        {rows - 4, -120, rows - 1},
        {rows - 3, -120, rows - 3},
    };
    for (const auto& c : cases) {
      grid->setCurrentCell(c.from, 0);
      Wheel(grid, c.dy);
      EXPECT_EQ(grid->currentRow(), c.to) << "from " << c.from << " dy " << c.dy;
    }
  }
}

// The cell shown at `point` (grid coordinates): whichever view is on top there.
QModelIndex ShownAt(QTableWidget& grid, QPoint point) {
  for (QWidget* p = grid.childAt(point); p != nullptr; p = p->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(p))
      return view->indexAt(view->viewport()->mapFrom(&grid, point));
  }
  return {};
}

TEST_F(RecordGridsTest, TheHistoryTitlesStayInViewWhileTheRecordsScroll) {
  QTableWidget* grid = FilledGrid(ctl::StringGridHislog);
  ASSERT_TRUE(testing::RunUntil([&] { return grid->verticalScrollBar()->maximum() > 0; }, 2000));
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
  QApplication::processEvents();
  const QRect area = grid->viewport()->geometry();
  const QPoint top = area.topLeft() + QPoint(grid->columnWidth(0) + 10, 4);
  const QPoint below = area.topLeft() + QPoint(10, grid->rowHeight(0) + 10);
  const int scrolledRow = grid->rowAt(grid->viewport()->mapFrom(grid, below).y());
  ASSERT_GT(scrolledRow, 100);
  testing::RunUntil([&] { return ShownAt(*grid, top).row() == 0; }, 2000);
  const QModelIndex title = ShownAt(*grid, top);
  ASSERT_TRUE(title.isValid());
  EXPECT_EQ(title.row(), 0);
  EXPECT_EQ(title.data().toString(), grid->item(0, 1)->text());
  EXPECT_FALSE(title.data().toString().isEmpty());
  // Below the titles the records scrolled on.
  EXPECT_EQ(ShownAt(*grid, below).row(), scrolledRow);
}

// The look a cell has, as painted.
SCodeCellLook PaintedLook(const QTableWidgetItem& item) {
  const QColor back = item.background().color();
  if (item.background().style() != Qt::NoBrush) {
    if (back == QColor(128, 128, 128)) return SCodeCellLook::Unknown;
    if (back == QColor(Qt::yellow)) return SCodeCellLook::Undefined;
    if (back == QColor(Qt::red))
      return (item.textAlignment() & Qt::AlignHCenter) != 0 && item.text() == QStringLiteral("X")
                 ? SCodeCellLook::Invalid
                 : SCodeCellLook::Alarm;
  }
  if (item.foreground().style() != Qt::NoBrush && item.foreground().color() == QColor(Qt::gray))
    return SCodeCellLook::Reserved;
  return SCodeCellLook::Plain;
}

TEST(SCodeAnalysisWindow, EveryCellIsPaintedByItsTextAndReservedItemsAreGreyed) {
  const std::vector<std::string> lines = {"S0: 0120-0000-0000-0084", "S1: 0000-0000-0000-0000",
                                          "A0: 0100-0000-0000-0000", "A1: 0000-0000-0000-0000",
                                          "A2: 0000-0000-0000-0000", "A3: 0000-0000-0000-0000",
                                          "A4: 0000-0000-0000-0000"};  // no A5: its rows show "?"
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    SCOPED_TRACE(lang);
    const SCodeAnalysisResult result = AnalyseSCode(lines, 0, lang);
    ASSERT_TRUE(result.message.empty()) << result.message;
    SCodeAnalysisDialog dialog;
    dialog.Show(result, lang);
    QTableWidget* grid = dialog.Grid();
    ASSERT_EQ(grid->rowCount(), 128);
    int reservedNames = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
      for (int col = 0; col < grid->columnCount(); ++col) {
        const QTableWidgetItem* item = grid->item(row, col);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(PaintedLook(*item), SCodeStateLook(ToStd(item->text()), lang))
            << "row " << row << " column " << col << " '" << ToStd(item->text()) << "'";
      }
      if (SCodeStateLook(ToStd(grid->item(row, 3)->text()), lang) == SCodeCellLook::Reserved)
        ++reservedNames;
    }
    // S1 items 8..15 are named "Reserved" (A5's reserved items show "?" here, not read).
    EXPECT_GE(reservedNames, 8);
    EXPECT_EQ(PaintedLook(*grid->item(24, 3)), SCodeCellLook::Reserved);
    EXPECT_EQ(PaintedLook(*grid->item(24, 4)), SCodeCellLook::Reserved);
    EXPECT_EQ(PaintedLook(*grid->item(127, 4)), SCodeCellLook::Unknown);
  }
}

}  // namespace
}  // namespace vixa::app
