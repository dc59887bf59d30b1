/*
 * Builds the password dialog's widgets, binds each one under its control name in the dialog's own
 * binder, and sends its two buttons to the model's handlers. The constructor lays out a
 * window-settings group (a checkbox and a button) above a password group (three labelled password
 * entries and a set button). It then settles the binder once so the widgets show the model's
 * state. ShowModal opens the window only when the model marks the dialog visible. FollowModel
 * closes it after a set click once the model has hidden it, and done tells the model of every
 * close.
 */
#include "app/password_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/controls/password_dialog_controls.h"
#include "shell/app_shell.h"

namespace vixa::app {

PasswordDialog::PasswordDialog(AppShell& shell, QWidget* parent)
    : QDialog(parent), shell_(shell), binder_(shell.PasswordUi()) {
  // kWindow is passed together with its length, so it need not end in a null character.
  setObjectName(QString::fromLatin1(TFormPassword::kWindow.data(), TFormPassword::kWindow.size()));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  binder_.BindWindowTitle(TFormPassword::kWindow, this);
  binder_.SetMessageParent(this);
  binder_.SetMessageTitle(TFormPassword::kWindow);  // titled like the dialog
  // Password entries echo '*' for every character.
  setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

  auto* column = new QVBoxLayout(this);
  column->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

  auto* window = new QGroupBox(this);
  window->setObjectName(QString::fromLatin1(ctl::password_dialog::GroupBox2));
  auto* windowRow = new QHBoxLayout(window);
  auto* exitSet = new QCheckBox(window);
  exitSet->setObjectName(QString::fromLatin1(ctl::password_dialog::CheckBoxExitSet));
  auto* winSet = new QPushButton(window);
  winSet->setObjectName(QString::fromLatin1(ctl::password_dialog::ButtonWinSet));
  windowRow->addWidget(exitSet, 1);
  windowRow->addWidget(winSet);
  column->addWidget(window);
  binder_.Bind(ctl::password_dialog::GroupBox2, window);
  binder_.Bind(ctl::password_dialog::CheckBoxExitSet, exitSet);
  binder_.Bind(ctl::password_dialog::ButtonWinSet, winSet);
  // The click reaches the model's handler through the binder rather than by a direct connection to
  // the button.
  binder_.OnClick(ctl::password_dialog::ButtonWinSet,
                  [this] { shell_.PasswordDialog().ButtonWinSetClick(); });

  auto* password = new QGroupBox(this);
  password->setObjectName(QString::fromLatin1(ctl::password_dialog::GroupBox1));
  auto* grid = new QGridLayout(password);
  const char* const labels[] = {ctl::password_dialog::Label1, ctl::password_dialog::Label2,
                                ctl::password_dialog::Label3};
  const char* const edits[] = {ctl::password_dialog::EditPasswordOld,
                               ctl::password_dialog::EditPasswordNew,
                               ctl::password_dialog::EditPasswordAgain};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(password);
    label->setObjectName(QString::fromLatin1(labels[i]));
    auto* edit = new QLineEdit(password);
    edit->setObjectName(QString::fromLatin1(edits[i]));
    // The entries hide what is typed, and 160 pixels is their least width inside the fixed-size
    // layout.
    edit->setEchoMode(QLineEdit::Password);
    edit->setMinimumWidth(160);
    // The buddy lets a mnemonic in the label's caption put the focus on its entry.
    label->setBuddy(edit);
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    binder_.Bind(labels[i], label);
    binder_.Bind(edits[i], edit);
  }
  auto* passwordSet = new QPushButton(password);
  passwordSet->setObjectName(QString::fromLatin1(ctl::password_dialog::ButtonPasswordSet));
  // Row 3 lies under the three entries, and the button is right-aligned in the entry column.
  grid->addWidget(passwordSet, 3, 1, Qt::AlignRight);
  column->addWidget(password);
  binder_.Bind(ctl::password_dialog::GroupBox1, password);
  binder_.Bind(ctl::password_dialog::ButtonPasswordSet, passwordSet);
  binder_.OnClick(ctl::password_dialog::ButtonPasswordSet,
                  [this] { shell_.PasswordDialog().ButtonPasswordSetClick(); });
  // Connected after the binder's own slot, so this runs once the handler's messages were shown.
  connect(passwordSet, &QPushButton::clicked, this, &PasswordDialog::FollowModel);

  // One settle after all the Bind calls paints the captions and values before the dialog is first
  // shown.
  binder_.Settle();
}

void PasswordDialog::Refresh() { binder_.Settle(); }

void PasswordDialog::ShowModal() {
  if (isVisible()) {  // already open: bring it forward
    raise();
    activateWindow();
    return;
  }
  // The model decides whether to show the dialog: if the handler did not open it, nothing appears.
  if (!shell_.PasswordDialog().Visible()) return;
  // The dialog is repainted just before exec, because handlers may have changed the model since it
  // was built.
  Refresh();
  exec();
}

void PasswordDialog::FollowModel() {
  // Only a window that is on screen is closed. accept ends the exec loop in ShowModal and passes
  // through done.
  if (!shell_.PasswordDialog().Visible() && isVisible()) accept();
}

void PasswordDialog::done(int result) {
  // accept, reject and the window's close button all end here, so the model learns of the close
  // before exec returns.
  shell_.PasswordDialog().Close();
  QDialog::done(result);
}

}  // namespace vixa::app
