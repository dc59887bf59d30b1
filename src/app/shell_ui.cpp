/*
 * Builds the main window's shell around the AppShell model: the banner with its language labels
 * and settings button, the corner label, the tray icon and its menu, the password dialog and the
 * countdown window. ShellUi filters the main window's close and minimise events and, through
 * QuitWatch, the application's quit event. A close asks the model whether to hide to the tray or
 * quit. Once quitting_ is set by a quit request, the exit item or the session's end, later closes
 * pass unasked. Clicks go to the model through the binder's Forward. ShellUiOptions left empty get
 * their defaults in the constructor.
 */
#include "app/shell_ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSessionManager>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <iostream>

#include "app/close_file_dialog.h"
#include "app/count_down_window.h"
#include "app/desktop_notify.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_convert.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "shell/app_shell.h"
#include "texts/shell_texts.h"

namespace vixa::app {

namespace {

// Width and height of the corner label, which is kept in the top-right corner of its parent.
constexpr int kCornerLabelSize = 25;
// Text colour of a hovered language label.
const QColor kHoverColour(255, 0, 255);

// A gear for the settings button, drawn at `size` pixels.
QIcon GearIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(size / 2.0, size / 2.0);
  const double outer = size * 0.46;
  const double inner = size * 0.34;
  QPainterPath gear;
  constexpr int kTeeth = 8;
  // The 16 arcs alternate between the outer radius (even i, the teeth) and the inner radius (the
  // gaps), each spanning π/8 and centred on i·π/8. At size 32, for example, the teeth reach 14.72
  // px and the gaps 10.88 px from the centre.
  for (int i = 0; i < kTeeth * 2; ++i) {
    const double a0 = (i - 0.5) * M_PI / kTeeth;
    const double a1 = (i + 0.5) * M_PI / kTeeth;
    const double r = (i % 2 == 0) ? outer : inner;
    const QPointF from(r * std::cos(a0), r * std::sin(a0));
    const QPointF to(r * std::cos(a1), r * std::sin(a1));
    // Each arc is drawn as a straight chord. The line from one arc's end to the next arc's start
    // forms the radial flank of a tooth.
    if (i == 0) gear.moveTo(from); else gear.lineTo(from);
    gear.lineTo(to);
  }
  gear.closeSubpath();
  gear.addEllipse(QPointF(0, 0), size * 0.14, size * 0.14);
  // Under the odd-even rule, the circle of radius 0.14·size inside the outline is left unfilled as
  // the hub's hole.
  gear.setFillRule(Qt::OddEvenFill);
  p.fillPath(gear, QColor(70, 80, 95));
  return QIcon(pixmap);
}

// Watches the application object for the request to quit.
class QuitWatch : public QObject {
 public:
  explicit QuitWatch(std::function<void()> onQuit) : onQuit_(std::move(onQuit)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only a Quit sent to the application object counts, and the event is never consumed, so the
    // quit goes on.
    if (watched == qApp && event->type() == QEvent::Quit) onQuit_();
    return false;
  }

 private:
  std::function<void()> onQuit_;
};

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  // One pixmap is drawn for each common icon size, so the platform can pick a drawn size instead
  // of scaling one.
  for (int size : {16, 22, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The body leaves a margin of 6% on each side; at 32 px, for example, it spans 1.92 to 30.08.
    const QRectF body(size * 0.06, size * 0.06, size * 0.88, size * 0.88);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 95, 170));
    p.drawRoundedRect(body, size * 0.18, size * 0.18);
    // A lightning bolt: power kept up.
    QPainterPath bolt;
    bolt.moveTo(size * 0.56, size * 0.14);
    bolt.lineTo(size * 0.28, size * 0.56);
    bolt.lineTo(size * 0.48, size * 0.56);
    bolt.lineTo(size * 0.42, size * 0.88);
    bolt.lineTo(size * 0.74, size * 0.42);
    bolt.lineTo(size * 0.53, size * 0.42);
    bolt.closeSubpath();
    p.fillPath(bolt, QColor(255, 210, 40));
    icon.addPixmap(pixmap);
  }
  return icon;
}

// ---- ClickLabel ----

ClickLabel::ClickLabel(QWidget* parent, bool hoverColour)
    : QLabel(parent), hoverColour_(hoverColour) {}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only if the button is released inside the label, so dragging off the label
  // cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
  if (hoverColour_) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kHoverColour);
    setPalette(pal);
  }
  QLabel::enterEvent(event);
}

