#include "app/main_window.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "app/alarm_window_view.h"
#include "app/comm_bar.h"
#include "app/flow_view.h"
#include "app/pages/pages.h"
#include "app/qt_convert.h"
#include "app/qt_translations.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "shell/main_form.h"

namespace vixa::app {

namespace {

constexpr int kTimer1Ms = 50;
constexpr int kTimerGetComPortMs = 2000;
constexpr int kTimerBeeperMs = 1000;

// True when the timer was started.
bool FollowSwitch(QTimer& timer, bool on) {
  if (!on && timer.isActive()) timer.stop();
  if (!on || timer.isActive()) return false;
  timer.start();
  return true;
}

}  // namespace

MainWindow::MainWindow(MainForm& form, QWidget* parent) : MainWindow(form, nullptr, parent) {}

MainWindow::MainWindow(MainForm& form, SettingsAccess* access, QWidget* parent)
    : MainWindow(form, access, nullptr, parent) {}

MainWindow::MainWindow(MainForm& form, SettingsAccess* access, ShutdownPage* shutdown,
                       QWidget* parent)
    : QMainWindow(parent), form_(form), access_(access), shutdown_(shutdown), binder_(form.Ui()) {
  setObjectName(QString::fromLatin1(ctl::MainForm));
  binder_.SetMessageParent(this);
  // The status bar's time panel in the user's date and time formats.
  // The text is asked for at every 50 ms tick but changes once a second: it is formatted again
  // only when the second changes (the local time conversion is the costly part).
  form_.State().nowText = [last = std::make_shared<std::pair<std::time_t, std::string>>(-1, "")] {
    const std::time_t now = std::time(nullptr);
    if (now != last->first) {
      last->first = now;
      last->second = ToStd(LocaleDateTimeText(QLocale::system(), QDateTime::currentDateTime()));
    }
    return last->second;
  };
  binder_.BindWindowTitle(ctl::MainForm, this);

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(4, 4, 4, 0);
  auto* split = new QSplitter(Qt::Horizontal, central);
  split->addWidget(BuildNavigation());
  split->addWidget(BuildPages());
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setCollapsible(0, false);
  split->setCollapsible(1, false);
  split->setSizes({170, 900});
  column->addWidget(split, 1);
  column->addWidget(BuildCommBar(central, binder_, form_));
  setCentralWidget(central);

  auto* bar = new QStatusBar(this);
  bar->setObjectName(QString::fromLatin1(ctl::StatusBar1));
  bar->setSizeGripEnabled(true);
  setStatusBar(bar);
  binder_.BindStatusBar(ctl::StatusBar1, bar);

  timer1_.setTimerType(Qt::PreciseTimer);
  timer1_.setInterval(kTimer1Ms);
  connect(&timer1_, &QTimer::timeout, this,
          [this] { binder_.Forward([this] { form_.Timer1Timer(); }); });
  timerGetComPort_.setInterval(kTimerGetComPortMs);
  connect(&timerGetComPort_, &QTimer::timeout, this,
          [this] { binder_.Forward([this] { form_.TimerGetComPortTimer(); }); });
  // The diagram's animation and the alarm check run from start to exit.
  flowView_ = pages_->findChild<FlowView*>();
  // Their intervals are multiples of Timer1's; run in step with it, they fire in the same
  // wake-up of the event loop as a Timer1 tick instead of in wake-ups of their own, which on an
  // idle machine cost more than the work they do.
  timerflow_.setTimerType(Qt::PreciseTimer);
  timerflow_.setInterval(kTimerflowMs);
  connect(&timerflow_, &QTimer::timeout, this, &MainWindow::TimerflowTick);
  timerBeeper_.setTimerType(Qt::PreciseTimer);
  timerBeeper_.setInterval(kTimerBeeperMs);
  connect(&timerBeeper_, &QTimer::timeout, this, &MainWindow::TimerBeeperTick);
  StartInStepWithTimer1();
  // Raised events are listed in one pane under the pages that never takes the keyboard.
  alarmWindow_ = new AlarmWindowView(form_, binder_, this);
  connect(&portWatch_, &PortWatch::readable, this, &MainWindow::PortReadable);
  connect(&binder_, &Binder::settled, this, &MainWindow::FollowRunState);
  // Qt's own texts (file dialogs, standard buttons) follow the program's language.
  new QtTranslations(binder_, form_.State(), this);

  resize(1100, 720);
  binder_.Settle();
}

MainWindow::~MainWindow() {
  // The widgets go first, while the binder and the handlers they forward to still exist: hiding
  // and deleting a focused entry on the way out sends focus and change events, which the
  // entries' filters and signal handlers forward to the binder. Left to the base class, the
  // widgets would be deleted after the binder and those events would reach freed memory.
  timer1_.stop();
  timerGetComPort_.stop();
  timerflow_.stop();
  timerBeeper_.stop();
  QList<QPointer<QWidget>> children;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) children.append(w);
  for (const QPointer<QWidget>& w : children) delete w.data();
}

