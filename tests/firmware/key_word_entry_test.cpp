// The key and ID edits of the programming page take four hexadecimal digits of either case; a
// paste or drop holding anything else, or more than four digits, is refused whole.
#include "firmware/key_word_entry.h"

#include <gtest/gtest.h>

#include <string_view>

#include "texts/local_text.h"

namespace vixa {
namespace {

TEST(KeyWordEntry, ChangesAreTakenOrRefusedWhole) {
  using V = EntryVerdict;
  const struct {
    std::string_view before, after;
    V verdict;
  } cases[] = {
      {"FFFF", "12ab", V::Taken},  // select-all and typing
      {"FFFF", "FFF", V::Taken},   // Backspace
      {"", "C0DE", V::Taken},
      {"", "12G4", V::RefusedCharacter},
      {"", "12 4", V::RefusedCharacter},
      {"FF", "FF\x16", V::RefusedCharacter},  // a control character pasted
      {"FFFF", "FFFF0", V::TooLong},
      {"", "12345", V::TooLong},  // refused, not cut to "1234"
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeyWordChange(c.before, c.after), c.verdict) << c.before << " -> " << c.after;
  EXPECT_EQ(KeyWordRefusal(V::RefusedCharacter, kLangEn), "Hexadecimal digits 0-9, A-F only");
  EXPECT_EQ(KeyWordRefusal(V::TooLong, kLangEn), "Max Length 4 Characters");
}

}  // namespace
}  // namespace vixa
