// TabSheet11. Remote control: ScrollBox3 scrolls Panel1 with the function keys, the test
// commands and the module command group; each command is a small button followed by its caption
// label. PanelCtrlCmd covers the page until a code has opened it.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "app/qt_convert.h"
#include "model/controls/control_controls.h"
#include "model/controls/settings_controls.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

QString Name(const char* name) { return QString::fromLatin1(name); }

// A command that cannot be taken back is armed only after Yes to its question (No is the
// default); every other command goes out on the click.
void ConfirmedClick(MainForm& form, QWidget* parent, const std::string& command) {
  // An empty question text means the command needs no confirmation and is sent at once.
  const CtrlCmdQuestion q = CtrlCmdConfirmQuestion(form.State(), command);
  if (!q.text.empty()) {
    QMessageBox box(QMessageBox::Question, ToQ(q.title), ToQ(q.text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("MessageBoxCtrlCmdConfirm"));
    // With No as the default, pressing Enter on the dialog does not send the command.
    box.setDefaultButton(QMessageBox::No);
    // Only an explicit Yes goes on; No, Escape or closing the dialog drops the command without
    // calling the form.
    if (box.exec() != QMessageBox::Yes) return;
  }
  form.ControlCommandClick(command);
}

// One command: the object names of its button and caption label. The button name also serves as
// the command string passed to the form.
struct CommandRow {
  const char* button;
  const char* label;
};

// A group of command rows in two columns: button, caption.
QGroupBox* MakeCommandGroup(PageContext& ctx, QWidget* parent, const char* name,
                            std::initializer_list<CommandRow> rows) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(Name(name));
  ctx.binder.Bind(name, box);
  auto* grid = new QGridLayout(box);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  int index = 0;
  for (const CommandRow& row : rows) {
    auto* button = new QToolButton(box);
    button->setObjectName(Name(row.button));
    button->setArrowType(Qt::RightArrow);
    button->setAutoRaise(false);
    button->setFixedSize(26, 26);
    auto* caption = new QLabel(box);
    caption->setObjectName(Name(row.label));
    caption->setBuddy(button);
    ctx.binder.Bind(row.button, button);
    ctx.binder.Bind(row.label, caption);
    // The command is copied into a std::string so the lambda holds its own copy, independent of
    // the initializer list it came from.
    const std::string command = row.button;
    ctx.binder.OnClick(
        row.button, [&f = ctx.form, box, command] { ConfirmedClick(f, box->window(), command); });
    // Two commands per grid row, each taking a button column and a caption column. For example,
    // index 3 gives row 1 and column 3, so its button goes in column 3 and its caption in column
    // 4. Index 0 fills columns 0 and 1 of row 0. Eight rows fill four grid rows; five rows fill
    // three, the last holding one command.
    const int r = index / 2;
    const int c = (index % 2) * 3;
    grid->addWidget(button, r, c);
    grid->addWidget(caption, r, c + 1);
    ++index;
  }
  // Column 2 is always empty and acts as a gap of at least 24 pixels between the two command
  // columns.
  grid->setColumnMinimumWidth(2, 24);
  // Columns 4 and 5 take any extra width, so the buttons and captions on the left stay compact.
  grid->setColumnStretch(4, 1);
  grid->setColumnStretch(5, 1);
  return box;
}

