// TabSheet25. PC shutdown: ScrollBox4 scrolls the switches and the program to run
// (GroupBoxShutdownSet) and the delays of the two events with the UPS-off seconds (GroupBox10);
// ButtonShutSet stores them. Button9 asks for the program file; the page takes the chosen path.
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "app/qt_convert.h"
#include "model/controls/shutdown_controls.h"
#include "shell/main_form.h"
#include "shell/shutdown_page.h"
#include "texts/shutdown_texts.h"

namespace vixa::app {

namespace {

// Latin-1 conversion, because the control names used here are const char*.
QString Name(const char* name) { return QString::fromLatin1(name); }

// Creates, names and binds a widget in one step. W needs a constructor taking a QWidget* parent.
template <typename W>
W* Make(PageContext& ctx, QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(Name(name));
  ctx.binder.Bind(name, w);
  return w;
}

// Typed values are held to lo..hi by the spin box itself. Its width is eight digit widths in its
// own font.
QSpinBox* MakeSpin(PageContext& ctx, QWidget* parent, const char* name, int lo, int hi) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(Name(name));
  spin->setRange(lo, hi);
  spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
  ctx.binder.Bind(name, spin);
  return spin;
}

// Rows 0 to 3 are check boxes spanning all three columns. Row 4 holds the program path, spanning
// columns 0 and 1, with Button9 in column 2. Row 5 holds the run-time label and spin. Column 1
// takes spare width, so the path edit grows with the page.
QGroupBox* MakeSwitches(PageContext& ctx, QWidget* parent) {
  auto* box = Make<QGroupBox>(ctx, parent, ctl::GroupBoxShutdownSet);
  auto* grid = new QGridLayout(box);
  grid->addWidget(Make<QCheckBox>(ctx, box, ctl::CheckBoxShutdownEnable), 0, 0, 1, 3);
  grid->addWidget(Make<QCheckBox>(ctx, box, ctl::CheckBoxSaveFile), 1, 0, 1, 3);
  grid->addWidget(Make<QCheckBox>(ctx, box, ctl::CheckBoxShowSaveFile), 2, 0, 1, 3);
  grid->addWidget(Make<QCheckBox>(ctx, box, ctl::CheckBoxRunExProcedure), 3, 0, 1, 3);
  auto* path = Make<QLineEdit>(ctx, box, ctl::EditRunExProcedureAddr);
  // Forty digit widths, so a typical program path fits without scrolling the edit.
  path->setMinimumWidth(path->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
  grid->addWidget(path, 4, 0, 1, 2);
  grid->addWidget(Make<QPushButton>(ctx, box, ctl::Button9), 4, 2);
  auto* label = Make<QLabel>(ctx, box, ctl::LabelMaxRunTime);
  auto* spin = MakeSpin(ctx, box, ctl::SEMaxRunTime, 0, kMaxRunTimeMax);
  label->setBuddy(spin);
  grid->addWidget(label, 5, 0);
  grid->addWidget(spin, 5, 1, Qt::AlignLeft);
  grid->setColumnStretch(1, 1);
  return box;
}

// One shutdown event: its caption, its delay in minutes with its upper limit, and the check box
// and seconds spin for the UPS-off delay.
struct DelayRow {
  const char* label;
  const char* minutes;
  int minutesMax;
  const char* upsBox;
  const char* upsSeconds;
};

// Row 0 is the utility-failure event and row 1 the low-battery event. The columns are caption,
// minutes, check box, UPS seconds. Column 4 stretches, so everything stays packed to the left.
QGroupBox* MakeDelays(PageContext& ctx, QWidget* parent) {
  auto* box = Make<QGroupBox>(ctx, parent, ctl::GroupBox10);
  auto* grid = new QGridLayout(box);
  const DelayRow rows[] = {
      {ctl::LabelUtilityFailShutDelay, ctl::SEUtilityFailShutDelay, kUtilityFailShutDelayMax,
       ctl::CheckBoxUtilityFailUpsShutDelay, ctl::SEUtilityFailUpsShutDelay},
      {ctl::LabelBattVoltLowShutDelay, ctl::SEBattVoltLowShutDelay, kBattVoltLowShutDelayMax,
       ctl::CheckBoxBattVoltLowUpsShutDelay, ctl::SEBattVoltLowUpsShutDelay},
  };
  int r = 0;
  for (const DelayRow& row : rows) {
    auto* label = Make<QLabel>(ctx, box, row.label);
    auto* minutes = MakeSpin(ctx, box, row.minutes, 0, row.minutesMax);
    label->setBuddy(minutes);
    grid->addWidget(label, r, 0);
    grid->addWidget(minutes, r, 1);
    grid->addWidget(Make<QCheckBox>(ctx, box, row.upsBox), r, 2);
    grid->addWidget(MakeSpin(ctx, box, row.upsSeconds, kUpsShutDelayMin, kUpsShutDelayMax), r, 3);
    ++r;
  }
  grid->setColumnMinimumWidth(2, 24);
  grid->setColumnStretch(4, 1);
  return box;
}

}  // namespace

// All widgets are built and bound first. Click handlers are added only when ctx.shutdown is set;
// without it, the tab still shows and follows the model, but its buttons do nothing.
QWidget* BuildShutdownSubPage(PageContext& ctx, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  auto* inner = new QWidget(tab);
  auto* innerColumn = new QVBoxLayout(inner);
  innerColumn->addWidget(MakeSwitches(ctx, inner));
  innerColumn->addWidget(MakeDelays(ctx, inner));
  innerColumn->addStretch(1);
  QScrollArea* scroll = MakeScroll(tab, inner, ctl::ScrollBox4);
  // The scroll area is bound under the name that MakeScroll gave it, so the model can keep its
  // position.
  ctx.binder.Bind(ctl::ScrollBox4, scroll);
  InstallWheelStep(ctx, scroll);  // one wheel notch moves the page by 10 pixels
  column->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(MakeSetButton(ctx, tab, ctl::ButtonShutSet));
  column->addLayout(buttons);

  ShutdownPage* page = ctx.shutdown;
  if (page == nullptr) return tab;
  // The two UPS check boxes get click handlers of their own, besides ButtonShutSet.
  ctx.binder.OnClick(ctl::ButtonShutSet, [page] { page->ButtonShutSetClick(); });
  ctx.binder.OnClick(ctl::CheckBoxUtilityFailUpsShutDelay,
                     [page] { page->CheckBoxUtilityFailUpsShutDelayClick(); });
  ctx.binder.OnClick(ctl::CheckBoxBattVoltLowUpsShutDelay,
                     [page] { page->CheckBoxBattVoltLowUpsShutDelayClick(); });
  // The file dialog is the toolkit's; the page only takes the chosen path.
  ctx.binder.OnClick(ctl::Button9, [page, tab, &form = ctx.form] {
    const int lang = form.State().LanguageIndex;
    const QString file = QFileDialog::getOpenFileName(
        tab, ToQ(std::string(ProgramFileDialogTitle[lang])), QString(),
        ToQ(std::string(kProgramFileFilter)));
    page->Button9Chosen(ToStd(file));
  });
  return tab;
}

}  // namespace vixa::app
