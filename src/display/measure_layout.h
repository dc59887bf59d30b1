// Which form each measurement section takes for the UPS type and the phase bits, and the grid
// text-init step of the bypass, mains, output and battery pages.
//
// The phase bits are bit 1 of the system codes (settings registers 329 and 330):
//   types 0 and 3: bit 1 of 329 set = single-phase output ("Out 3/1(1)"),
//                  bit 1 of 330 set = single-phase mains input ("In 3/1(1)");
//   types 5, 6, 7: bit 1 of 329 set = three-phase mains input ("11/31(1)").
#pragma once

#include <cstdint>

#include "link/app_state.h"
#include "model/controls/measure_controls.h"

namespace vixa {

struct MeasureLayout {
  bool bypassOutThreePhase = true;  // bypass and output: phases A, B, C in columns 1..3
  bool mainsThreePhase = true;      // mains: phases A, B, C in columns 1..3
  bool battTwoStrings = true;       // battery: positive and negative string in columns 1, 2
};

MeasureLayout MeasureLayoutFor(int upsType, std::uint16_t systemCode1, std::uint16_t systemCode2);
// The layout for the current type and the system codes as last read.
MeasureLayout CurrentMeasureLayout(const AppState& s);

// Names of the four grids.
inline constexpr const char* kGridBypass = ctl::StringGridBypass;
inline constexpr const char* kGridMain = ctl::StringGridMain;
inline constexpr const char* kGridOut = ctl::StringGridOut;
inline constexpr const char* kGridBatt = ctl::StringGridBatt;

// The voltage chart of each page and its one series, in the order bypass, mains, output,
// battery.
struct VoltChartNames {
  const char* chart;
  const char* line;
};
inline constexpr VoltChartNames kVoltCharts[4] = {{ctl::ChartByVolt, ctl::LineByVolt},
                                                  {ctl::ChartMainVolt, ctl::LineMainVolt},
                                                  {ctl::ChartOutVolt, ctl::LineOutVolt},
                                                  {ctl::ChartBattVolt, ctl::LineBattVolt}};

// Width of the label column of the output and battery grids: 115 and 105 pixels on the window
// they were laid out for, given in characters as the model keeps widths.
inline constexpr int kOutLabelColumnChars = 15;
inline constexpr int kBattLabelColumnChars = 14;

// The left axis of the four voltage charts is fixed at 0..300 V.
inline constexpr double kVoltAxisMin = 0;
inline constexpr double kVoltAxisMax = 300;

// Empties every cell of the grid, keeping its size.
void StringGridClear(Control& grid);

// Text-init of the measurement pages for the current type, phase bits and language: clears the
// four grids, writes the phase headers and row labels of each grid's form, sets the label column
// widths, switches the four voltage series to date-time values and fixes the charts' left axis
// at 0..300.
void MeasureGridStrInit(AppState& s);

}  // namespace vixa
