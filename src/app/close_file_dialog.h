// TfmCloseFile: the applications closed at the last PC shutdown and where their documents went,
// read from CLOSEAPP.INI each time the window is shown.
#pragma once

#include <QDialog>

#include "shell/close_file.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vixa::app {

class CloseFileDialog : public QDialog {
  Q_OBJECT

 public:
  CloseFileDialog(const std::string& path, int languageIndex, QWidget* parent);

  // FormActivate: fills both lists from the file.
  void Activate();
  QListWidget& Apps() { return *listbox1_; }
  QListWidget& Files() { return *listBox2_; }
  QPushButton& Ok() { return *button1_; }

 private:
  void Fill();

  TfmCloseFile model_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QListWidget* listbox1_ = nullptr;
  QListWidget* listBox2_ = nullptr;
  QPushButton* button1_ = nullptr;
};

}  // namespace vixa::app
