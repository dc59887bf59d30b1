// TabSheet10. Detection and calibration: PageControlAdj with the unit, cabinet and transformer
// sub-pages (caption, current value, measured value and button per row; shown rows stack, hidden
// rows take no room), the condition labels, and the range hint below. PanelModVoltAdj covers the
// page until a code has opened it.
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/binder.h"
#include "app/entry_rule_validator.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "app/qt_convert.h"
#include "model/controls/calibration_controls.h"
#include "settings/calibration.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

// Builds the QString from the view's pointer and explicit length, so the name needs no terminating
// NUL; the bytes are read as Latin-1.
QString Name(std::string_view name) { return QString::fromLatin1(name.data(), name.size()); }

// Shows or clears the range hint as the focus enters or leaves a measured edit. What the edit
// takes is judged by its validator (PutCalibRule).
class CalibEntryFilter : public QObject {
 public:
  // Parented to `parent`, so Qt deletes the filter with it; the binder and form are held by
  // reference and must outlive it.
  CalibEntryFilter(QObject* parent, Binder& binder, MainForm& form)
      : QObject(parent), binder_(binder), form_(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const std::string name = watched->objectName().toStdString();
    // Only objects named as a row's measured edit are handled; every other watched object passes
    // straight through.
    const CalibRow* row = CalibRowByEdit(name);
    if (row == nullptr) return false;
    switch (event->type()) {
      case QEvent::FocusIn:
        // The name is captured by value, and the current LanguageIndex is passed so the range hint
        // is worded in the user's language.
        binder_.Forward([this, name] {
          CalibEntryEnter(form_.Ui(), name, form_.State().LanguageIndex);
        });
        // Every case returns false, so the edit still receives its own focus events and focus
        // changes as usual.
        return false;
      case QEvent::FocusOut:
        binder_.Forward([this, name] { CalibEntryLeave(form_.Ui(), name); });
        return false;
      default:
        return false;
    }
  }

 private:
  Binder& binder_;
  MainForm& form_;
};

// The calibration core's key filter and length limit on a measured edit, judging every change
// whole (typing, a paste, a drop).
void PutCalibRule(PageContext& ctx, QLineEdit* edit, int reg) {
  // `state` is captured by reference, so the refusal text uses the language in force when a change
  // is refused rather than the one at build time.
  const AppState& state = ctx.form.State();
  // Each change reaches CalibEntryChange as the whole text before and after it, with the row's
  // register; a refused change is worded by CalibEntryRefusal from the verdict.
  EntryRuleValidator::Install(
      edit,
      [reg](std::string_view before, std::string_view after) {
        return CalibEntryChange(reg, before, after);
      },
      [reg, &state](EntryVerdict verdict) {
        return ToQ(CalibEntryRefusal(reg, verdict, state.LanguageIndex));
      });
}

// The label is created empty; its text comes through the binder under the same object name.
QLabel* MakeLabel(PageContext& ctx, QWidget* parent, std::string_view name) {
  auto* label = new QLabel(parent);
  label->setObjectName(Name(name));
  ctx.binder.Bind(name, label);
  return label;
}

// The rows of `group`s in one grid under a heading row: caption, current edit (if the rows have
// one), measured edit, button.
QWidget* MakeRowGrid(PageContext& ctx, QWidget* parent, std::initializer_list<CalibGroup> groups,
                     const char* currentHead, const char* measuredHead, CalibEntryFilter* filter) {
  auto* holder = new QWidget(parent);
  auto* grid = new QGridLayout(holder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(4);
  // A null heading means the rows have no current-value column (the transformer rows), so column 1
  // gets no heading.
  if (currentHead != nullptr)
    grid->addWidget(MakeLabel(ctx, holder, currentHead), 0, 1, Qt::AlignHCenter);
  grid->addWidget(MakeLabel(ctx, holder, measuredHead), 0, 2, Qt::AlignHCenter);
  // Every edit gets the fixed width of seven zeros in this font, which keeps the columns of all
  // groups aligned.
  const int fieldWidth = holder->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
  // Grid row 0 holds the headings, so data rows start at 1.
  int line = 1;
  // Rows come out group by group in the order passed, and in CalibRows order within a group; for
  // {Inverter, Bypass, Input}, all Inverter rows come first.
  for (CalibGroup group : groups) {
    for (const CalibRow& row : CalibRows) {
      if (row.group != group) continue;
      grid->addWidget(MakeLabel(ctx, holder, row.label), line, 0);
      // Rows without a current edit leave column 1 empty.
      if (!row.currentEdit.empty()) {
        auto* current = new QLineEdit(holder);
        current->setObjectName(Name(row.currentEdit));
        current->setReadOnly(true);
        // Read-only and click-focus only: Tab skips it, but a click can still select its text.
        current->setFocusPolicy(Qt::ClickFocus);
        current->setFixedWidth(fieldWidth);
        ctx.binder.Bind(row.currentEdit, current);
        grid->addWidget(current, line, 1);
      }
      auto* measured = new QLineEdit(holder);
      measured->setObjectName(Name(row.measuredEdit));
      PutCalibRule(ctx, measured, row.reg);
      measured->setFixedWidth(fieldWidth);
      // One filter serves every measured edit and tells them apart by object name, so the name
      // must be set before focus events arrive.
      measured->installEventFilter(filter);
      ctx.binder.Bind(row.measuredEdit, measured);
      grid->addWidget(measured, line, 2);
      auto* button = new QPushButton(holder);
      button->setObjectName(Name(row.button));
      ctx.binder.Bind(row.button, button);
      // The click handler keeps its own copy of the button's name; the form is captured by
      // reference and must outlive the button.
      const std::string buttonName(row.button);
      ctx.binder.OnClick(row.button, [&f = ctx.form, buttonName] { f.CalibButtonClick(buttonName); });
      grid->addWidget(button, line, 3);
      ++line;
    }
  }
  grid->setColumnStretch(0, 0);
  // The row after the last one takes the spare height, so the rows stack at the top; with three
  // rows, rows 1 to 3 are used and row 4 stretches.
  grid->setRowStretch(line, 1);
  return holder;
}

QWidget* MakeModuleTab(PageContext& ctx, QWidget* parent, CalibEntryFilter* filter) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeRowGrid(ctx, tab, {CalibGroup::Inverter, CalibGroup::Bypass, CalibGroup::Input},
                             ctl::LabelAdjAcCurrentHead, ctl::LabelAdjAcMsrHead, filter));
  row->addSpacing(24);
  // Aligned to the top so a shorter DC grid is not centred beside the taller AC grid.
  row->addWidget(MakeRowGrid(ctx, tab, {CalibGroup::InverterDc, CalibGroup::Battery},
                             ctl::LabelAdjDcCurrentHead, ctl::LabelAdjDcMsrHead, filter),
                 0, Qt::AlignTop);
  row->addStretch(1);
  column->addLayout(row);
  column->addWidget(MakeLabel(ctx, tab, ctl::Label47));
  column->addStretch(1);
  return tab;
}