QWidget* MainWindow::BuildNavigation() {
  tree_ = new QTreeWidget(this);
  tree_->setObjectName(QString::fromLatin1(ctl::TreeView1));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setColumnCount(1);
  tree_->setMinimumWidth(140);
  tree_->setMaximumWidth(280);
  binder_.Bind(ctl::TreeView1, tree_);
  binder_.OnChange(ctl::TreeView1,
                   [this] { form_.TreeView1Change(form_.Ui().Get(ctl::TreeView1).itemIndex); });
  binder_.BindCustom(ctl::TreeView1, [this](const Control& c) { ShowPageTitles(c); });
  return tree_;
}

QWidget* MainWindow::BuildPages() {
  pages_ = new QStackedWidget(this);
  pages_->setObjectName(QString::fromLatin1(ctl::PageControl1));
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(kPages[i].objectName));
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("%1Title").arg(page->objectName()));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    pageTitles_[i] = title;
    PageContext ctx{page, layout, title, binder_, form_, access_, shutdown_};
    if (kPages[i].build) {
      kPages[i].build(ctx);
    } else {
      layout->addStretch(1);
    }
    pages_->addWidget(page);
  }
  binder_.Bind(ctl::PageControl1, pages_);
  return pages_;
}

void MainWindow::ShowPageTitles(const Control& tree) {
  for (std::size_t i = 0; i < pageTitles_.size(); ++i) {
    const QString text = i < tree.items.size() ? ToQ(tree.items[i]).trimmed() : QString();
    if (pageTitles_[i]->text() != text) pageTitles_[i]->setText(text);
  }
}

void MainWindow::ClickConnect() {
  if (auto* button = qobject_cast<QAbstractButton*>(binder_.Widget(ctl::ButtonConnect)))
    button->click();
}

void MainWindow::SelectPage(int page) {
  if (page >= 0 && page < tree_->topLevelItemCount())
    tree_->setCurrentItem(tree_->topLevelItem(page));
}

void MainWindow::StartInStepWithTimer1() {
  timerflow_.start();
  timerBeeper_.start();
}

void MainWindow::FollowRunState() {
  const AppState& s = form_.State();
  if (FollowSwitch(timer1_, s.Timer1Enabled)) StartInStepWithTimer1();
  FollowSwitch(timerGetComPort_, s.TimerGetComPortEnabled);
  portWatch_.Follow(s.ComPort1);
}

void MainWindow::TimerflowTick() {
  bool made = false;
  binder_.Forward([this, &made] { made = form_.TimerflowTimer(); });
  if (made && flowView_) flowView_->FrameChanged();
}

void MainWindow::TimerBeeperTick() {
  binder_.Forward([this] { form_.TimerBeeperTimer(); });
  // The alarm window lists the raised events (through the model); each is told once more here,
  // without holding up this or any other timer.
  for (const RaisedEvent& e : form_.TakeRaisedEvents()) {
    if (eventSink_) eventSink_(e);
  }
}

void MainWindow::PortReadable() {
  PortEvents events;
  binder_.Forward([this, &events] { events = form_.PumpComPort1(); });
  if (events.failed) portWatch_.Failed();
}

}  // namespace vixa::app
