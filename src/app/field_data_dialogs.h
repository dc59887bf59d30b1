// The file dialogs and the confirmation behind the two field-data buttons of the system settings
// sub-page. The core decides what is written, loaded or restored; these only ask the engineer.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vixa {
class MainForm;
}

namespace vixa::app {

class Binder;

// What the engineer chose in a file dialog: the path (empty when the dialog was cancelled) and
// the name filter, counted from 1.
struct FileChoice {
  QString path;
  int filterIndex = 0;
};
struct FileDialogRequest {
  QWidget* parent = nullptr;
  QString title;
  QString directory;
  QString proposedName;  // save dialogs only
  QStringList filters;   // "label (*.ext)"
  bool save = false;
};
using FileChooser = std::function<FileChoice(const FileDialogRequest&)>;
// Replaces the file dialogs (tests answer them without a dialog); an empty chooser restores
// the dialogs.
void SetFieldDataFileChooser(FileChooser chooser);

// "数据保存": the save dialog with the workbook and text-file filters, then the save, under a
// busy cursor.
void SaveFieldDataWithDialog(QWidget* parent, MainForm& form);
// "数据恢复": with the port closed, the open dialog for any snapshot file and the offline load;
// with the port open, the open dialog for a workbook, the list of settings that would change and
// the engineer's confirmation before the write list starts.
void ResumeFieldDataWithDialog(QWidget* parent, MainForm& form, Binder& binder);

}  // namespace vixa::app
