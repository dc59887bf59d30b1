// The shell's part of the desktop window: the tray icon with its menu, closing to the tray with
// the one-time question, minimising to the tray, the log-off, the language labels and the hidden
// corner label that switch the language, the settings button and the password dialog.
//
// The decisions are the shell's (AppShell); this class only carries them out with Qt. Closing
// and minimising are caught by an event filter on the main window. The application must not
// quit when its last window closes (QApplication::setQuitOnLastWindowClosed(false)): the window
// hides behind the tray icon, and the program ends through the tray menu's exit item, a close
// that the shell lets through, or the end of the session.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QMenu;
class QMessageBox;
class QAction;
class QToolButton;
class QSessionManager;

namespace vixa {
class AppShell;
}

namespace vixa::app {

class CloseFileDialog;
class CountDownWindow;
class MainWindow;
class PasswordDialog;
class QtLayoutFiles;

// A label that reports clicks and double clicks and turns magenta while the mouse is over it
// (the language labels) or stays transparent (the corner label).
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent, bool hoverColour);

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool hoverColour_;
};

struct ShellUiOptions {
  // Whether the desktop shows tray icons (default: QSystemTrayIcon::isSystemTrayAvailable).
  std::function<bool()> trayAvailable;
  // Asks a Yes/No question (default: a modal QMessageBox over the window); Yes gives true.
  std::function<bool(const QString& title, const QString& question)> askYesNo;
  // Ends the application (default: QCoreApplication::quit).
  std::function<void()> quit;
};

class ShellUi : public QObject {
  Q_OBJECT

 public:
  ShellUi(AppShell& shell, MainWindow& window, QtLayoutFiles& layouts,
          ShellUiOptions options = {});
  ~ShellUi() override;

  bool TrayAvailable() const;
  QSystemTrayIcon& Tray() { return *tray_; }
  QMenu& TrayMenu() { return *menu_; }
  QAction& SettingsAction() { return *settingsAction_; }  // N2
  QAction& ExitAction() { return *exitAction_; }          // N1
  PasswordDialog& Dialog() { return *dialog_; }
  // The PC shutdown's countdown window (it runs TimerShutdown).
  CountDownWindow& CountDown() { return *countDown_; }
  // TfmCloseFile once it has been shown (null before).
  CloseFileDialog* CloseFile() { return closeFile_.get(); }
  QWidget& Banner() { return *banner_; }
  ClickLabel& CornerLabel() { return *corner_; }  // Label100
  // True once the program is on its way out (exit item, a close let through, session end).
  bool Quitting() const { return quitting_; }

  // Tray icon: a left click (Trigger) or double click shows the window.
  void TrayActivated(QSystemTrayIcon::ActivationReason reason);
  // SpeedButtonSysSet and the tray menu's N2: the password and window-settings dialog.
  void OpenSettings();
  // N1: ends the program at once, without the close query.
  void ExitNow();
  // The session ends (log-off, shutdown): agree, tell the user, let the close through.
  void SessionEnding();
  // The log-off notice's window when there was no tray to show it at (null otherwise).
  QMessageBox* LogOffBox() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBanner();
  // The alarm settings page's OK and speaker switch, and how raised events are shown.
  void BindAlarmSettings();
  void BuildCornerLabel();
  void BuildTray();
  void PlaceCornerLabel();
  void Quit();

  AppShell& shell_;
  MainWindow& window_;
  QtLayoutFiles& layouts_;
  ShellUiOptions options_;
  std::unique_ptr<QMenu> menu_;
  QAction* settingsAction_ = nullptr;
  QAction* exitAction_ = nullptr;
  std::unique_ptr<QSystemTrayIcon> tray_;
  std::unique_ptr<PasswordDialog> dialog_;
  std::unique_ptr<CountDownWindow> countDown_;
  std::unique_ptr<CloseFileDialog> closeFile_;
  QWidget* banner_ = nullptr;
  ClickLabel* corner_ = nullptr;
  QPointer<QWidget> homePage_;
  QPointer<QMessageBox> logOffBox_;
  std::unique_ptr<QObject> quitWatch_;
  bool quitting_ = false;
};

// The program's icon (tray and windows): drawn, so no image file has to ship with it.
QIcon AppIcon();

}  // namespace vixa::app
