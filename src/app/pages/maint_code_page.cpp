// TabSheet12. Maintenance codes: the download page TabSheet13 (the one-column record grid, the
// analysis memo a double-click on a record's first line fills, download, save and analyse) and
// the trigger page TabSheet14 with GroupBoxSCode, 128 check boxes in eight rows of sixteen (row
// S0, S1, A0 .. A5 is a trigger register, bit 0 on the left), the set and default buttons, all
// behind PanelSCodePWD until a password has opened it.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/settings_widgets.h"
#include "app/qt_convert.h"
#include "app/scode_analysis_dialog.h"
#include "model/controls/record_controls.h"
#include "settings/settings_map.h"
#include "shell/main_form.h"
#include "shell/settings_access.h"

namespace vixa::app {

namespace {

template <typename W>
W* Named(PageContext& ctx, QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  ctx.binder.Bind(name, w);
  return w;
}

QWidget* MakeDownloadTab(PageContext& ctx, QWidget* parent) {
  auto* tab = new QWidget(parent);
  auto* row = new QHBoxLayout(tab);
  auto* grid = MakeRecordGrid(ctx, tab, ctl::StringGridSCode);
  QFont bold = grid->font();
  bold.setBold(true);
  grid->setFont(bold);
  row->addWidget(grid, 1);

  auto* side = new QVBoxLayout;
  auto* download = new QHBoxLayout;
  download->addWidget(Named<QPushButton>(ctx, tab, ctl::ButtonSCodeDownload));
  auto* wait = Named<QLabel>(ctx, tab, ctl::LabelSCodeWait);
  wait->setWordWrap(true);
  download->addWidget(wait, 1);
  side->addLayout(download);
  side->addWidget(MakeRecordProgress(ctx, tab, ctl::ProgressBarSCode));
  auto* save = new QHBoxLayout;
  save->addWidget(Named<QPushButton>(ctx, tab, ctl::ButtonSCodeSave));
  save->addWidget(Named<QLabel>(ctx, tab, ctl::LabelSCodePath), 1);
  side->addLayout(save);
  auto* hint = Named<QLabel>(ctx, tab, ctl::Label90);
  hint->setWordWrap(true);
  side->addWidget(hint);
  auto* memo = Named<QPlainTextEdit>(ctx, tab, ctl::MemoSCodeAnalyze);
  memo->setMinimumSize(294, 210);
  memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: blue; color: yellow; }"));
  side->addWidget(memo, 1);
  auto* analyse = new QHBoxLayout;
  analyse->addStretch(1);
  analyse->addWidget(Named<QPushButton>(ctx, tab, ctl::ButtonSCodeAnalyze));
  side->addLayout(analyse);
  row->addLayout(side);

  Binder& b = ctx.binder;
  MainForm& f = ctx.form;
  b.OnClick(ctl::ButtonSCodeDownload, [&f] { f.ButtonSCodeDownloadClick(); });
  b.OnClick(ctl::ButtonSCodeSave, [&f, tab] {
    const QString chosen = AskCsvName(tab, f, SCodePage::ProposedFileName());
    if (!chosen.isEmpty()) f.SCode().ButtonSCodeSaveClick(ToStd(chosen));
  });
  QObject::connect(grid, &QTableWidget::cellDoubleClicked, grid, [&b, &f](int r, int) {
    b.Forward([&b, &f, r] {
      b.Model()[ctl::StringGridSCode].itemIndex = r;
      f.SCode().StringGridSCodeDblClick();
    });
  });
  // The analysis window is made once, over the main window, and shown again for each analysis.
  auto dialog = std::make_shared<QPointer<SCodeAnalysisDialog>>();
  b.OnClick(ctl::ButtonSCodeAnalyze, [&f, tab, dialog] {
    const auto result = f.SCode().ButtonSCodeAnalyzeClick();
    if (!result) return;
    if (dialog->isNull()) *dialog = new SCodeAnalysisDialog(tab->window());
    (*dialog)->Show(*result, f.State().LanguageIndex);
  });
  return tab;
}

}  // namespace

void BuildMaintCodePage(PageContext& ctx) {
  auto* tabs = new QTabWidget(ctx.page);
  tabs->setObjectName(QStringLiteral("PageControl2"));
  AddModelTab(ctx.binder, tabs, MakeDownloadTab(ctx, tabs), ctl::TabSheet13);
  auto* tab = new QWidget(tabs);
  auto* column = new QVBoxLayout(tab);
  auto* group = new QGroupBox(tab);
  group->setObjectName(QString::fromLatin1(ctl::GroupBoxSCode));
  ctx.binder.Bind(ctl::GroupBoxSCode, group);
  auto* grid = new QGridLayout(group);
  grid->setHorizontalSpacing(6);
  constexpr int kRows = kSCodeBoxCount / 16;
  const char* const rowNames[kRows] = {"S0:", "S1:", "A0:", "A1:", "A2:", "A3:", "A4:", "A5:"};
  // Register and bit marks read the same in every language; named, they are no layout texts.
  auto* first = new QLabel(QStringLiteral("bit0"), group);
  first->setObjectName(QStringLiteral("SCodeBitFirst"));
  auto* last = new QLabel(QStringLiteral("bit15"), group);
  last->setObjectName(QStringLiteral("SCodeBitLast"));
  grid->addWidget(first, 0, 1, 1, 2);
  grid->addWidget(last, 0, 15, 1, 2, Qt::AlignRight);
  for (int r = 0; r < kRows; ++r) {
    auto* rowName = new QLabel(QString::fromLatin1(rowNames[r]), group);
    rowName->setObjectName(QStringLiteral("SCodeRow%1").arg(r));
    grid->addWidget(rowName, r + 1, 0);
    for (int bit = 0; bit < 16; ++bit) {
      const int tag = r * 16 + bit;
      auto* box = new QCheckBox(group);
      box->setObjectName(QString::fromLatin1(ctl::kSCodeBoxes[tag]));
      ctx.binder.Bind(ctl::kSCodeBoxes[tag], box);
      grid->addWidget(box, r + 1, bit + 1);
    }
  }
  grid->setColumnStretch(17, 1);
  column->addWidget(group);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Named<QPushButton>(ctx, tab, ctl::ButtonSCodeDefault));
  buttons->addWidget(Named<QPushButton>(ctx, tab, ctl::ButtonSCodeTriggerSend));
  column->addLayout(buttons);
  column->addStretch(1);
  // The trigger boxes and buttons are reached only once a password has opened the page.
  auto* guarded = new QWidget(tabs);
  auto* guardedLayout = new QVBoxLayout(guarded);
  guardedLayout->setContentsMargins(0, 0, 0, 0);
  tab->setParent(guarded);
  PageContext inner{guarded, guardedLayout, nullptr, ctx.binder, ctx.form, ctx.access};
  CoverWithAccessPanel(inner, tab,
                       {ctl::PanelSCodePWD, ctl::LabelSCodePWD, ctl::EditSCodePWD,
                        ctl::ButtonSCodeOK, &SettingsAccess::ButtonSCodeOKClick});
  AddModelTab(ctx.binder, tabs, guarded, ctl::TabSheet14);
  ctx.binder.OnClick(ctl::ButtonSCodeTriggerSend,
                     [&f = ctx.form] { f.SCode().ButtonSCodeTriggerSendClick(); });
  ctx.binder.OnClick(ctl::ButtonSCodeDefault,
                     [&f = ctx.form] { f.SCode().ButtonSCodeDefaultClick(); });
  ctx.layout->addWidget(tabs, 1);
}

}  // namespace vixa::app
