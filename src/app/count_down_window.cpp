/*
 * Builds the shutdown countdown dialog and keeps it in step with the core's TFormCountDown state.
 * A one-second QTimer calls TimerShutdownTimer, which runs the shell's shutdown tick and then
 * SyncFromModel. The two buttons and a title-bar close pass their click to the count-down model
 * and sync as well. SyncFromModel alone shows or hides the dialog, so the model's Visible flag
 * decides, and every text is read again in the current language.
 */
#include "app/count_down_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "shell/app_shell.h"
#include "texts/shutdown_texts.h"

namespace vixa::app {

namespace {
constexpr int kTimerShutdownMs = 1000;
}  // namespace

CountDownWindow::CountDownWindow(AppShell& shell, MainWindow& window)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), shell_(shell), window_(window) {
  setObjectName("FormCountDown");
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  prompt_ = new QLabel(this);
  labelTime_ = new QLabel(this);
  labelTime_->setObjectName("LabelTime");
  labelTime_->setAlignment(Qt::AlignCenter);
  QFont big = labelTime_->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  labelTime_->setFont(big);
  labelStatus_ = new QLabel(this);
  labelStatus_->setObjectName("LabelStatus");
  labelStatus_->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttonCancel_ = new QPushButton(this);
  buttonCancel_->setObjectName("ButtonCancel");
  buttonShut_ = new QPushButton(this);
  buttonShut_->setObjectName("ButtonShut");
  buttons->addWidget(buttonCancel_);
  buttons->addWidget(buttonShut_);
  layout->addWidget(prompt_);
  layout->addWidget(labelTime_);
  layout->addWidget(labelStatus_);
  layout->addLayout(buttons);

  connect(buttonCancel_, &QPushButton::clicked, this, [this] {
    shell_.Shutdown().CountDown().ButtonCancelClick();
    SyncFromModel();
  });
  connect(buttonShut_, &QPushButton::clicked, this, [this] {
    shell_.Shutdown().CountDown().ButtonShutClick();
    SyncFromModel();
  });
  // Started once here. Ticks keep reaching the shell while the dialog is hidden, because
  // visibility is decided only in SyncFromModel.
  timer_.setInterval(kTimerShutdownMs);
  connect(&timer_, &QTimer::timeout, this, &CountDownWindow::TimerShutdownTimer);
  timer_.start();
}

void CountDownWindow::TimerShutdownTimer() {
  shell_.TimerShutdownTimer();
  // A message the tick raised is shown as the window shows every other.
  if (!shell_.Form().Ui().Messages().empty()) window_.Bindings().Forward([] {});
  SyncFromModel();
}

// Escape and a title-bar close both arrive here. QDialog::reject is not called, so the dialog does
// not hide itself; hiding waits for the model through SyncFromModel.
void CountDownWindow::reject() {
  shell_.Shutdown().CountDown().ButtonCancelClick();
  SyncFromModel();
}

void CountDownWindow::SyncFromModel() {
  const int lang = shell_.Form().State().LanguageIndex;
  const TFormCountDown& m = shell_.Shutdown().CountDown();
  setWindowTitle(ToQ(CountDownCaption.Str(lang)));
  prompt_->setText(ToQ(CountDownPrompt.Str(lang)));
  buttonCancel_->setText(ToQ(ButtonCancelCaption.Str(lang)));
  buttonShut_->setText(ToQ(ButtonShutCaption.Str(lang)));
  labelTime_->setText(ToQ(m.LabelTime));
  labelStatus_->setText(ToQ(m.LabelStatus));
  // Shows or hides only when visibility changes, so a sync every second does not raise the window
  // again over others.
  if (m.Visible() && !isVisible()) {
    show();
    raise();
  } else if (!m.Visible() && isVisible()) {
    hide();
  }
}

}  // namespace vixa::app
