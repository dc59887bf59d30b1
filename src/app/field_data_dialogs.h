// The file dialogs and the confirmation behind the two field-data buttons of the system settings
// sub-page. The core decides what is written, loaded or restored; these only ask the engineer.
#pragma once

class QWidget;

namespace vixa {
class MainForm;
}

namespace vixa::app {

class Binder;

// "数据保存": the save dialog with the workbook and text-file filters, then the save, under a
// busy cursor.
void SaveFieldDataWithDialog(QWidget* parent, MainForm& form);
// "数据恢复": with the port closed, the open dialog for any snapshot file and the offline load;
// with the port open, the open dialog for a workbook, the list of settings that would change and
// the engineer's confirmation before the write list starts.
void ResumeFieldDataWithDialog(QWidget* parent, MainForm& form, Binder& binder);

}  // namespace vixa::app