QWidget* MakeCabinetTab(PageContext& ctx, QWidget* parent, CalibEntryFilter* filter) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  auto* row = new QHBoxLayout;
  row->addWidget(MakeRowGrid(ctx, tab, {CalibGroup::CabOutput, CalibGroup::CabBypass},
                             ctl::LabelCabCurrentHead, ctl::LabelCabMsrHead, filter));
  row->addStretch(1);
  column->addLayout(row);
  column->addWidget(MakeLabel(ctx, tab, ctl::Label63));
  column->addStretch(1);
  return tab;
}

QWidget* MakeTransformerTab(PageContext& ctx, QWidget* parent, CalibEntryFilter* filter) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  auto* row = new QHBoxLayout;
  // No current heading is passed because the transformer rows have only a measured value.
  row->addWidget(MakeRowGrid(ctx, tab, {CalibGroup::Transformer}, nullptr, ctl::LabelTransfMsrHead,
                             filter));
  row->addStretch(1);
  column->addLayout(row);
  column->addStretch(1);
  return tab;
}

}  // namespace

void BuildCalibrationPage(PageContext& ctx) {
  auto* content = new QWidget(ctx.page);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  // The filter is parented to the content widget, so it lives as long as the page; all three
  // sub-pages share it.
  auto* filter = new CalibEntryFilter(content, ctx.binder, ctx.form);
  auto* tabs = new QTabWidget(content);
  tabs->setObjectName(Name(ctl::PageControlAdj));
  // The sub-pages are added in the order module, cabinet, transformer, which gives them the item
  // indices 0, 1 and 2 that the model's PageControlAdj uses.
  AddModelTab(ctx.binder, tabs, MakeModuleTab(ctx, tabs, filter), ctl::TabSheetModVoltAdj);
  AddModelTab(ctx.binder, tabs, MakeCabinetTab(ctx, tabs, filter), ctl::TabSheetCabVoltAdj);
  AddModelTab(ctx.binder, tabs, MakeTransformerTab(ctx, tabs, filter), ctl::TabSheetTransfAdj);
  // The sub-page shown first follows the model; the user's own choice is left alone.
  ctx.binder.BindCustom(
      ctl::PageControlAdj,
      [tabs](const Control& c) {
        // Signals are blocked so that a switch made by the model is not reported back as the
        // user's change. If itemIndex is 2 while tab 0 shows, the page silently switches to the
        // transformer tab; -1, 3, or the index already shown changes nothing.
        const QSignalBlocker block(tabs);
        if (c.itemIndex >= 0 && c.itemIndex < tabs->count() && tabs->currentIndex() != c.itemIndex)
          tabs->setCurrentIndex(c.itemIndex);
      },
      tabs);
  column->addWidget(tabs, 1);
  column->addWidget(MakeLabel(ctx, content, ctl::LabelModVoltAdjHint));

  // The cover is set up last, over the finished content, with the access panel's controls and the
  // handler that checks the entered code.
  CoverWithAccessPanel(ctx, content,
                       {ctl::PanelModVoltAdj, ctl::LabelModVoltAdjPwd, ctl::EditModVoltAdjPwd,
                        ctl::ButtonModVoltAdjPwdOK, &SettingsAccess::ButtonModVoltAdjPwdOKClick});
}

}  // namespace vixa::app