void ClickLabel::leaveEvent(QEvent* event) {
  if (hoverColour_) setPalette(QPalette());  // back to the window-text colour
  QLabel::leaveEvent(event);
}

// ---- ShellUi ----

ShellUi::ShellUi(AppShell& shell, MainWindow& window, QtLayoutFiles& layouts,
                 ShellUiOptions options)
    : QObject(&window), shell_(shell), window_(window), layouts_(layouts),
      options_(std::move(options)) {
  // Each option the caller left empty gets its default here, and the class calls these through
  // options_.
  if (!options_.trayAvailable) options_.trayAvailable = [] {
    return QSystemTrayIcon::isSystemTrayAvailable();
  };
  if (!options_.askYesNo) {
    options_.askYesNo = [this](const QString& title, const QString& question) {
      return QMessageBox::question(&window_, title, question,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
  }
  if (!options_.quit) options_.quit = [] { QCoreApplication::quit(); };
  // The application icon is set only when none was set before, so a caller's icon is kept.
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(AppIcon());

  // These steps bind into the main window's binder before the settle at the end of the
  // constructor. BuildCornerLabel reads the window's pages.
  BuildBanner();
  BuildCornerLabel();
  BindAlarmSettings();
  BuildTray();
  // The dialog is built before the layout reloads below, so it takes the layout file's captions
  // too.
  dialog_ = std::make_unique<PasswordDialog>(shell_, &window_);
  // The shutdown sequence's steps and a refused power-off go to the log as well as the window.
  if (!shell_.log) shell_.log = [](const std::string& m) { std::cerr << m << std::endl; };
  countDown_ = std::make_unique<CountDownWindow>(shell_, window_);
  // Activation of the main window: the record of the applications closed at the last PC
  // shutdown, once, when the box asks for it.
  QTimer::singleShot(0, this, [this] {
    if (!shell_.CloseFileRecordAtActivate()) return;
    closeFile_ = std::make_unique<CloseFileDialog>(
        shell_.CloseAppFilePath(), shell_.Form().State().LanguageIndex, &window_);
    closeFile_->Activate();
    closeFile_->open();
  });
  // The main window's close and window-state events reach eventFilter.
  window_.installEventFilter(this);
  // The application was asked to quit (the exit item, the session's end, a timed end given on
  // the command line): the windows' close events that follow must go through.
  quitWatch_ = std::make_unique<QuitWatch>([this] { quitting_ = true; });
  // This filter sits on the whole application and sees every event, but QuitWatch reacts only to a
  // Quit on qApp.
  qApp->installEventFilter(quitWatch_.get());
  // Qt emits commitDataRequest when the desktop session is ending.
  connect(qApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager&) { SessionEnding(); });

  // The windows built after the layout file was loaded take its captions now.
  QtLayoutFiles::ReloadLayout(&window_);
  QtLayoutFiles::ReloadLayout(dialog_.get());
  // This settle paints every control bound in this constructor with the model's state.
  window_.Bindings().Settle();
}

ShellUi::~ShellUi() {
  // The filters are removed before the members are destroyed, so no event is passed to a filter
  // that is being torn down.
  window_.removeEventFilter(this);
  qApp->removeEventFilter(quitWatch_.get());
  // The tray icon is hidden so it leaves the system tray at once.
  if (tray_) tray_->hide();
}

void ShellUi::BindAlarmSettings() {
  Binder& binder = window_.Bindings();
  binder.OnClick(ctl::ButtonOK, [this] { shell_.ButtonOKClick(); });
  binder.OnChange(ctl::ComboBoxBeeperOnOff, [this] { shell_.ComboBoxBeeperOnOffClick(); });
  // A raised event: listed in the alarm window (the main window's) and, for whoever is not
  // looking at the window, a desktop notification.
  window_.SetEventSink([this](const RaisedEvent& e) {
    // The third argument is true for levels at or above kAlarmSerious.
    SendDesktopNotification(window_.windowTitle(), ToQ(e.text), e.level >= kAlarmSerious);
  });
}

void ShellUi::BuildBanner() {
  Binder& binder = window_.Bindings();
  banner_ = new QWidget(&window_);
  banner_->setObjectName(QStringLiteral("PanelBanner"));
  auto* row = new QHBoxLayout(banner_);
  row->setContentsMargins(8, 2, 8, 2);
  row->addStretch(1);
  struct LanguageLabel {
    const char* name;
    void (AppShell::*click)();
  };
  // Each label carries a pointer to its AppShell handler, which is called through the binder's
  // Forward on a click.
  const LanguageLabel labels[] = {{ctl::LabelChinese, &AppShell::LabelChineseClick},
                                  {ctl::LabelEnglish, &AppShell::LabelEnglishClick},
                                  {ctl::LabelCHT, &AppShell::LabelCHTClick}};
  for (const auto& l : labels) {
    auto* label = new ClickLabel(banner_, true);
    label->setObjectName(QString::fromLatin1(l.name));
    label->setCursor(Qt::PointingHandCursor);
    row->addWidget(label);
    binder.Bind(l.name, label);
    // The lambda captures this copy of the member-function pointer by value; l refers into a local
    // array that ends with the function.
    const auto click = l.click;
    connect(label, &ClickLabel::clicked, this,
            [this, click] { window_.Bindings().Forward([this, click] { (shell_.*click)(); }); });
  }
  auto* settings = new QToolButton(banner_);
  settings->setObjectName(QString::fromLatin1(ctl::SpeedButtonSysSet));
  settings->setIcon(GearIcon(32));
  settings->setIconSize(QSize(20, 20));
  settings->setAutoRaise(true);
  row->addWidget(settings);
  // The button shows no caption: its control's caption becomes the button's tooltip.
  binder.BindCustom(
      ctl::SpeedButtonSysSet,
      [settings](const Control& c) { settings->setToolTip(ToQ(c.caption)); }, settings);
  connect(settings, &QToolButton::clicked, this, &ShellUi::OpenSettings);
  // The banner becomes the window's menu widget, which sits above the central pages.
  window_.setMenuWidget(banner_);
}

void ShellUi::BuildCornerLabel() {
  // The label sits on the first page when the window has pages, otherwise on the window itself.
  // homePage_ is a QPointer, so it reads null once the page is gone.
  homePage_ = window_.Pages() != nullptr ? window_.Pages()->widget(0) : nullptr;
  QWidget* parent = homePage_ != nullptr ? homePage_.data() : &window_;
  corner_ = new ClickLabel(parent, false);
  corner_->setObjectName(QString::fromLatin1(ctl::Label100));
  corner_->setFixedSize(kCornerLabelSize, kCornerLabelSize);
  corner_->setAttribute(Qt::WA_TranslucentBackground);
  window_.Bindings().Bind(ctl::Label100, corner_);
  connect(corner_, &ClickLabel::doubleClicked, this, [this] {
    window_.Bindings().Forward([this] { shell_.Label100DblClick(); });
  });
  // Through this filter, every resize of the parent moves the label back to its corner.
  parent->installEventFilter(this);
  PlaceCornerLabel();
}

void ShellUi::PlaceCornerLabel() {
  QWidget* parent = corner_->parentWidget();
  // The label is placed at x = width − 25, y = 0; on a parent 800 wide, for example, it sits at x
  // 775. It is raised above the parent's other children.
  corner_->move(parent->width() - kCornerLabelSize, 0);
  corner_->raise();
}

void ShellUi::BuildTray() {
  Binder& binder = window_.Bindings();
  // The menu has no parent widget, and setContextMenu does not take ownership of it, so menu_ owns
  // it.
  menu_ = std::make_unique<QMenu>();
  menu_->setObjectName(QStringLiteral("PopupMenu1"));
  settingsAction_ = menu_->addAction(QString());
  settingsAction_->setObjectName(QString::fromLatin1(ctl::N2));
  exitAction_ = menu_->addAction(QString());
  exitAction_->setObjectName(QString::fromLatin1(ctl::N1));
  for (QAction* action : {settingsAction_, exitAction_}) {
    // The actions are bound by their object names, so their texts follow the captions of N2 and
    // N1.
    binder.BindCustom(ToStd(action->objectName()),
                      [action](const Control& c) { action->setText(ToQ(c.caption)); });
  }
  connect(settingsAction_, &QAction::triggered, this, &ShellUi::OpenSettings);
  connect(exitAction_, &QAction::triggered, this, &ShellUi::ExitNow);

  // The icon is shown whatever options_.trayAvailable says; TrayAvailable checks both.
  tray_ = std::make_unique<QSystemTrayIcon>(AppIcon());
  tray_->setToolTip(ToQ(kTrayTipText));
  tray_->setContextMenu(menu_.get());
  connect(tray_.get(), &QSystemTrayIcon::activated, this, &ShellUi::TrayActivated);
  tray_->show();
}

// The model is told a tray exists only when the icon exists, is visible and the option agrees.
bool ShellUi::TrayAvailable() const { return tray_ && tray_->isVisible() && options_.trayAvailable(); }

void ShellUi::TrayActivated(QSystemTrayIcon::ActivationReason reason) {
  // Only a click or double click on the icon restores the window; the context-menu request is left
  // to the menu.
  if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick) return;
  // showNormal also clears the minimised state that was kept when minimising hid the window.
  window_.showNormal();
  window_.raise();
  window_.activateWindow();
}

