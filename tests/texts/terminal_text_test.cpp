// Text from a file quoted in a message: control bytes escaped, long text cut after 80 characters
// without splitting a character.
#include "texts/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vixa::test {
namespace {

TEST(QuoteForTerminal, EscapesControlBytesAndCutsLongText) {
  const std::string eighty(80, 'a');
  const std::string han80 = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "数";
    return s;
  }();
  const struct {
    const char* what;
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", "12a", "12a"},
      {"empty", "", ""},
      {"escape sequence", "\x1b]0;title\x07 x", "\\x1B]0;title\\x07 x"},
      {"CR, LF, tab, NUL", std::string("a\r\n\t\0b", 6), "a\\x0D\\x0A\\x09\\x00b"},
      {"DEL", "a\x7f", "a\\x7F"},
      {"80 characters stay whole", eighty, eighty},
      {"81 are cut", eighty + "b", eighty + "…"},
      {"Chinese counted as characters", han80, han80},
      {"Chinese cut between characters", han80 + "数", han80 + "…"},
      {"an escaped byte counts as one", std::string(79, 'a') + "\x1b" + "zz",
       std::string(79, 'a') + "\\x1B…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(QuoteForTerminal(c.in), c.out);
  }
}

}  // namespace
}  // namespace vixa::test
