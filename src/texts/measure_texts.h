// Texts of the bypass, mains, output and battery measurement grids and of the home-page labels.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

// Row labels of the four measurement grids, one block per grid, rows in grid order.
struct MeasureRowLabelTables {
  std::array<LocalText, 4> bypass;   // StringGridBypass: volt, curr, freq, PF
  std::array<LocalText, 4> mains;    // StringGridMain: volt, curr, freq, PF
  std::array<LocalText, 8> output;   // StringGridOut: volt, curr, freq, PF, S, P, Q, load
  std::array<LocalText, 6> battery;  // StringGridBatt: volt, curr, capacity, time, temps
};
extern const MeasureRowLabelTables MeasureRowLabels;

// Texts that are the same in every language.
// Phase header of the three-phase form: row 0, columns 1 to 3.
inline constexpr std::array<std::string_view, 3> kPhaseHeader = {"A", "B", "C"};
// Column headers of the battery grid's two-string form (positive and negative string).
inline constexpr std::array<std::string_view, 2> kBattStringHeader = {"POS", "NEG"};
// Prefixes of the home-page labels in three-phase form and of the two battery labels.
inline constexpr std::array<std::string_view, 3> kHomePhasePrefix = {"A:", "B:", "C:"};
inline constexpr std::array<std::string_view, 2> kHomeBattPrefix = {"Pos:", "Neg:"};
// Shown instead of a value that has no meaning at the moment.
inline constexpr std::string_view kNoBattTimeText = "----.-";         // no battery connected
inline constexpr std::string_view kNoTempText = "--.-";               // temperature not measured
inline constexpr std::string_view kNoVersionText = "** . *** . ***";  // monitor version unknown
// Shown in place of every value while the images hold no reading (no acquisition cycle has
// ended since the link was lost or the connection made), so a cleared 0 never reads as 0 V.
inline constexpr std::string_view kStaleValueText = "—";

}  // namespace vixa
