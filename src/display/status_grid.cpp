/*
 * Builds grid contents away from the presentation model and writes them, and single control
 * properties, into UiModel only when they differ from what it already holds. GridImage stores
 * cells and colours row-major, while every accessor takes (col, row). Out-of-range reads return a
 * shared empty string, and out-of-range writes are dropped. CommitGrid and the Set helpers first
 * look the control up with Find and write through operator[] only on a difference, so an unchanged
 * value leaves the control untouched.
 */
#include "display/status_grid.h"

#include <cctype>

namespace vixa {

namespace {
const std::string kNoText;
}  // namespace

// Negative counts become 0 before both vectors are sized from the clamped counts, so
// cells[row][col] exists for every in-range pair.
GridImage::GridImage(int cols, int rows)
    : colCount(cols < 0 ? 0 : cols),
      rowCount(rows < 0 ? 0 : rows),
      cells(static_cast<std::size_t>(rowCount), std::vector<std::string>(colCount)),
      cellColors(static_cast<std::size_t>(rowCount),
                 std::vector<CellColor>(colCount, CellColor::Default)) {}

GridImage GridImage::Of(const Control& c) {
  GridImage g(c.colCount, c.rowCount);
  for (int row = 0; row < g.rowCount; ++row) {
    for (int col = 0; col < g.colCount; ++col) {
      g.cells[row][col] = c.Cell(col, row);
      g.cellColors[row][col] = c.CellColorAt(col, row);
    }
  }
  return g;
}

void GridImage::Set(int col, int row, std::string text) {
  if (col < 0 || row < 0 || col >= colCount || row >= rowCount) return;
  cells[row][col] = std::move(text);
}

void GridImage::Color(int col, int row, CellColor color) {
  if (col < 0 || row < 0 || col >= colCount || row >= rowCount) return;
  cellColors[row][col] = color;
}

// Any out-of-range cell yields a reference to the file-level empty string, so callers can compare
// or copy the result without a bounds check.
const std::string& GridImage::At(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount || row >= rowCount) return kNoText;
  return cells[row][col];
}

void GridImage::ClearCells() {
  for (auto& r : cells) {
    for (auto& c : r) c.clear();
  }
}

// Size, texts and colours must all match for nothing to be written and false returned. A control
// not yet in the model is created by operator[] and counts as a change. Column widths and
// visibility are never touched here.
bool CommitGrid(UiModel& ui, std::string_view name, const GridImage& grid) {
  if (const Control* c = ui.Find(name)) {
    if (c->colCount == grid.colCount && c->rowCount == grid.rowCount && c->cells == grid.cells &&
        c->cellColors == grid.cellColors) {
      return false;
    }
  }
  Control& c = ui[name];
  c.colCount = grid.colCount;
  c.rowCount = grid.rowCount;
  c.cells = grid.cells;
  c.cellColors = grid.cellColors;
  return true;
}

void SetVisible(UiModel& ui, std::string_view name, bool visible) {
  const Control* c = ui.Find(name);
  if (c && c->visible == visible) return;
  ui[name].visible = visible;
}

void SetItemIndex(UiModel& ui, std::string_view name, int index) {
  const Control* c = ui.Find(name);
  if (c && c->itemIndex == index) return;
  ui[name].itemIndex = index;
}

void SetCaption(UiModel& ui, std::string_view name, const std::string& caption) {
  const Control* c = ui.Find(name);
  if (c && c->caption == caption) return;
  ui[name].caption = caption;
}

// An index outside the items becomes -1 with an empty caption; three items with index 3 give -1
// and an empty caption. The caption is compared too, so a changed selection text alone still
// counts as a change.
void SetComboItems(UiModel& ui, std::string_view name, std::vector<std::string> items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) index = -1;
  std::string text = index >= 0 ? items[static_cast<std::size_t>(index)] : std::string();
  const Control* c = ui.Find(name);
  if (c && c->items == items && c->itemIndex == index && c->caption == text) return;
  Control& w = ui[name];
  w.items = std::move(items);
  w.itemIndex = index;
  w.caption = std::move(text);
}

}  // namespace vixa
