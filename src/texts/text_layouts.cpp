/*
 * Implements the readers of block, pair and slot tables. An item, row, slot or state outside its
 * table gives the empty view; lang is passed straight to LocalText unchecked.
 */
#include "texts/text_layouts.h"

namespace vixa {

std::string_view BlockText(std::span<const LocalText> table, int lang, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return {};
  return table[static_cast<std::size_t>(i)][lang];
}

// Uses Str so the items are owned strings.
std::vector<std::string> BlockItems(std::span<const LocalText> table, int lang) {
  std::vector<std::string> items;
  items.reserve(table.size());
  for (const LocalText& text : table) items.push_back(text.Str(lang));
  return items;
}

// Any state other than 0 or 1, negative ones included, gives the empty view.
std::string_view PairText(const TextPair& pair, int lang, int s) {
  if (s == 0) return pair.idle[lang];
  if (s == 1) return pair.active[lang];
  return {};
}

std::string_view SlotText(std::span<const SlotRow> table, int lang, int r, int s) {
  if (r < 0 || static_cast<std::size_t>(r) >= table.size()) return {};
  if (s < 0 || s >= kSlotsPerRow) return {};
  return table[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)][lang];
}

}  // namespace vixa
