// TabSheet8. User-service settings: the system rows (TabSheet15, scrolled by ScrollBox1), the
// battery rows (TabSheet16, ScrollBox2), the customization code and user configuration
// (TabSheet17), the dry contacts (TabSheet24) and the PC shutdown (TabSheet25), each sub-page
// with its Set button. The system sub-page also carries the two field-data buttons: save
// everything held about the UPS to a file, and load it back or restore its settings.
// Panelpassword2 covers the page until a code has opened it.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/field_data_dialogs.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "app/qt_convert.h"
#include "display/ups_events.h"
#include "model/controls/settings_controls.h"
#include "settings/setting_display.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

// A sub-page: its content scrolled over the shown rows, the Set buttons under it.
QWidget* MakeSubPage(PageContext& ctx, QWidget* parent, QWidget* inner, const char* scrollName,
                     std::initializer_list<const char*> buttons, const char* hintLabel = nullptr) {
  auto* tab = new QWidget(parent);
  auto* column = new QVBoxLayout(tab);
  column->addWidget(MakeScroll(tab, inner, scrollName), 1);
  auto* row = new QHBoxLayout;
  if (hintLabel != nullptr) {
    auto* hint = new QLabel(tab);
    hint->setObjectName(QString::fromLatin1(hintLabel));
    ctx.binder.Bind(hintLabel, hint);
    row->addWidget(hint, 1);
  }
  row->addStretch(1);
  for (const char* button : buttons) row->addWidget(MakeSetButton(ctx, tab, button));
  column->addLayout(row);
  return tab;
}

// A layout group's rows in a group that grows with them, on a plain holder for scrolling.
QWidget* MakeGroupHolder(PageContext& ctx, QWidget* parent, const char* group, RowGroup rows) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  const std::vector<std::string_view> controls = RowControls(rows);
  column->addWidget(MakeRowGroup(ctx, holder, group, controls));
  column->addStretch(1);
  return holder;
}

QWidget* MakeUserConfig(PageContext& ctx, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  auto* codes = new QGroupBox(holder);
  codes->setObjectName(QString::fromLatin1(ctl::GroupBoxCfgCode1));
  ctx.binder.Bind(ctl::GroupBoxCfgCode1, codes);
  auto* codesColumn = new QVBoxLayout(codes);
  auto* top = new QHBoxLayout;
  top->addWidget(MakeCurrentEdit(ctx, codes, ctl::EditCfgCode1));
  top->addStretch(1);
  codesColumn->addLayout(top);
  codesColumn->addWidget(MakeCodeBoxes(ctx, codes, CfgCodeBoxes, 8));
  column->addWidget(codes);
  const std::vector<std::string_view> rows = RowControls(RowGroup::UserConfig);
  column->addWidget(MakeRowGroup(ctx, holder, ctl::GroupBoxCfgCode2, rows));
  auto* note = new QLabel(holder);
  note->setObjectName(QString::fromLatin1(ctl::LabelcfgCode));
  ctx.binder.Bind(ctl::LabelcfgCode, note);
  column->addWidget(note);
  column->addStretch(1);
  return holder;
}

QWidget* MakeDryContacts(PageContext& ctx, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  const std::vector<std::string_view> rows = RowControlsOn(ctl::TabSheet24);
  column->addWidget(MakeRowGroup(ctx, holder, ctl::GroupBoxDryContact, rows));
  column->addStretch(1);
  return holder;
}

// The alarm settings: the speaker switch, the UPS event check boxes in three columns, select
// all, clear all and OK. OK and the switch save to the settings file, which is the shell's: it
// binds them (ShellUi).
QWidget* MakeUpsEventPage(PageContext& ctx, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* column = new QVBoxLayout(holder);
  auto* speaker = new QHBoxLayout;
  auto* label = new QLabel(holder);
  label->setObjectName(QString::fromLatin1(ctl::LabelBeeperOnOff));
  ctx.binder.Bind(ctl::LabelBeeperOnOff, label);
  auto* combo = new QComboBox(holder);
  combo->setObjectName(QString::fromLatin1(ctl::ComboBoxBeeperOnOff));
  ctx.binder.Bind(ctl::ComboBoxBeeperOnOff, combo);
  speaker->addWidget(label);
  speaker->addWidget(combo);
  speaker->addStretch(1);
  column->addLayout(speaker);

  auto* group = new QGroupBox(holder);
  group->setObjectName(QString::fromLatin1(ctl::GroupBoxUpsEvent));
  ctx.binder.Bind(ctl::GroupBoxUpsEvent, group);
  auto* grid = new QGridLayout(group);
  constexpr int kRows = 11;
  for (std::size_t i = 0; i < kUpsEventTable.size(); ++i) {
    const std::string_view name = kUpsEventTable[i].checkBox;
    auto* box = new QCheckBox(group);
    box->setObjectName(ToQ(name));
    ctx.binder.Bind(name, box);
    grid->addWidget(box, static_cast<int>(i) % kRows, static_cast<int>(i) / kRows);
  }
  column->addWidget(group);

  auto* buttons = new QHBoxLayout;
  for (const char* name : {ctl::ButtonSelAll, ctl::ButtonClrAll, ctl::ButtonOK}) {
    auto* button = new QPushButton(holder);
    button->setObjectName(QString::fromLatin1(name));
    ctx.binder.Bind(name, button);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(1);
  ctx.binder.OnClick(ctl::ButtonSelAll, [&f = ctx.form] { f.ButtonSelAllClick(); });
  ctx.binder.OnClick(ctl::ButtonClrAll, [&f = ctx.form] { f.ButtonClrAllClick(); });
  return holder;
}

}  // namespace

