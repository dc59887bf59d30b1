/*
 * Fills the maintenance-code window's grid from an analysis result, one row per item and five
 * columns, with each cell coloured by the look the core gives its text. Show rebuilds the grid
 * from scratch on every call. It merges the group cells over 16 rows and the word cells over 4. It
 * then widens every column to its contents plus 10 pixels before showing and raising the window.
 */
#include "app/scode_analysis_dialog.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_convert.h"
#include "texts/scode_analysis_texts.h"

namespace vixa::app {

namespace {

constexpr int kColumns = 5;
constexpr int kItemsPerWord = 4;
constexpr int kItemsPerGroup = 16;

// Unknown and Invalid cells are centred as well as coloured. Alarm and Undefined change only the
// background, and Reserved only greys the text.
void Paint(QTableWidgetItem& item, SCodeCellLook look) {
  switch (look) {
    case SCodeCellLook::Unknown:
      item.setBackground(QColor(128, 128, 128));
      item.setTextAlignment(Qt::AlignCenter);
      break;
    case SCodeCellLook::Invalid:
      item.setBackground(QColor(Qt::red));
      item.setTextAlignment(Qt::AlignCenter);
      break;
    case SCodeCellLook::Alarm:
      item.setBackground(QColor(Qt::red));
      break;
    case SCodeCellLook::Undefined:
      item.setBackground(QColor(Qt::yellow));
      break;
    case SCodeCellLook::Reserved:
      item.setForeground(QColor(Qt::gray));
      break;
    case SCodeCellLook::Plain:
      break;
  }
}

}  // namespace

SCodeAnalysisDialog::SCodeAnalysisDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormSCode"));
  resize(716, 488);
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("AdvStringGridSCode"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(25);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setStyleSheet(QStringLiteral(
      "QTableWidget { background: rgb(61, 149, 255); }"
      " QTableWidget::item:selected { background: lime; color: black; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
}

void SCodeAnalysisDialog::Show(const SCodeAnalysisResult& result, int lang) {
  setWindowTitle(ToQ(SCodeWindowCaption.Str(lang)));
  // Spans are cleared separately because clear removes the items but not the spans of the previous
  // result.
  grid_->clearSpans();
  grid_->clear();
  const int rows = static_cast<int>(result.rows.size());
  grid_->setColumnCount(kColumns);
  grid_->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const SCodeItemRow& row = result.rows[static_cast<std::size_t>(r)];
    const QString texts[kColumns] = {QString::number(row.number), ToQ(row.group),
                                     QString::number(row.word), ToQ(row.name), ToQ(row.state)};
    // Every cell is painted by its own text: the state words colour the state column, and the
    // items named "Reserved" are greyed in the name column as well.
    for (int col = 0; col < kColumns; ++col) {
      auto* item = new QTableWidgetItem(texts[col]);
      // Columns 0 to 2 (number, group, word) are centred horizontally; name and state are
      // left-aligned.
      item->setTextAlignment((col <= 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
      Paint(*item, SCodeStateLook(ToStd(texts[col]), lang));
      grid_->setItem(r, col, item);
    }
    // A merge starts only on a boundary and only when a whole block of rows follows. With 128 rows
    // the groups start at 0, 16, …, 112 and the words at 0, 4, …, 124. With 130 rows, rows 128 and
    // 129 stay unmerged, since 128 + 16 and 128 + 4 both pass 130.
    if (r % kItemsPerGroup == 0 && r + kItemsPerGroup <= rows) grid_->setSpan(r, 1, kItemsPerGroup, 1);
    if (r % kItemsPerWord == 0 && r + kItemsPerWord <= rows) grid_->setSpan(r, 2, kItemsPerWord, 1);
  }
  // Columns are first sized to their contents, then given 10 more pixels each.
  grid_->resizeColumnsToContents();
  for (int col = 0; col < kColumns; ++col)
    grid_->setColumnWidth(col, grid_->columnWidth(col) + 10);
  // The window is non-modal, so show followed by raise brings a window that is already open to the
  // front with the new contents.
  show();
  raise();
}

}  // namespace vixa::app
