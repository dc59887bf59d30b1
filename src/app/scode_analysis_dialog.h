// The maintenance-code analysis window TFormSCode: one grid AdvStringGridSCode with a row per
// item (number, group, word, item name, state), the group and word cells merged over their rows,
// and each state cell painted by the look the core gives its text.
#pragma once

#include <QDialog>

#include "records/scode_analysis.h"

class QTableWidget;

namespace vixa::app {

class SCodeAnalysisDialog : public QDialog {
 public:
  explicit SCodeAnalysisDialog(QWidget* parent = nullptr);
  // Fills the grid with `result` (128 rows) in language `lang`.
  void Show(const SCodeAnalysisResult& result, int lang);
  QTableWidget* Grid() const { return grid_; }

 private:
  QTableWidget* grid_;
};

}  // namespace vixa::app
