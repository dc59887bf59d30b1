// TabSheet21. History download: the grid StringGridHislog filling most of the page, and under it
// the download button with its notice and progress bar, and the save button with its label.
// Saving asks for a file name (the proposed "HisLog<time>.csv" in the program's folder) and
// hands the chosen path to the core, which writes the file.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/pages/pages.h"
#include "app/pages/status_grid_look.h"
#include "app/qt_convert.h"
#include "model/controls/record_controls.h"
#include "shell/main_form.h"
#include "texts/shell_texts.h"

namespace vixa::app {

namespace {

template <typename W>
W* Named(PageContext& ctx, QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  ctx.binder.Bind(name, w);
  return w;
}

}  // namespace

QTableWidget* MakeRecordGrid(PageContext& ctx, QWidget* parent, const char* name) {
  auto* grid = Named<QTableWidget>(ctx, parent, name);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setWordWrap(false);
  // A wheel step also moves the current record by three rows.
  new ThreeRowWheel(*grid);
  return grid;
}

QProgressBar* MakeRecordProgress(PageContext& ctx, QWidget* parent, const char* name) {
  auto* bar = Named<QProgressBar>(ctx, parent, name);
  bar->setRange(0, 100);
  bar->setTextVisible(false);
  bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: lime; }"));
  bar->setVisible(false);  // hidden while no download runs
  return bar;
}

QString AskCsvName(QWidget* parent, const MainForm& form, const std::string& proposed) {
  const QString dir = QCoreApplication::applicationDirPath();
  return QFileDialog::getSaveFileName(parent, ToQ(SaveAsTitle.Str(form.State().LanguageIndex)),
                                      QDir(dir).filePath(ToQ(proposed)),
                                      QStringLiteral("CSV (*.csv)"));
}

void BuildHislogPage(PageContext& ctx) {
  QWidget* page = ctx.page;
  QTableWidget* grid = MakeRecordGrid(ctx, page, ctl::StringGridHislog);
  // The column titles (row 0) stay in view while the records scroll.
  new FrozenEdges(*grid, {.row = true}, StatusGridDelegate::Mode::LeftText);
  ctx.layout->addWidget(grid, 1);

  auto* download = new QHBoxLayout;
  download->addWidget(Named<QPushButton>(ctx, page, ctl::ButtonDownload));
  auto* notice = Named<QLabel>(ctx, page, ctl::Label2);
  notice->setWordWrap(true);
  download->addWidget(notice, 1);
  ctx.layout->addLayout(download);
  ctx.layout->addWidget(MakeRecordProgress(ctx, page, ctl::ProgressBarDownload));

  auto* save = new QHBoxLayout;
  save->addWidget(Named<QPushButton>(ctx, page, ctl::ButtonSave));
  save->addWidget(Named<QLabel>(ctx, page, ctl::Label10), 1);
  ctx.layout->addLayout(save);

  ctx.binder.OnClick(ctl::ButtonDownload, [&f = ctx.form] { f.ButtonDownloadClick(); });
  ctx.binder.OnClick(ctl::ButtonSave, [&f = ctx.form, page] {
    const QString chosen = AskCsvName(page, f, HislogPage::ProposedFileName());
    if (!chosen.isEmpty()) f.Hislog().ButtonSaveClick(ToStd(chosen));
  });
}

}  // namespace vixa::app
