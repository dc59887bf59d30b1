/*
 * Decides from the UPS type and bit 1 of the two system codes whether each measurement grid takes
 * its phase form or its single form, and lays the four grids and the voltage charts out to match.
 * The row placement laid out here is the one the page refresh writes values into: labels start at
 * row 1 when there is a header and at row 0 when there is none.
 */
#include "display/measure_layout.h"

#include <span>

#include "texts/measure_texts.h"

namespace vixa {

namespace {

// Tests bit 1 (mask 0x0002): 0x0003 gives true and 0x0001 gives false.
bool Bit1(std::uint16_t word) { return (word & 0x0002) != 0; }

// Lays one grid out: in the phase form (header row 0 holding `header` in columns 1.., labels
// from row 1) or the single form (no header, labels from row 0, values in column 1).
void LayOutGrid(Control& grid, std::span<const LocalText> labels, int lang, bool phaseForm,
                std::span<const std::string_view> header) {
  // Example: four labels in phase form with a three-entry header give 4 columns and 5 rows, while
  // the single form gives 2 columns and 4 rows.
  const int rows = static_cast<int>(labels.size()) + (phaseForm ? 1 : 0);
  const int cols = phaseForm ? static_cast<int>(header.size()) + 1 : 2;
  grid.SetGridSize(cols, rows);
  StringGridClear(grid);
  // Each row's colours are reset to Default at the new column count before the header row and the
  // label column are marked Fixed.
  for (auto& row : grid.cellColors) row.assign(static_cast<std::size_t>(cols), CellColor::Default);
  const int first = phaseForm ? 1 : 0;
  if (phaseForm) {
    for (int c = 0; c < cols; ++c) grid.SetCellColor(c, 0, CellColor::Fixed);
    for (std::size_t k = 0; k < header.size(); ++k) {
      grid.SetCell(static_cast<int>(k) + 1, 0, std::string(header[k]));
    }
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int row = first + static_cast<int>(i);
    grid.SetCell(0, row, labels[i].Str(lang));
    grid.SetCellColor(0, row, CellColor::Fixed);
  }
}

void SetLabelColumnWidth(Control& grid, int chars) {
  // The width list is grown with zeros up to the column count so that index 0 exists; only the
  // label column's width is set.
  if (grid.colWidths.size() < static_cast<std::size_t>(grid.colCount)) {
    grid.colWidths.resize(static_cast<std::size_t>(grid.colCount), 0);
  }
  if (!grid.colWidths.empty()) grid.colWidths[0] = chars;
}

void InitVoltChart(UiModel& ui, const char* chart, const char* line) {
  auto& axes = ui[chart].axes;
  axes.leftMin = kVoltAxisMin;
  axes.leftMax = kVoltAxisMax;
  axes.dateTime = true;
  auto& series = ui[line].series;
  // Makes sure the line has the one series that the chart code writes into.
  if (series.empty()) series.resize(1);
}

}  // namespace

MeasureLayout MeasureLayoutFor(int upsType, std::uint16_t systemCode1, std::uint16_t systemCode2) {
  MeasureLayout l;
  switch (upsType) {
    case 1:
    case 2:
    case 4:
      break;
    case 0:
    case 3:
      // For types 0 and 3 a set bit means single-phase, so each flag is the inverse of its bit.
      l.bypassOutThreePhase = !Bit1(systemCode1);
      l.mainsThreePhase = !Bit1(systemCode2);
      break;
    case 5:
    case 6:
    case 7:
      l.bypassOutThreePhase = false;
      l.mainsThreePhase = Bit1(systemCode1);
      l.battTwoStrings = false;
      break;
    // Any type value not listed above, negative ones included, gets the all-single form.
    default:  // 8
      l.bypassOutThreePhase = false;
      l.mainsThreePhase = false;
      l.battTwoStrings = false;
      break;
  }
  return l;
}

MeasureLayout CurrentMeasureLayout(const AppState& s) {
  return MeasureLayoutFor(s.UpsType, s.img.SettingImage[329], s.img.SettingImage[330]);
}

void StringGridClear(Control& grid) {
  for (auto& row : grid.cells) {
    for (auto& cell : row) cell.clear();
  }
}

void MeasureGridStrInit(AppState& s) {
  const MeasureLayout l = CurrentMeasureLayout(s);
  const int lang = s.LanguageIndex;
  const auto& labels = MeasureRowLabels;
  LayOutGrid(s.ui[kGridBypass], labels.bypass, lang, l.bypassOutThreePhase, kPhaseHeader);
  LayOutGrid(s.ui[kGridMain], labels.mains, lang, l.mainsThreePhase, kPhaseHeader);
  LayOutGrid(s.ui[kGridOut], labels.output, lang, l.bypassOutThreePhase, kPhaseHeader);
  LayOutGrid(s.ui[kGridBatt], labels.battery, lang, l.battTwoStrings, kBattStringHeader);
  SetLabelColumnWidth(s.ui[kGridOut], kOutLabelColumnChars);
  SetLabelColumnWidth(s.ui[kGridBatt], kBattLabelColumnChars);
  for (const VoltChartNames& c : kVoltCharts) InitVoltChart(s.ui, c.chart, c.line);
}

}  // namespace vixa
