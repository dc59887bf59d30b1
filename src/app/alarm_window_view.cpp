#include "app/alarm_window_view.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/qt_convert.h"
#include "model/controls/alarm_window_controls.h"
#include "shell/main_form.h"

namespace vixa::app {

namespace {

// The grid always shows its caption row and two events (more scroll), so the pane fits under
// the pages of a window of 720 pixels.
constexpr int kRowHeight = 22;
constexpr int kRowsShown = 3;

}  // namespace

AlarmWindowView::AlarmWindowView(MainForm& form, Binder& binder, QMainWindow* window)
    : QDockWidget(window), form_(form), binder_(binder), window_(window) {
  setObjectName(QString::fromLatin1(ctl::FormUpsAlarms));
  setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
              QDockWidget::DockWidgetFloatable);
  // Floated by the user it becomes a window of its own: it still comes up without activation.
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(4, 2, 4, 4);
  grid_ = new QTableWidget(body);
  grid_->setObjectName(QString::fromLatin1(ctl::StringGridUpsAlarms));
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->setMinimumHeight(kRowsShown * kRowHeight + 2 * grid_->frameWidth() + 2);
  grid_->horizontalHeader()->setStretchLastSection(true);
  auto* row = new QHBoxLayout;
  row->addWidget(grid_, 1);
  ack_ = new QPushButton(body);
  ack_->setObjectName(QString::fromLatin1(ctl::ButtonAlarmAck));
  ack_->setAutoDefault(false);
  row->addWidget(ack_, 0, Qt::AlignTop);
  column->addLayout(row);
  setWidget(body);
  window_->addDockWidget(Qt::BottomDockWidgetArea, this);
  hide();

  binder_.Bind(ctl::StringGridUpsAlarms, grid_);
  // The selected row follows the core's choice, which follows its event as rows move.
  binder_.BindCustom(ctl::StringGridUpsAlarms, [this](const Control& c) {
    const QSignalBlocker block(grid_);
    if (c.itemIndex >= 1 && c.itemIndex < grid_->rowCount()) {
      if (grid_->currentRow() != c.itemIndex) grid_->setCurrentCell(c.itemIndex, 0);
      grid_->selectRow(c.itemIndex);
    } else {
      grid_->clearSelection();
    }
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int currentRow) {
    binder_.Forward([this, currentRow] { form_.Alarms().StringGridUpsAlarmsSelect(currentRow); });
  });
  binder_.Bind(ctl::ButtonAlarmAck, ack_);
  binder_.OnClick(ctl::ButtonAlarmAck, [this] { form_.Alarms().ButtonAlarmAckClick(); });
  binder_.BindCustom(
      ctl::FormUpsAlarms,
      [this](const Control& c) {
        const QString title = ToQ(c.caption);
        if (windowTitle() != title) setWindowTitle(title);
        Follow(c.visible);
      },
      this);
}

void AlarmWindowView::Follow(bool visible) {
  if (visible == !isHidden()) return;  // new rows come in without showing it again
  if (!visible) {
    hide();
    return;
  }
  show();
}

void AlarmWindowView::closeEvent(QCloseEvent* event) {
  // Closed by the user: the events stay listed and the next raise brings the pane back.
  binder_.Forward([this] { form_.Alarms().FormUpsAlarmsClose(); });
  event->accept();
}

}  // namespace vixa::app
