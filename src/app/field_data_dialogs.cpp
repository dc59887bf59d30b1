/*
 * Wraps the core's field-data save and resume actions in file dialogs. Save builds its filters
 * from the snapshot save filters, asks for a path, and passes the path and the chosen filter's
 * index to ButtonSaveCurDataClick. Resume first asks the core which kind of load applies, syncs
 * the binder, then asks for a file. It then either loads offline, or builds a restore plan that
 * the engineer confirms before ConfirmOnlineRestore. A chooser set with SetFieldDataFileChooser
 * can stand in for the real dialog.
 */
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
#include <span>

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
  // The override cursor is restored when the object leaves scope, including an early return or an
  // exception. Copying is deleted so each set is paired with exactly one restore.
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
  // One row per planned change. The four cells are filled in this order: register, caption,
  // current value, value in the file.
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
  // exec runs a local event loop. Only OK counts as consent, so Escape or closing the dialog
  // leaves the settings unwritten.
  return dialog.exec() == QDialog::Accepted;
}

// A function-local static, so the chooser exists at its first use. While it holds an empty
// std::function, AskForFile opens the real QFileDialog.
FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

FileChoice AskForFile(const FileDialogRequest& r) {
  if (Chooser()) return Chooser()(r);
  QFileDialog dialog(r.parent, r.title, r.directory);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(r.filters);
  if (!r.proposedName.isEmpty()) dialog.selectFile(r.proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // The filter index counts from 1. The first filter gives 1, and a selected filter not found in
  // the list gives indexOf -1, so the index is 0.
  return {dialog.selectedFiles().first(),
          static_cast<int>(r.filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

void SetFieldDataFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

void SaveFieldDataWithDialog(QWidget* parent, MainForm& form) {
  FileDialogRequest r;
  r.parent = parent;
  r.title = ToQ(SaveAsTitle.Str(form.State().LanguageIndex));
  r.directory = ProgramDir();
  r.proposedName = QString::fromUtf8(kSnapshotProposedName);
  for (const SnapshotFilter& f : kSnapshotSaveFilters) {
    r.filters << QStringLiteral("%1 (*%2)").arg(QString::fromUtf8(f.label),
                                                 QString::fromUtf8(f.extension));
  }
  r.save = true;
  const FileChoice choice = AskForFile(r);
  // An empty path means the dialog was cancelled, so nothing is saved.
  if (choice.path.isEmpty()) return;
  BusyCursor busy;
  ButtonSaveCurDataClick(form, choice.filterIndex, ToStd(choice.path));
}

void ResumeFieldDataWithDialog(QWidget* parent, MainForm& form, Binder& binder) {
  const int lang = form.State().LanguageIndex;
  const ResumeKind kind = ButtonResumeCurDataClick(form);
  // The pages were reset for an offline load; show that before the dialog covers them.
  binder.Sync();
  FileDialogRequest r;
  r.parent = parent;
  r.title = ToQ(SnapshotOpenTitle.Str(lang));
  r.directory = ProgramDir();
  const std::span<const char* const> filters =
      kind == ResumeKind::Offline ? std::span<const char* const>(kSnapshotOfflineOpenFilters)
                                  : std::span<const char* const>(kSnapshotOnlineOpenFilters);
  for (const char* f : filters) r.filters << QString::fromUtf8(f);
  const QString path = AskForFile(r).path;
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
  // Nothing to confirm when the plan cannot be written or lists no change.
  if (!plan.Writable() || plan.changes.empty()) return;
  if (ConfirmChanges(parent, plan, lang)) ConfirmOnlineRestore(form, plan);
}

}  // namespace vixa::app
