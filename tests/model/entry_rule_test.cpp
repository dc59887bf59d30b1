// A change of an entry's text is judged whole: the characters put in (what a key, a paste or a
// drop added in place of a selection) each pass the entry's key rule, taken in order after what
// is kept, and the text may not grow past the length limit.
#include "model/entry_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vixa {
namespace {

TEST(EntryRule, ChangeBetweenFindsWhatWasReplaced) {
  const struct {
    std::string_view before, after;
    std::size_t at, removed;
    std::string_view inserted;
  } cases[] = {
      {"5", "8", 0, 1, "8"},       // a selection replaced by a key
      {"5", "58", 1, 0, "8"},      // typed at the end
      {"230", "20", 1, 1, ""},     // Delete or Backspace
      {"", "12.5", 0, 0, "12.5"},  // a paste into an empty entry
      {"1.5", "1.25", 2, 0, "2"},  // typed inside
      {"abc", "abc", 3, 0, ""},    // no change
      {"aaa", "aaaa", 3, 0, "a"},  // repeated characters: the end is taken as the change
      {"12", "1xy2", 1, 0, "xy"},  // a paste inside
      {"hello", "", 0, 5, ""},     // all cut
  };
  for (const auto& c : cases) {
    const TextChange change = ChangeBetween(c.before, c.after);
    EXPECT_EQ(change.at, c.at) << c.before << " -> " << c.after;
    EXPECT_EQ(change.removed, c.removed) << c.before << " -> " << c.after;
    EXPECT_EQ(change.inserted, c.inserted) << c.before << " -> " << c.after;
  }
}

TEST(EntryRule, JudgesTheCharactersPutInAndTheLength) {
  // Digits and at most one "." anywhere in the text.
  const KeyTaken rule = [](char key, std::string_view around) {
    if (key == '.') return around.find('.') == std::string_view::npos;
    return key >= '0' && key <= '9';
  };
  const struct {
    std::string_view before, after;
    EntryVerdict verdict;
  } cases[] = {
      {"5", "8", EntryVerdict::Taken},
      {"", "12.5", EntryVerdict::Taken},
      {"12.5", "1.5", EntryVerdict::Taken},  // only a removal
      {"", "12x5", EntryVerdict::RefusedCharacter},
      {"", "1.2.5", EntryVerdict::RefusedCharacter},
      {"1.5", "1.5.", EntryVerdict::RefusedCharacter},
      {"1.5", "2.", EntryVerdict::Taken},  // the selection held the "." that is typed again
      {"1", "1\t", EntryVerdict::RefusedCharacter},  // control characters never
      {"", "12\n", EntryVerdict::RefusedCharacter},
      {"", "\x80", EntryVerdict::RefusedCharacter},  // beyond ASCII
      {"1234", "12345", EntryVerdict::TooLong},
      {"", "123456", EntryVerdict::TooLong},  // a paste too long is refused, not cut
      {"1234", "4321", EntryVerdict::Taken},
      // A longer text set by the program may still shrink or be edited in place.
      {"123456", "12345", EntryVerdict::Taken},
      {"123456", "123457", EntryVerdict::Taken},
      {"123456", "1234567", EntryVerdict::TooLong},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JudgeChange(c.before, c.after, 4, rule), c.verdict) << c.before << " -> " << c.after;
  // No length limit.
  EXPECT_EQ(JudgeChange("", "123456789", 0, rule), EntryVerdict::Taken);
}

}  // namespace
}  // namespace vixa
