// Names of the UPS history events, indexed by event code 0..197, in the three languages. Two
// tables: the standard names, and the names of UPS units with the 20-character display (chosen
// by bit 5 of the customization code).
#pragma once

#include <array>

#include "texts/local_text.h"

namespace vixa {

inline constexpr int kHislogEventCount = 198;
using HislogEventTable = std::array<LocalText, kHislogEventCount>;

const HislogEventTable& HislogEventText();
const HislogEventTable& HislogEventTextSciLcd();

}  // namespace vixa
