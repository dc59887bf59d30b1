/*
 * Fills StringGridVixa, the whole-unit status grid, from StatusImage, with labels in the even
 * columns and value texts in the odd columns of three column pairs. Each row's register is looked
 * up by name at compile time and checked against the label table's register numbers, so a renamed
 * or reordered entry fails the build. The text-init and flash steps both start from the grid's
 * current contents when its size already matches. Each recolours every column, changes only its
 * own cells and commits through CommitGrid, so it leaves the other step's cells in place.
 */
#include "display/status_views.h"

#include <array>
#include <string_view>

#include "display/status_grid.h"
#include "link/register_map.h"
#include "model/controls/status_controls.h"
#include "texts/status_texts.h"

namespace vixa {

namespace {

constexpr const char* kGrid = ctl::StringGridVixa;

// The status words the grid shows, by their names in the register map; the label table's
// register numbers must be these.
constexpr std::array<std::string_view, kUnitStsCount> kUnitStsNames = {
    "SupplySource",      "BatteryState",      "Epo",
    "OnUpsBanned",       "ManualBypass",      "BatteryVoltageLow",
    "BatteryReversed",   "BatteryEod",        "BypassOverload",
    "BypassOverloadTimeout", "BypassUntrack", "TransferTimeLimit",
    "OutputShorted",     "GeneratorInput",    "InputFail",
    "BypassSequenceFail", "BypassVoltageFail", "BatteryTestState",
    "BatteryMaintenanceState", "MaintenanceBreaker", "InverterOnLess",
    "InputNeutralLost",  "BypassFanFail",
};

// A name the map does not know stops the compilation here.
constexpr std::array<int, kUnitStsCount> kUnitStsRegs = [] {
  std::array<int, kUnitStsCount> regs{};
  for (std::size_t k = 0; k < regs.size(); ++k) {
    regs[k] = FindRegister(RegImage::StatusLow, kUnitStsNames[k])->reg;
  }
  return regs;
}();

constexpr bool LabelRegistersMatchTheMap() {
  for (std::size_t k = 0; k < kUnitStsRegs.size(); ++k) {
    if (kUnitStsRegs[k] != kUnitStsRegisters[k]) return false;
  }
  return true;
}
static_assert(LabelRegistersMatchTheMap(), "a status row shows another register than its name");

// Column pair (0, 1, 2) and row of status entry k.
struct Place {
  int pair;
  int row;
};

// Entries fill column pair 0 first, then pair 1, and whatever is left goes to pair 2 with no
// bound. If pair 0 held 8 rows and k were 10, the result would be pair 1, row 2.
Place PlaceOf(int k) {
  int pair = 0;
  while (pair < 2 && k >= kUnitStsRowsPerColumn[static_cast<std::size_t>(pair)]) {
    k -= kUnitStsRowsPerColumn[static_cast<std::size_t>(pair)];
    ++pair;
  }
  return {pair, k};
}

// A grid of any other size is replaced by a blank 6x8 image, so the first text-init or flash after
// a layout change starts from empty cells.
GridImage CurrentOrNew(const UiModel& ui) {
  const Control& c = ui.Get(kGrid);
  if (c.colCount == kUnitStsGridCols && c.rowCount == kUnitStsGridRows) return GridImage::Of(c);
  GridImage g(kUnitStsGridCols, kUnitStsGridRows);
  return g;
}

void ColorColumns(GridImage& g) {
  for (int row = 0; row < g.rowCount; ++row) {
    for (int col = 0; col < g.colCount; ++col) {
      // Odd value columns get CellColor::Value and even label columns get CellColor::Grid, on
      // every redraw.
      g.Color(col, row, col % 2 == 1 ? CellColor::Value : CellColor::Grid);
    }
  }
}

}  // namespace

// A value of 2 gives slot 2, while 0, 4 or 65535 all give slot 0.
int StsTextIndex(int value) { return value >= 1 && value <= 3 ? value : 0; }

void UnitStsGridStrInit(AppState& s) {
  GridImage g = CurrentOrNew(s.ui);
  ColorColumns(g);
  for (int k = 0; k < kUnitStsCount; ++k) {
    const Place p = PlaceOf(k);
    g.Set(2 * p.pair, p.row, UnitStsLabels[static_cast<std::size_t>(k)].Str(s.LanguageIndex));
  }
  CommitGrid(s.ui, kGrid, g);
  // Value columns get width 0, and only the label columns carry widths. The list is written only
  // when it differs, since CommitGrid leaves colWidths alone.
  const std::vector<int> widths = {kUnitStsLabelWidths[0], 0, kUnitStsLabelWidths[1], 0,
                                   kUnitStsLabelWidths[2], 0};
  if (s.ui.Get(kGrid).colWidths != widths) s.ui[kGrid].colWidths = widths;
}

void UnitStsGridFlash(AppState& s) {
  GridImage g = CurrentOrNew(s.ui);
  ColorColumns(g);
  for (int k = 0; k < kUnitStsCount; ++k) {
    const Place p = PlaceOf(k);
    // The raw word is widened to int, so any value outside 1..3, large ones included, falls to
    // slot 0.
    const int value = s.img.StatusImage[kUnitStsRegs[static_cast<std::size_t>(k)]];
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
