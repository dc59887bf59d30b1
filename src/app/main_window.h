// The main window: navigation tree TreeView1 on the left, the sixteen pages of PageControl1 on
// the right, the communication bar GroupBoxCom under them and the status bar StatusBar1.
//
// It renders the main form's model through the binder and forwards the user's events, the timer
// ticks (Timer1 every 50 ms, TimerGetComPort every 2000 ms, each running while the form's switch
// for it is on) and the monitoring port's notifications to the form.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "display/ups_events.h"
#include <array>

#include "app/binder.h"
#include "app/port_watch.h"
#include "texts/shell_texts.h"

class QLabel;
class QStackedWidget;
class QTreeWidget;

namespace vixa {
class MainForm;
class SettingsAccess;
class ShutdownPage;
}

namespace vixa::app {

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(MainForm& form, QWidget* parent = nullptr);
  // With the handlers of the settings pages' access panels (the program passes the shell's).
  MainWindow(MainForm& form, SettingsAccess* access, QWidget* parent = nullptr);
  // With the shell's handlers of the access panels and of the PC shutdown page.
  MainWindow(MainForm& form, SettingsAccess* access, ShutdownPage* shutdown,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  Binder& Bindings() { return binder_; }
  // Presses ButtonConnect as the user would.
  void ClickConnect();
  // Selects navigation node `page` as the user would.
  void SelectPage(int page);

  // For tests and diagnostics.
  bool Timer1Running() const { return timer1_.isActive(); }
  bool TimerGetComPortRunning() const { return timerGetComPort_.isActive(); }
  bool TimerflowRunning() const { return timerflow_.isActive(); }
  bool TimerBeeperRunning() const { return timerBeeper_.isActive(); }
  // One tick of TimerBeeper at once, as the timer runs it.
  void TimerBeeperTickNow() { TimerBeeperTick(); }
  // Told of each raised UPS event besides the alarm window, which lists them all (the shell
  // sends the desktop notification).
  using EventSink = std::function<void(const RaisedEvent&)>;
  void SetEventSink(EventSink sink) { eventSink_ = std::move(sink); }
  bool PortWatched() const { return portWatch_.Active(); }
  QStackedWidget* Pages() const { return pages_; }
  QTreeWidget* Navigation() const { return tree_; }
  // The one window that lists the raised UPS events until they are acknowledged.
  class AlarmWindowView* AlarmWindow() const { return alarmWindow_; }

 private:
  QWidget* BuildNavigation();
  QWidget* BuildPages();
  void ShowPageTitles(const Control& tree);
  // Starts and stops the timers as the form's switches say and follows the port.
  void FollowRunState();
  // (Re)starts the diagram and alarm timers, which run from start to exit, in phase with Timer1.
  void StartInStepWithTimer1();
  void PortReadable();
  void TimerflowTick();
  void TimerBeeperTick();

  MainForm& form_;
  SettingsAccess* access_ = nullptr;
  ShutdownPage* shutdown_ = nullptr;
  Binder binder_;
  PortWatch portWatch_;
  QTimer timer1_;
  QTimer timerGetComPort_;
  QTimer timerflow_;
  QTimer timerBeeper_;
  EventSink eventSink_;
  class FlowView* flowView_ = nullptr;
  class AlarmWindowView* alarmWindow_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<QLabel*, kPageCount> pageTitles_{};
};

}  // namespace vixa::app
