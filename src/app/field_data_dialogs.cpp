#include "app/field_data_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/binder.h"
#include "app/qt_convert.h"
#include "shell/field_data.h"
#include "shell/main_form.h"
#include "texts/shell_texts.h"
#include "texts/snapshot_texts.h"

namespace vixa::app {

namespace {

// A wait cursor for the time a snapshot file is written or read (the history sheet alone holds
// several thousand cells).
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }

// The list of settings an online restore would change, and OK / Cancel.
bool ConfirmChanges(QWidget* parent, const RestorePlan& plan, int lang) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("DialogRestoreConfirm"));
  dialog.setWindowTitle(ToQ(RestoreConfirmTitle.Str(lang)));
  auto* column = new QVBoxLayout(&dialog);
  auto* question = new QLabel(ToQ(RestoreConfirmQuestion.Str(lang)), &dialog);
  question->setWordWrap(true);
  column->addWidget(question);
  auto* table = new QTableWidget(static_cast<int>(plan.changes.size()), 4, &dialog);
  table->setObjectName(QStringLiteral("GridRestoreChanges"));
  QStringList headers;
  for (const LocalText& h : RestoreConfirmColumns) headers << ToQ(h.Str(lang));
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  int row = 0;
  for (const RestoreChange& c : plan.changes) {
    const QString cells[4] = {QString::number(c.reg), ToQ(c.caption), QString::number(c.now),
                              QString::number(c.file)};
    for (int col = 0; col < 4; ++col) table->setItem(row, col, new QTableWidgetItem(cells[col]));
    ++row;
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(table, 1);
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(buttons);
  dialog.resize(640, 420);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void SaveFieldDataWithDialog(QWidget* parent, MainForm& form) {
  QFileDialog dialog(parent, ToQ(SaveAsTitle.Str(form.State().LanguageIndex)), ProgramDir());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const SnapshotFilter& f : kSnapshotSaveFilters) {
    filters << QStringLiteral("%1 (*%2)").arg(QString::fromUtf8(f.label),
                                               QString::fromUtf8(f.extension));
  }
  dialog.setNameFilters(filters);
  dialog.selectFile(QString::fromUtf8(kSnapshotProposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  BusyCursor busy;
  ButtonSaveCurDataClick(form, filterIndex, ToStd(dialog.selectedFiles().first()));
}

void ResumeFieldDataWithDialog(QWidget* parent, MainForm& form, Binder& binder) {
  const int lang = form.State().LanguageIndex;
  const ResumeKind kind = ButtonResumeCurDataClick(form);
  // The pages were reset for an offline load; show that before the dialog covers them.
  binder.Sync();
  const QString filter =
      kind == ResumeKind::Offline
          ? QStringLiteral("UPSFieldData (*.xlsx *.xls *.csv);;*.xlsx;;*.xls;;*.csv")
          : QStringLiteral("UPSFieldData (*.xlsx)");
  const QString path =
      QFileDialog::getOpenFileName(parent, ToQ(SnapshotOpenTitle.Str(lang)), ProgramDir(), filter);
  if (path.isEmpty()) return;
  if (kind == ResumeKind::Offline) {
    BusyCursor busy;
    ResumeOfflineChosen(form, ToStd(path));
    return;
  }
  RestorePlan plan;
  {
    BusyCursor busy;
    plan = ResumeOnlineChosen(form, ToStd(path));
  }
  if (!plan.Writable() || plan.changes.empty()) return;
  if (ConfirmChanges(parent, plan, lang)) ConfirmOnlineRestore(form, plan);
}

}  // namespace vixa::app
