// Labels and value texts of the whole-unit status grid StringGridVixa.
//
// The 23 status rows stand in three column pairs: labels in columns 0, 2, 4 and values in
// columns 1, 3, 5. Entry k of the tables is row k of pair 0/1 for k 0..7, row k-8 of pair 2/3 for
// k 8..15 and row k-16 of pair 4/5 for k 16..22 (row 7 of pair 4/5 stays empty).
#pragma once

#include <array>
#include <cstdint>

#include "texts/local_text.h"
#include "texts/text_layouts.h"

namespace vixa {

inline constexpr int kUnitStsCount = 23;
inline constexpr std::array<int, 3> kUnitStsRowsPerColumn = {8, 8, 7};

// StatusImage register shown by each entry.
inline constexpr std::array<std::uint16_t, kUnitStsCount> kUnitStsRegisters = {
    81, 82, 85,  105, 106, 107, 108, 97,  // pair 0/1
    92, 93, 94,  95,  96,  87,  88,  89,  // pair 2/3
    90, 99, 101, 84,  86,  110, 111,      // pair 4/5
};

// Row labels, one block of 23 entries.
extern const std::array<LocalText, kUnitStsCount> UnitStsLabels;
// Value texts: slot 0 for any status value other than 1..3, slots 1..3 for those values;
// slot 4 is never shown. Slots without a meaning hold a single space.
extern const std::array<SlotRow, kUnitStsCount> UnitStsTexts;

}  // namespace vixa
