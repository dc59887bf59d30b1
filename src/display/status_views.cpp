#include "display/status_views.h"

#include "display/status_grid.h"
#include "texts/status_texts.h"

namespace vixa {

namespace {

constexpr const char* kGrid = "StringGridVixa";

// Column pair (0, 1, 2) and row of status entry k.
struct Place {
  int pair;
  int row;
};

Place PlaceOf(int k) {
  int pair = 0;
  while (pair < 2 && k >= kUnitStsRowsPerColumn[static_cast<std::size_t>(pair)]) {
    k -= kUnitStsRowsPerColumn[static_cast<std::size_t>(pair)];
    ++pair;
  }
  return {pair, k};
}

GridImage CurrentOrNew(const UiModel& ui) {
  const Control& c = ui.Get(kGrid);
  if (c.colCount == kUnitStsGridCols && c.rowCount == kUnitStsGridRows) return GridImage::Of(c);
  GridImage g(kUnitStsGridCols, kUnitStsGridRows);
  return g;
}

void ColorColumns(GridImage& g) {
  for (int row = 0; row < g.rowCount; ++row) {
    for (int col = 0; col < g.colCount; ++col) {
      g.Color(col, row, col % 2 == 1 ? CellColor::Value : CellColor::Grid);
    }
  }
}

}  // namespace

int StsTextIndex(int value) { return value >= 1 && value <= 3 ? value : 0; }

void UnitStsGridStrInit(AppState& s) {
  GridImage g = CurrentOrNew(s.ui);
  ColorColumns(g);
  for (int k = 0; k < kUnitStsCount; ++k) {
    const Place p = PlaceOf(k);
    g.Set(2 * p.pair, p.row, UnitStsLabels[static_cast<std::size_t>(k)].Str(s.LanguageIndex));
  }
  CommitGrid(s.ui, kGrid, g);
  const std::vector<int> widths = {kUnitStsLabelWidths[0], 0, kUnitStsLabelWidths[1], 0,
                                   kUnitStsLabelWidths[2], 0};
  if (s.ui.Get(kGrid).colWidths != widths) s.ui[kGrid].colWidths = widths;
}

void UnitStsGridFlash(AppState& s) {
  GridImage g = CurrentOrNew(s.ui);
  ColorColumns(g);
  for (int k = 0; k < kUnitStsCount; ++k) {
    const Place p = PlaceOf(k);
    const int value = s.img.StatusImage[kUnitStsRegisters[static_cast<std::size_t>(k)]];
    g.Set(2 * p.pair + 1, p.row,
          std::string(SlotText(UnitStsTexts, s.LanguageIndex, k, StsTextIndex(value))));
  }
  CommitGrid(s.ui, kGrid, g);
}

void StsFlash(AppState& s, ModuleViews& modules) {
  modules.ModuleStsFlash();
  UnitStsGridFlash(s);
}

}  // namespace vixa