void BuildServSettingPage(PageContext& ctx) {
  auto* tabs = new QTabWidget(ctx.page);
  tabs->setObjectName(QString::fromLatin1(ctl::PageControl3));
  AddModelTab(ctx.binder, tabs,
              MakeSubPage(ctx, tabs,
                          MakeGroupHolder(ctx, tabs, ctl::GroupBoxSeverSet, RowGroup::System),
                          ctl::ScrollBox1,
                          {ctl::ButtonSaveCurData, ctl::ButtonResumeCurData, ctl::ButtonSaveSet,
                           ctl::ButtonSeverSend},
                          ctl::LabelHintServSet),
              ctl::TabSheet15);
  AddModelTab(ctx.binder, tabs,
              MakeSubPage(ctx, tabs,
                          MakeGroupHolder(ctx, tabs, ctl::GroupBoxBattSet, RowGroup::Battery),
                          ctl::ScrollBox2, {ctl::ButtonBattSetSend}, ctl::LabelHintBatt),
              ctl::TabSheet16);
  AddModelTab(ctx.binder, tabs,
              MakeSubPage(ctx, tabs, MakeUserConfig(ctx, tabs), nullptr, {ctl::ButtonCfgCodeSet}),
              ctl::TabSheet17);
  // The alarm settings are the fourth sub-page.
  AddModelTab(ctx.binder, tabs, MakeUpsEventPage(ctx, tabs), ctl::TabSheetUpsEvent);
  AddModelTab(ctx.binder, tabs,
              MakeSubPage(ctx, tabs, MakeDryContacts(ctx, tabs), nullptr,
                          {ctl::ButtonDryContactSet}),
              ctl::TabSheet24);
  AddModelTab(ctx.binder, tabs, BuildShutdownSubPage(ctx, tabs), ctl::TabSheet25);
  // Page initialisation brings the sub-page of the model to front; the user's own choice is left
  // alone until then.
  ctx.binder.BindCustom(
      ctl::PageControl3,
      [tabs](const Control& c) {
        const QSignalBlocker block(tabs);
        if (c.itemIndex >= 0 && c.itemIndex < tabs->count() && tabs->currentIndex() != c.itemIndex)
          tabs->setCurrentIndex(c.itemIndex);
      },
      tabs);
  ctx.binder.Bind(ctl::ScrollBox1, tabs->widget(0)->findChild<QScrollArea*>());
  ctx.binder.Bind(ctl::ScrollBox2, tabs->widget(1)->findChild<QScrollArea*>());
  InstallEntryAids(ctx, tabs);
  ctx.binder.OnClick(ctl::ButtonSeverSend, [&f = ctx.form] { f.ButtonSeverSendClick(); });
  ctx.binder.OnClick(ctl::ButtonBattSetSend, [&f = ctx.form] { f.ButtonBattSetSendClick(); });
  ctx.binder.OnChange(ctl::ComboBoxBattType, [&f = ctx.form] { f.ComboBoxBattTypeChange(); });
  ctx.binder.OnClick(ctl::ButtonCfgCodeSet, [&f = ctx.form] { f.ButtonCfgCodeSetClick(); });
  ctx.binder.OnChange(ctl::ComboBoxRotationPrt,
                      [&f = ctx.form] { RotationPrtChange(f.Ui(), f.State().LanguageIndex); });
  ctx.binder.OnClick(ctl::ButtonDryContactSet, [&f = ctx.form] { f.ButtonDryContactSetClick(); });
  ctx.binder.OnClick(ctl::ButtonSaveCurData,
                     [&f = ctx.form, tabs] { SaveFieldDataWithDialog(tabs, f); });
  ctx.binder.OnClick(ctl::ButtonResumeCurData, [&f = ctx.form, &b = ctx.binder, tabs] {
    ResumeFieldDataWithDialog(tabs, f, b);
  });

  CoverWithAccessPanel(ctx, tabs,
                       {ctl::Panelpassword2, ctl::Labelpassword2, ctl::Editpassword2,
                        ctl::Buttonpasswod2, &SettingsAccess::Buttonpasswod2Click});
}

}  // namespace vixa::app
