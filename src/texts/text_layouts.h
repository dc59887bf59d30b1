// The three layouts of the program's text tables and their accessors.
//
//   Block: a list of items; item i in language L.
//   Pair:  a two-state caption; state 0 is the idle caption, state 1 the active one.
//   Slot:  status value texts; row r has five slots chosen by the status value, slot s in
//          language L. Slots that carry no meaning hold a single space.
//
// An index outside a table reads as the empty text, so a caller's slip shows nothing rather than
// reading past the table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/local_text.h"

namespace vixa {

// Idle and active caption of a control that flips between two states.
struct TextPair {
  LocalText idle;
  LocalText active;
};

inline constexpr int kSlotsPerRow = 5;
using SlotRow = std::array<LocalText, kSlotsPerRow>;

// Item i of a block table in language lang.
std::string_view BlockText(std::span<const LocalText> table, int lang, int i);
// Every item of a block table in language lang, in order (combo and list items).
std::vector<std::string> BlockItems(std::span<const LocalText> table, int lang);
// State s (0 idle, 1 active) of a pair in language lang.
std::string_view PairText(const TextPair& pair, int lang, int s);
// Slot s of row r of a slot table in language lang.
std::string_view SlotText(std::span<const SlotRow> table, int lang, int r, int s);

}  // namespace vixa
