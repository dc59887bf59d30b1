// The alarm window on screen: one pane listing the raised UPS events (the core's alarm window,
// FormUpsAlarms), newest first, with the button that acknowledges the selected one.
//
// It stands docked under the pages of the main window, so no event is ever hidden behind another
// window and the pages move up to make room instead of being covered. It never takes the
// keyboard: showing it activates nothing (docked it is part of the main window; floated by the
// user it is a tool window shown without activation), so whatever the user is typing into keeps
// the focus when an event comes in. It only renders its controls and forwards the selection, the
// button and its closing to the core.
#pragma once

#include <QDockWidget>

class QPushButton;
class QTableWidget;

namespace vixa {
class MainForm;
}

namespace vixa::app {

class Binder;

class AlarmWindowView : public QDockWidget {
  Q_OBJECT

 public:
  // Docked at the bottom of `window`, hidden until the core shows it.
  AlarmWindowView(MainForm& form, Binder& binder, class QMainWindow* window);

  QTableWidget* Grid() const { return grid_; }
  QPushButton* AckButton() const { return ack_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows or hides the pane as FormUpsAlarms says.
  void Follow(bool visible);

  MainForm& form_;
  Binder& binder_;
  class QMainWindow* window_;
  QTableWidget* grid_ = nullptr;
  QPushButton* ack_ = nullptr;
};

}  // namespace vixa::app