// A module combo, an action combo and a done button in one row. Combo changes go straight to the
// form; the done button goes through the same Yes/No confirmation as the other commands.
QGroupBox* MakeModuleGroup(PageContext& ctx, QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(Name(ctl::GroupBoxModOnOff));
  ctx.binder.Bind(ctl::GroupBoxModOnOff, box);
  auto* row = new QHBoxLayout(box);
  auto* module = new QComboBox(box);
  module->setObjectName(Name(ctl::ComboBoxModID));
  module->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  module->setMinimumContentsLength(4);
  auto* action = new QComboBox(box);
  action->setObjectName(Name(ctl::ComboBoxModAction));
  action->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  action->setMinimumContentsLength(12);
  auto* done = new QPushButton(box);
  done->setObjectName(Name(ctl::ButtonModOnOffDone));
  done->setMinimumWidth(90);
  ctx.binder.Bind(ctl::ComboBoxModID, module);
  ctx.binder.Bind(ctl::ComboBoxModAction, action);
  ctx.binder.Bind(ctl::ButtonModOnOffDone, done);
  ctx.binder.OnChange(ctl::ComboBoxModID, [&f = ctx.form] { f.ComboBoxModIDChange(); });
  ctx.binder.OnChange(ctl::ComboBoxModAction, [&f = ctx.form] { f.ComboBoxModActionChange(); });
  ctx.binder.OnClick(ctl::ButtonModOnOffDone, [&f = ctx.form, box] {
    ConfirmedClick(f, box->window(), ctl::ButtonModOnOffDone);
  });
  row->addWidget(module);
  row->addWidget(action);
  row->addWidget(done);
  row->addStretch(1);
  return box;
}

}  // namespace

void BuildControlPage(PageContext& ctx) {
  auto* panel = new QWidget(ctx.page);
  panel->setObjectName(Name(ctl::Panel1));
  ctx.binder.Bind(ctl::Panel1, panel);
  auto* column = new QVBoxLayout(panel);
  column->addWidget(MakeCommandGroup(
      ctx, panel, ctl::GroupBoxFuncKey,
      {{ctl::SpeedButtonMuteOn, ctl::LabelMuteOn},
       {ctl::SpeedButtonFaultClr, ctl::LabelFaultClr},
       {ctl::SpeedButtonHisClr, ctl::LabelHisClr},
       {ctl::SpeedButtonTxByp, ctl::LabelTxByp},
       {ctl::SpeedButtonBattClr, ctl::LabelBattClr},
       {ctl::SpeedButtonDustProofNetTimeClr, ctl::LabelDustProofNetTimeClr},
       {ctl::SpeedButtonBypFanTimeClr, ctl::LabelBypFanTimeClr},
       {ctl::SpeedButtonAllClr, ctl::LabelAllClr}}));
  column->addWidget(MakeCommandGroup(ctx, panel, ctl::GroupBoxTestCmd,
                                     {{ctl::SpeedButtonBattTest, ctl::LabelBattTest},
                                      {ctl::SpeedButtonBattMaint, ctl::LabelBattMaint},
                                      {ctl::SpeedButtonManualBoost, ctl::LabelManualBoost},
                                      {ctl::SpeedButtonManualFloat, ctl::LabelManualFloat},
                                      {ctl::SpeedButtonStopTest, ctl::LabelStopTest}}));
  column->addWidget(MakeModuleGroup(ctx, panel));
  // The stretch keeps the groups packed at the top of the panel when the scroll area is taller
  // than they are.
  column->addStretch(1);

  // The panel shows or hides the holder; the scroll box inside keeps its own model state.
  auto* holder = new QWidget(ctx.page);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  // The panel is placed inside the scroll area, which is inside the holder, so the scroll area is
  // covered together with everything it scrolls.
  QScrollArea* scroll = MakeScroll(holder, panel, ctl::ScrollBox3);
  holderLayout->addWidget(scroll);
  ctx.binder.Bind(ctl::ScrollBox3, scroll);
  InstallWheelStep(ctx, scroll);

  // The code and OK button on the cover are handled by SettingsAccess::ButtonCtrlCmdOKClick; the
  // commands can only be reached once the cover is gone.
  CoverWithAccessPanel(ctx, holder,
                       {ctl::PanelCtrlCmd, ctl::LabelCtrlCmd, ctl::EditCtrlCmd,
                        ctl::ButtonCtrlCmdOK, &SettingsAccess::ButtonCtrlCmdOKClick});
}

}  // namespace vixa::app
