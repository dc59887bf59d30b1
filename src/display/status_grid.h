// Small helpers of the status and module views: a grid built off-model and written into the
// presentation model only when it differs, and property writes that mark a control changed only
// when the value really changes (the views redraw after every acquisition cycle, the window
// repaints only what changed).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/int_text.h"
#include "model/ui_model.h"

namespace vixa {

// The cells and cell colours of a grid, addressed (col, row) like the grids of the window.
struct GridImage {
  int colCount = 0;
  int rowCount = 0;
  std::vector<std::vector<std::string>> cells;     // [row][col]
  std::vector<std::vector<CellColor>> cellColors;  // [row][col]

  GridImage() = default;
  GridImage(int cols, int rows);
  // The grid as the model holds it now.
  static GridImage Of(const Control& c);

  // Writes outside the grid are ignored (a grid never grows by a stray write).
  void Set(int col, int row, std::string text);
  void Color(int col, int row, CellColor color);
  const std::string& At(int col, int row) const;
  // StringGridClear: every cell empty; colours stay.
  void ClearCells();
};

// Puts `grid` into control `name`; returns whether anything changed.
bool CommitGrid(UiModel& ui, std::string_view name, const GridImage& grid);

// Single-property writes that leave the control untouched when the value is the same.
void SetVisible(UiModel& ui, std::string_view name, bool visible);
void SetItemIndex(UiModel& ui, std::string_view name, int index);
void SetCaption(UiModel& ui, std::string_view name, const std::string& caption);
// Items, selected index and the shown text (the selected item's text, or empty) of a combo.
void SetComboItems(UiModel& ui, std::string_view name, std::vector<std::string> items, int index);

}  // namespace vixa
