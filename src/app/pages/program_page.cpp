// TabSheet20. Firmware programming: PageControl4 with the programming sheet TabSheet22 (file,
// configuration, keys and IDs, the log MemoRec and the progress bar) and the logo update sheet
// TabSheetUpgrade, under the password panel PanelProgramPwd. The page's timers (TimerProgram,
// TimerProgCnt, TimerUpgrade) and the delivery of Comm1's notifications run here; all they do
// is forward to the core's ProgramForm.
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/entry_rule_validator.h"
#include "app/pages/pages.h"
#include "app/qt_convert.h"
#include "firmware/key_word_entry.h"
#include "model/controls/program_controls.h"
#include "shell/main_form.h"
#include "shell/program_form.h"

namespace vixa::app {

namespace {

// Creates a W as a child of parent and gives it the object name; Qt's parent ownership deletes it
// with the parent, so no caller frees it.
template <class W>
W* Named(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Makes a named button, registers it with the binder and attaches the click handler only when one
// is given; without the shell an empty function is passed, so the button is drawn and bound but
// its click calls nothing.
QPushButton* Button(Binder& binder, QWidget* parent, const char* name,
                    std::function<void()> handler) {
  auto* b = Named<QPushButton>(parent, name);
  binder.Bind(name, b);
  if (handler) binder.OnClick(name, std::move(handler));
  return b;
}

// Same as Button but for a combo box, with the handler tied to the binder's change event;
// ComboBox7 and ComboBoxProgram pass nullptr and so have no change handler.
QComboBox* Combo(Binder& binder, QWidget* parent, const char* name, std::function<void()> handler) {
  auto* c = Named<QComboBox>(parent, name);
  binder.Bind(name, c);
  if (handler) binder.OnChange(name, std::move(handler));
  return c;
}

// A key or ID word: at most four hexadecimal digits; a paste or drop is taken or refused whole.
QLineEdit* HexEdit(Binder& binder, QWidget* parent, const char* name, const AppState& state) {
  auto* e = Named<QLineEdit>(parent, name);
  // The state is captured by reference, so the refusal text uses the language index current when a
  // word is refused; the AppState must outlive the edit.
  EntryRuleValidator::Install(e, KeyWordChange, [&state](EntryVerdict verdict) {
    return ToQ(KeyWordRefusal(verdict, state.LanguageIndex));
  });
  binder.Bind(name, e);
  return e;
}

}  // namespace

void BuildProgramPage(PageContext& ctx) {
  Binder& binder = ctx.binder;
  // pf is null in a window without the shell; every handler below checks it, and the function
  // returns before creating any timer when it is null.
  ProgramForm* pf = ctx.form.programForm;

  // The password panel covers the whole page, as the other access panels do, until a password
  // opens it.
  auto* panel = Named<QFrame>(ctx.page, ctl::PanelProgramPwd);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto* panelColumn = new QVBoxLayout(panel);
  auto* panelRow = new QHBoxLayout;
  panelColumn->addStretch(1);
  panelColumn->addLayout(panelRow);
  panelColumn->addStretch(2);
  auto* pwdLabel = Named<QLabel>(panel, ctl::LabelProgramPwd);
  auto* pwdEdit = Named<QLineEdit>(panel, ctl::EditProgramPwd);
  pwdEdit->setEchoMode(QLineEdit::Password);
  // Wide enough for sixteen '0' widths, measured in the edit's own font.
  pwdEdit->setMinimumWidth(pwdEdit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
  pwdLabel->setBuddy(pwdEdit);
  panelRow->addStretch(1);
  panelRow->addWidget(pwdLabel);
  panelRow->addWidget(pwdEdit);
  binder.Bind(ctl::LabelProgramPwd, pwdLabel);
  binder.Bind(ctl::EditProgramPwd, pwdEdit);
  QPushButton* pwdOk =
      Button(binder, panel, ctl::ButtonProgramPwdOK,
             pf ? std::function<void()>([pf] { pf->ButtonProgramPwdOKClick(); }) : nullptr);
  pwdOk->setDefault(true);
  panelRow->addWidget(pwdOk);
  panelRow->addStretch(1);
  // Enter in the entry presses OK.
  if (pf != nullptr) QObject::connect(pwdEdit, &QLineEdit::returnPressed, pwdOk, &QPushButton::click);
  ctx.layout->addWidget(panel, 1);

  auto* tabs = Named<QTabWidget>(ctx.page, ctl::PageControl4);
  ctx.layout->addWidget(tabs, 1);
  // The tab widget is registered with a paint that does nothing; what the sheets show comes from
  // their own bindings below.
  binder.BindCustom(ctl::PageControl4, [](const Control&) {}, tabs);
  // Both sheets, hidden and disabled, take no focus, key or click while the panel is up; until
  // the model says otherwise it is.
  const auto cover = [panel, tabs](const Control& c) {
    // A visible panel hides and disables both sheets; a hidden one shows and enables them, so the
    // panel and the sheets are never usable at once.
    panel->setVisible(c.visible);
    panel->setEnabled(c.enabled);
    tabs->setVisible(!c.visible);
    tabs->setEnabled(!c.visible);
  };
  // Painted once from the model as it stands now, so the sheets start covered or uncovered before
  // any update arrives.
  cover(binder.Model().Get(ctl::PanelProgramPwd));
  binder.BindCustom(ctl::PanelProgramPwd, cover, panel);

  // ---- TabSheet22: programming ----
  auto* sheet = Named<QWidget>(tabs, ctl::TabSheet22);
  tabs->addTab(sheet, QString());
  binder.BindCustom(
      ctl::TabSheet22, [tabs, sheet](const Control& c) { tabs->setTabText(tabs->indexOf(sheet), ToQ(c.caption)); },
      sheet);
  auto* grid = new QGridLayout(sheet);

  auto* fileBox = Named<QGroupBox>(sheet, ctl::GroupBoxFile);
  binder.Bind(ctl::GroupBoxFile, fileBox);
  auto* fileRow = new QHBoxLayout(fileBox);
  auto* path = Named<QLineEdit>(fileBox, ctl::EditFilePath);
  path->setReadOnly(true);
  path->setStyleSheet(QStringLiteral("QLineEdit { background: #cfe3ff; }"));
  binder.Bind(ctl::EditFilePath, path);
  fileRow->addWidget(path, 1);
  QWidget* page = ctx.page;
  fileRow->addWidget(Button(binder, fileBox, ctl::ButtonBrowse,
                            pf ? std::function<void()>([pf, page] {
                              // An empty name means the dialog was cancelled; only a chosen file
                              // reaches ButtonBrowseDone, converted to a std::string.
                              const QString f = QFileDialog::getOpenFileName(
                                  page, QString(), QString(),
                                  QStringLiteral("BIN(*.bin);;LOGO(*.logo);;All(*.*)"));
                              if (!f.isEmpty()) pf->ButtonBrowseDone(ToStd(f));
                            })
                               : nullptr));
  grid->addWidget(fileBox, 0, 0, 1, 2);

  auto* cfgBox = Named<QGroupBox>(sheet, ctl::GroupBoxProgramCfg);
  binder.Bind(ctl::GroupBoxProgramCfg, cfgBox);
  auto* cfg = new QFormLayout(cfgBox);
  cfg->addRow(QStringLiteral("DSP:"),
              Combo(binder, cfgBox, ctl::ComboBoxDspType,
                    pf ? std::function<void()>([pf] { pf->ComboBoxDspTypeChange(); }) : nullptr));
  // OSCCLK carries no change handler; only its binding to the model connects it.
  cfg->addRow(QStringLiteral("OSCCLK:"), Combo(binder, cfgBox, ctl::ComboBox7, nullptr));
  // The port list takes a typed device path too (a USB adapter not listed yet, a pseudo-terminal).
  QComboBox* progPort = Combo(binder, cfgBox, ctl::ComboBoxProgram, nullptr);
  // Editable, so a device path the list does not hold can still be typed.
  progPort->setEditable(true);
  cfg->addRow(QStringLiteral("Port:"), progPort);
  cfg->addRow(QStringLiteral("Baud:"),
              Combo(binder, cfgBox, ctl::ComboBoxBaud,
                    pf ? std::function<void()>([pf] { pf->ComboBoxBaudChange(); }) : nullptr));
  cfg->addRow(QStringLiteral("Erase:"),
              Combo(binder, cfgBox, ctl::ComboBoxErase,
                    pf ? std::function<void()>([pf] { pf->ComboBoxEraseChange(); }) : nullptr));
  grid->addWidget(cfgBox, 1, 0);

  auto* keysBox = Named<QGroupBox>(sheet, ctl::GroupBoxCSM);
  binder.Bind(ctl::GroupBoxCSM, keysBox);
  auto* keys = new QFormLayout(keysBox);
  const AppState& state = ctx.form.State();
  // Eight key edits and eight ID edits, named by ctl::kKeyEdits and ctl::kIdEdits and labelled
  // from 0, e.g. "Key 0:" to "Key 7:"; each array must hold at least eight names.
  for (int i = 0; i < 8; ++i)
    keys->addRow(QStringLiteral("Key %1:").arg(i),
                 HexEdit(binder, keysBox, ctl::kKeyEdits[i], state));
  auto* idsBox = Named<QGroupBox>(sheet, ctl::GroupBoxTargetID);
  binder.Bind(ctl::GroupBoxTargetID, idsBox);
  auto* ids = new QFormLayout(idsBox);
  for (int i = 0; i < 8; ++i)
    ids->addRow(QStringLiteral("ID %1:").arg(i), HexEdit(binder, idsBox, ctl::kIdEdits[i], state));
  auto* keyRow = new QHBoxLayout;
  keyRow->addWidget(keysBox);
  keyRow->addWidget(idsBox);
  grid->addLayout(keyRow, 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button(binder, sheet, ctl::ButtonProgram,
                            pf ? std::function<void()>([pf] { pf->ButtonProgramClick(); }) : nullptr));
  buttons->addWidget(Button(binder, sheet, ctl::ButtonProgramReset,
                            pf ? std::function<void()>([pf] { pf->ButtonProgramResetClick(); })
                               : nullptr));
  auto* progress = Named<QProgressBar>(sheet, ctl::ProgressBarProgram);
  progress->setRange(0, 100);
  progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: lime; }"));
  binder.Bind(ctl::ProgressBarProgram, progress);
  buttons->addWidget(progress, 1);
  grid->addLayout(buttons, 2, 0, 1, 2);

  auto* memo = Named<QPlainTextEdit>(sheet, ctl::MemoRec);
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  binder.BindCustom(
      ctl::MemoRec,
      [memo](const Control& c) {
        // The model's items replace the whole text, one item per line (an empty list clears it),
        // and the view then scrolls to the end so the last line stays in sight.
        QStringList lines;
        for (const auto& l : c.items) lines << ToQ(l);
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
      },
      memo);
  grid->addWidget(memo, 3, 0, 1, 2);
  // Row 3 takes the spare height, so the log grows with the window while the boxes above keep
  // their size.
  grid->setRowStretch(3, 1);

  // ---- TabSheetUpgrade: logo update ----
  auto* upgrade = Named<QWidget>(tabs, ctl::TabSheetUpgrade);
  tabs->addTab(upgrade, QString());
  binder.BindCustom(
      ctl::TabSheetUpgrade,
      [tabs, upgrade](const Control& c) {
        // The tab is looked up each time, then given its caption and shown or hidden as the
        // model's visible flag says.
        const int index = tabs->indexOf(upgrade);
        tabs->setTabText(index, ToQ(c.caption));
        tabs->setTabVisible(index, c.visible);
      },
      upgrade);
  auto* upLayout = new QVBoxLayout(upgrade);
  auto* logoBox = Named<QGroupBox>(upgrade, ctl::GroupBoxUpLogo);
  binder.Bind(ctl::GroupBoxUpLogo, logoBox);
  auto* logoRow = new QHBoxLayout(logoBox);
  auto* logoPath = Named<QLineEdit>(logoBox, ctl::EditChoseLogo);
  logoPath->setReadOnly(true);
  binder.Bind(ctl::EditChoseLogo, logoPath);
  logoRow->addWidget(logoPath, 1);
  logoRow->addWidget(Button(binder, logoBox, ctl::ButtonChosLogo,
                            pf ? std::function<void()>([pf, page] {
                              const QString f = QFileDialog::getOpenFileName(
                                  page, QString(), QString(), QStringLiteral(".logo(*.logo)"));
                              if (!f.isEmpty()) pf->ButtonChosLogoDone(ToStd(f));
                            })
                               : nullptr));
  logoRow->addWidget(Button(binder, logoBox, ctl::ButtonUpLogo,
                            pf ? std::function<void()>([pf] { pf->ButtonUpLogoClick(); }) : nullptr));
  auto* logoProgress = Named<QProgressBar>(logoBox, ctl::AdvProgressUpLogo);
  logoProgress->setRange(0, 100);
  binder.Bind(ctl::AdvProgressUpLogo, logoProgress);
  upLayout->addWidget(logoBox);
  upLayout->addWidget(logoProgress);
  upLayout->addStretch(1);

  // Without a ProgramForm there is nothing to call, so no timers or Comm1 pump are created.
  if (pf == nullptr) return;  // drawn only: a window without the shell

  // TimerProgram and TimerUpgrade run while the core says so; TimerProgCnt always.
  auto* timerProgram = new QTimer(ctx.page);
  // One-second tick for TimerProgram; TimerProgCnt below uses the same interval.
  timerProgram->setInterval(1000);
  auto* timerProgCnt = new QTimer(ctx.page);
  timerProgCnt->setInterval(1000);
  auto* timerUpgrade = new QTimer(ctx.page);
  // A precise timer keeps the 50 ms logo-update tick close to its interval; Qt's default coarse
  // timers may drift by up to 5%.
  timerUpgrade->setTimerType(Qt::PreciseTimer);
  timerUpgrade->setInterval(50);
  // Comm1's notifications: delivered on this (the UI) thread soon after the worker queued them.
  auto* comm1Pump = new QTimer(ctx.page);
  // Comm1 is polled every 10 ms while its port is open.
  comm1Pump->setInterval(10);
  // Each tick runs the core's matching handler inside binder.Forward, the same path the page's
  // other events take into the model.
  QObject::connect(timerProgram, &QTimer::timeout, ctx.page,
                   [&binder, pf] { binder.Forward([pf] { pf->TimerProgramTimer(); }); });
  QObject::connect(timerProgCnt, &QTimer::timeout, ctx.page,
                   [&binder, pf] { binder.Forward([pf] { pf->TimerProgCntTimer(); }); });
  QObject::connect(timerUpgrade, &QTimer::timeout, ctx.page,
                   [&binder, pf] { binder.Forward([pf] { pf->TimerUpgradeTimer(); }); });
  QObject::connect(comm1Pump, &QTimer::timeout, ctx.page, [&binder, pf] {
    // Asked with a zero wait, so the UI thread does not block; PumpComm1 is forwarded only when a
    // notification is pending.
    if (pf->Comm1().WaitNotification(0)) binder.Forward([pf] { pf->PumpComm1(); });
  });
  auto follow = [timerProgram, timerUpgrade, comm1Pump, pf] {
    // A timer is started or stopped only when its state differs, since start() on an active QTimer
    // would restart its interval and delay the next tick.
    auto sw = [](QTimer* t, bool on) {
      if (on && !t->isActive()) t->start();
      if (!on && t->isActive()) t->stop();
    };
    sw(timerProgram, pf->TimerProgramOn());
    sw(timerUpgrade, pf->TimerUpgradeOn());
    // The pump runs only while Comm1's port is open.
    sw(comm1Pump, pf->Comm1().IsOpen());
  };
  // The timers are matched to the core's flags again each time the binder emits settled.
  QObject::connect(&binder, &Binder::settled, ctx.page, follow);
  // TimerProgCnt runs from page build on, with no condition.
  timerProgCnt->start();
  // One call now, so the timers match the core's state before the first settled signal.
  follow();
}

}  // namespace vixa::app
