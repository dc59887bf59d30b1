// The password and window-settings dialog TFormPassword: the close-to-tray switch and the change
// of the user password. It renders its own presentation model (AppShell::PasswordUi) through a
// binder of its own and forwards its buttons to the dialog's handlers.
#pragma once

#include <QDialog>

#include "app/binder.h"

namespace vixa {
class AppShell;
}

namespace vixa::app {

class PasswordDialog : public QDialog {
  Q_OBJECT

 public:
  PasswordDialog(AppShell& shell, QWidget* parent);

  // Shows the dialog that a handler opened in the model (SpeedButtonSysSetClick, N2Click),
  // modally; returns when it is closed. An open dialog is only brought forward.
  void ShowModal();
  // The dialog's state as its handlers left it, painted (used before showing and by tests).
  void Refresh();

  Binder& Bindings() { return binder_; }

 protected:
  void done(int result) override;

 private:
  // Closes the window once a handler has closed the dialog in the model.
  void FollowModel();

  AppShell& shell_;
  Binder binder_;
};

}  // namespace vixa::app
