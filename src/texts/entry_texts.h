// The words an entry shows when it refuses what the user typed, pasted or dropped: what kind of
// characters it takes, or how many.
#pragma once

#include <array>
#include <string>

#include "texts/local_text.h"

namespace vixa {

// The kinds of characters entries take.
enum class EntryKind {
  Digits,         // 0-9
  Decimal,        // digits, "+" and one decimal separator
  SignedDecimal,  // as Decimal, and "-"
  Ascii,          // characters below 0x7F
  HexDigits,      // 0-9, A-F, a-f
  DateTime,       // digits and the separators of "yyyy-MM-dd hh:mm:ss"
};

extern const std::array<LocalText, 6> EntryTakesText;  // by EntryKind
inline const LocalText& EntryTakes(EntryKind kind) {
  return EntryTakesText[static_cast<std::size_t>(kind)];
}

// "Max Length N Characters" in language `lang`.
std::string EntryTooLongText(int maxLength, int lang);

}  // namespace vixa
