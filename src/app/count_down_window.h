// The countdown window of the PC shutdown (TFormCountDown): the seconds left, what the shutdown
// is doing, and the buttons to cancel or to shut down at once. It runs TimerShutdown once a
// second and shows the state the core leaves; it stays on top and does not block the window.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

namespace vixa {
class AppShell;
}

namespace vixa::app {

class MainWindow;

class CountDownWindow : public QDialog {
  Q_OBJECT

 public:
  CountDownWindow(AppShell& shell, MainWindow& window);

  // One TimerShutdown tick, then the window follows the core's state.
  void TimerShutdownTimer();
  // Shows the core's state: visible or not, the seconds, the status line, the texts.
  void SyncFromModel();

  QTimer& Timer() { return timer_; }
  QLabel& LabelTime() { return *labelTime_; }
  QLabel& LabelStatus() { return *labelStatus_; }
  QPushButton& ButtonCancel() { return *buttonCancel_; }
  QPushButton& ButtonShut() { return *buttonShut_; }

 protected:
  // Closing by the title bar counts as a cancel, as the cancel button.
  void reject() override;

 private:
  AppShell& shell_;
  MainWindow& window_;
  QTimer timer_;
  QLabel* prompt_ = nullptr;
  QLabel* labelTime_ = nullptr;
  QLabel* labelStatus_ = nullptr;
  QPushButton* buttonCancel_ = nullptr;
  QPushButton* buttonShut_ = nullptr;
};

}  // namespace vixa::app