void ShellUi::OpenSettings() {
  // The model's handler runs first, and ShowModal shows the dialog only if that handler opened it.
  window_.Bindings().Forward([this] { shell_.SpeedButtonSysSetClick(); });
  dialog_->ShowModal();
}

void ShellUi::ExitNow() { Quit(); }

void ShellUi::SessionEnding() {
  // The model is told first, and quitting_ is set, so the closes that follow the session's end are
  // not turned into hiding.
  shell_.QueryEndSession();
  quitting_ = true;
  // Told without waiting for an answer: the session does not wait either.
  const ShellNotice notice = AppShell::LogOffNotice(TrayAvailable());
  // With a tray the notice is a balloon; without one it is a non-modal box.
  if (notice.way == ShellNotice::Way::TrayBalloon) {
    tray_->showMessage(ToQ(notice.title), ToQ(notice.text));
    return;
  }
  // logOffBox_ is a QPointer: once the box has closed and deleted itself, a later session end can
  // show a new one.
  if (logOffBox_ != nullptr) return;  // already on screen
  auto* box = new QMessageBox(QMessageBox::Information, ToQ(notice.title), ToQ(notice.text),
                              QMessageBox::Ok, &window_);
  box->setObjectName(QStringLiteral("LogOffNotice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
  logOffBox_ = box;
}

QMessageBox* ShellUi::LogOffBox() const { return logOffBox_.data(); }

void ShellUi::Quit() {
  // quitting_ is set before the quit call, so the close events the quit causes pass eventFilter
  // unasked.
  quitting_ = true;
  options_.quit();
}

bool ShellUi::eventFilter(QObject* watched, QEvent* event) {
  // A resize of the home page only moves the corner label, and the event still goes on to the
  // page.
  if (watched == homePage_ && event->type() == QEvent::Resize) {
    PlaceCornerLabel();
    return false;
  }
  if (watched != &window_) return false;
  if (event->type() == QEvent::Close) {
    // After a quit request a close goes through without asking the model.
    if (quitting_) return false;
    // Quit remains the outcome unless FormCloseQuery returns Hide.
    CloseAction action = CloseAction::Quit;
    const QString title = window_.windowTitle();
    window_.Bindings().Forward([&] {
      // Any question the model asks goes through options_.askYesNo, titled with the window title
      // read above.
      action = shell_.FormCloseQuery(TrayAvailable(), [&](const std::string& question) {
        return options_.askYesNo(title, ToQ(question));
      });
    });
    if (action == CloseAction::Hide) {
      // Ignoring the close and returning true keeps the window alive but hidden.
      event->ignore();
      window_.hide();
      return true;
    }
    // Every other answer quits, and Quit sets quitting_, so the closes that follow pass.
    Quit();
    return false;  // the window closes, the application ends
  }
  // A minimised window is hidden only when the model says so for the current tray state.
  if (event->type() == QEvent::WindowStateChange && window_.isMinimized() &&
      AppShell::MinimizeHides(TrayAvailable())) {
    // Hidden once the state change is through. The minimised state stays until the tray icon
    // shows the window normal again (clearing it now would map the window back).
    QTimer::singleShot(0, this, [this] {
      if (window_.isMinimized()) window_.hide();
    });
  }
  return false;
}

}  // namespace vixa::app
