// The unit status page: the module status grid and, for a modular UPS, the module data grid of
// the polled module with the choice of that module.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/status_grid_look.h"
#include "app/pages/status_pages.h"
#include "app/qt_convert.h"
#include "model/controls/module_controls.h"
#include "shell/main_form.h"

namespace vixa::app {

namespace {

constexpr int kModStsTab = 0;
constexpr int kModDataTab = 1;
// Columns start narrow and widen to their texts.
constexpr int kNarrowColumn = 64;

QWidget* BuildModuleStatusTab(PageContext& ctx, QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QString::fromLatin1(ctl::TabSheetModSts));
  auto* layout = new QVBoxLayout(tab);
  auto* grid = new QTableWidget(tab);
  grid->setObjectName(QString::fromLatin1(ctl::StringGridModule));
  // Module titles in row 0 and flag names in column 0 stay in view: up to 33 flag rows and 30
  // module columns scroll under them.
  SetUpStatusGrid(*grid, StatusGridDelegate::Mode::ModuleMarks, kNarrowColumn,
                  {.row = true, .column = true});
  layout->addWidget(grid, 1);
  ctx.binder.Bind(ctl::StringGridModule, grid);
  WidenAfterChanges(ctx.binder, ctl::StringGridModule, *grid);
  return tab;
}

QWidget* BuildModuleDataTab(PageContext& ctx, QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setObjectName(QString::fromLatin1(ctl::TabSheetModData));
  auto* layout = new QVBoxLayout(tab);

  auto* row = new QHBoxLayout;
  auto* caption = new QLabel(tab);
  caption->setObjectName(QString::fromLatin1(ctl::LabelModIDSet));
  auto* choice = new QComboBox(tab);
  choice->setObjectName(QString::fromLatin1(ctl::ComboBoxModIDSet));
  choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  choice->setMinimumContentsLength(4);
  caption->setBuddy(choice);
  auto* set = new QPushButton(tab);
  set->setObjectName(QString::fromLatin1(ctl::ButtonModIDSet));
  auto* shown = new QLineEdit(tab);
  shown->setObjectName(QString::fromLatin1(ctl::EditModIDSet));
  shown->setReadOnly(true);
  shown->setFixedWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  auto* shownCaption = new QLabel(tab);
  shownCaption->setObjectName(QString::fromLatin1(ctl::LabelModIDShown));
  shownCaption->setBuddy(shown);
  row->addWidget(caption);
  row->addWidget(choice);
  row->addWidget(set);
  row->addSpacing(16);
  row->addWidget(shownCaption);
  row->addWidget(shown);
  row->addStretch(1);
  layout->addLayout(row);

  auto* grid = new QTableWidget(tab);
  grid->setObjectName(QString::fromLatin1(ctl::StringGridModData));
  // The item names of column 0 stay in view when the values scroll sideways.
  SetUpStatusGrid(*grid, StatusGridDelegate::Mode::LeftText, kNarrowColumn, {.column = true});
  new ThreeRowWheel(*grid);
  layout->addWidget(grid, 1);

  Binder& binder = ctx.binder;
  MainForm& form = ctx.form;
  binder.Bind(ctl::LabelModIDSet, caption);
  binder.Bind(ctl::LabelModIDShown, shownCaption);
  binder.Bind(ctl::ComboBoxModIDSet, choice);
  binder.Bind(ctl::ButtonModIDSet, set);
  binder.OnClick(ctl::ButtonModIDSet, [&form] { form.ButtonModIDSetClick(); });
  binder.Bind(ctl::EditModIDSet, shown);
  binder.Bind(ctl::StringGridModData, grid);
  WidenAfterChanges(binder, ctl::StringGridModData, *grid);
  return tab;
}

}  // namespace

void BuildModuleViews(PageContext& ctx) {
  auto* tabs = new QTabWidget(ctx.page);
  tabs->setObjectName(QString::fromLatin1(ctl::PageControlMod));
  tabs->addTab(BuildModuleStatusTab(ctx, tabs), QString());
  tabs->addTab(BuildModuleDataTab(ctx, tabs), QString());
  ctx.layout->addWidget(tabs, 1);

  Binder& binder = ctx.binder;
  binder.BindCustom(
      ctl::PageControlMod,
      [tabs](const Control& c) {
        const QSignalBlocker block(tabs);
        if (c.itemIndex >= 0 && c.itemIndex < tabs->count() && tabs->currentIndex() != c.itemIndex)
          tabs->setCurrentIndex(c.itemIndex);
      },
      tabs);
  binder.BindCustom(ctl::TabSheetModSts, [tabs](const Control& c) {
    if (tabs->tabText(kModStsTab) != ToQ(c.caption)) tabs->setTabText(kModStsTab, ToQ(c.caption));
  });
  binder.BindCustom(ctl::TabSheetModData, [tabs](const Control& c) {
    const QSignalBlocker block(tabs);
    if (tabs->tabText(kModDataTab) != ToQ(c.caption)) tabs->setTabText(kModDataTab, ToQ(c.caption));
    if (tabs->isTabVisible(kModDataTab) != c.visible) tabs->setTabVisible(kModDataTab, c.visible);
    if (!c.visible && tabs->currentIndex() != kModStsTab) tabs->setCurrentIndex(kModStsTab);
  });
  // The user's choice of tab goes into the model, so the core's "back to the first page" is
  // always a change the window follows.
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&binder](int index) {
    binder.Forward([&binder, index] { binder.Model()[ctl::PageControlMod].itemIndex = index; });
  });
}

}  // namespace vixa::app
