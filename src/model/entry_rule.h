// What an entry takes from the user. Typing, a paste, a drop and the edit menu all reach an entry
// as one change of its text; the change is judged as a whole, so that a paste holding one
// character the entry refuses is refused whole instead of being cut down to what happens to
// pass. Removing characters is always taken, so every editing key works on any text.
//
// Texts are given one byte per character: the window passes every character beyond ASCII as one
// byte above 0x7F, so lengths count characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace vixa {

enum class EntryVerdict {
  Taken,
  RefusedCharacter,  // a character put in is not one the entry takes
  TooLong,           // the text would grow beyond the entry's length limit
};

// One change of a text: `removed` characters from `at` replaced by `inserted`.
struct TextChange {
  std::size_t at = 0;
  std::size_t removed = 0;
  std::string_view inserted;  // a view into the text after the change
};

// The smallest change that turns `before` into `after` (the longest common start and end are
// left out).
TextChange ChangeBetween(std::string_view before, std::string_view after);

// Whether a character the user puts in is taken, given the text the entry holds around it (what
// is kept of the old text and the characters put in before it).
using KeyTaken = std::function<bool(char key, std::string_view around)>;

// Judges the change from `before` to `after`: every character put in must be taken by `keyTaken`
// (control characters never are), and the text may not grow beyond `maxLength` characters (0: no
// limit). A text that was already longer than the limit may still shrink or keep its length.
EntryVerdict JudgeChange(std::string_view before, std::string_view after, int maxLength,
                         const KeyTaken& keyTaken);

}  // namespace vixa
