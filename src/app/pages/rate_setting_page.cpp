// TabSheet9. Rated settings: the rated rows of GroupBoxRateSet with their Set button beside the
// sub-pages of the two system codes (TabSheetSysCode1, TabSheetSysCode4) and the UPS information
// (TabSheetSysCode5). PanelPassword covers the page until a code has opened it.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "model/controls/settings_controls.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

// A system-code sub-page: the register's current value above its sixteen bit boxes.
QWidget* MakeSysCodeTab(PageContext& ctx, QWidget* parent, const char* current,
                        const BitBoxes& boxes) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  auto* top = new QHBoxLayout;
  top->addWidget(MakeCurrentEdit(ctx, tab, current));
  top->addStretch(1);
  column->addLayout(top);
  column->addWidget(MakeCodeBoxes(ctx, tab, boxes, 6));
  column->addStretch(1);
  return tab;
}

}  // namespace

void BuildRateSettingPage(PageContext& ctx) {
  // The page is the sheet of the rated rows. The page stack decides when it is seen, so only
  // whether it can be used is painted.
  ctx.binder.BindCustom(
      ctl::TabSheet9,
      [page = ctx.page](const Control& c) {
        if (page->testAttribute(Qt::WA_Disabled) == c.enabled) page->setEnabled(c.enabled);
      },
      ctx.page);
  // The whole page scrolls, so the rated rows keep their width beside the sub-pages.
  auto* inner = new QWidget(ctx.page);
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  QWidget* content = inner;

  auto* rated = new QWidget(inner);
  auto* ratedColumn = new QVBoxLayout(rated);
  ratedColumn->setContentsMargins(0, 0, 0, 0);
  const std::vector<std::string_view> ratedRows = RowControls(RowGroup::Rated);
  ratedColumn->addWidget(MakeRowGroup(ctx, rated, ctl::GroupBoxRateSet, ratedRows));
  auto* send = new QHBoxLayout;
  send->addStretch(1);
  send->addWidget(MakeSetButton(ctx, rated, ctl::ButtonRateSettingSend));
  ctx.binder.OnClick(ctl::ButtonRateSettingSend, [&f = ctx.form] { f.ButtonRateSettingSendClick(); });
  ratedColumn->addLayout(send);
  ratedColumn->addStretch(1);
  row->addWidget(rated, 0);

  auto* tabs = new QTabWidget(inner);
  tabs->setObjectName(QStringLiteral("PageControlSysCode"));
  AddModelTab(ctx.binder, tabs,
              MakeSysCodeTab(ctx, tabs, ctl::Editsyscode1, SysCode1Boxes),
              ctl::TabSheetSysCode1);
  AddModelTab(ctx.binder, tabs,
              MakeSysCodeTab(ctx, tabs, ctl::Editsyscode4, SysCode2Boxes),
              ctl::TabSheetSysCode4);
  auto* info = new QWidget(tabs);
  auto* infoColumn = new QVBoxLayout(info);
  const std::vector<std::string_view> infoRows = RowControlsOn(ctl::TabSheetSysCode5);
  infoColumn->addWidget(MakeRowGroup(ctx, info, ctl::GroupBoxUpsInfo, infoRows));
  auto* hint = new QLabel(info);
  hint->setObjectName(QString::fromLatin1(ctl::LabelHintSysCode5));
  ctx.binder.Bind(ctl::LabelHintSysCode5, hint);
  infoColumn->addWidget(hint);
  infoColumn->addStretch(1);
  AddModelTab(ctx.binder, tabs, MakeScroll(tabs, info, nullptr), ctl::TabSheetSysCode5);
  row->addWidget(tabs, 1);
  content = MakeScroll(ctx.page, inner, nullptr);
  InstallEntryAids(ctx, inner);

  CoverWithAccessPanel(ctx, content,
                       {ctl::PanelPassword, ctl::LabelPassword, ctl::EditPassword,
                        ctl::ButtonPassword, &SettingsAccess::ButtonPasswordClick});
}

}  // namespace vixa::app
