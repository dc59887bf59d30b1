// UTF-8 <-> GBK conversion: known code points, lossless round trips, and sensible replacement of
// everything that cannot be converted.
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace vixa::platform {
namespace {

struct KnownText {
  const char* name;
  std::string utf8;
  std::string gbk;
};

class GbkKnownTextTest : public ::testing::TestWithParam<KnownText> {};

// exact is set to false before each call, so a passing EXPECT_TRUE shows that the call itself
// reported the conversion as exact rather than leaving the flag as it was.
TEST_P(GbkKnownTextTest, ConvertsBothWaysExactly) {
  const KnownText& t = GetParam();
  bool exact = false;
  EXPECT_EQ(Utf8ToGbk(t.utf8, &exact), t.gbk);
  EXPECT_TRUE(exact);
  exact = false;
  EXPECT_EQ(GbkToUtf8(t.gbk, &exact), t.utf8);
  EXPECT_TRUE(exact);
}

// The name lambda turns each case's name field into the test's suffix, so a failure reads as, for
// example, Texts/GbkKnownTextTest.ConvertsBothWaysExactly/Euro.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkKnownTextTest,
    ::testing::Values(
        KnownText{"Empty", "", ""},
        KnownText{"Ascii", "Language=EN\r\n", "Language=EN\r\n"},
        KnownText{"Simplified", "中文", "\xD6\xD0\xCE\xC4"},
        KnownText{"Traditional", "繁體", "\xB7\xB1\xF3\x77"},  // trail byte in the ASCII range
        KnownText{"Euro", "€", "\x80"},
        KnownText{"Mixed", "UPS电源监控", "UPS\xB5\xE7\xD4\xB4\xBC\xE0\xBF\xD8"},
        KnownText{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

// A one-way case: an input and the exact output expected after replacement. Both replacement
// suites use it.
struct Replacement {
  const char* name;
  std::string input;
  std::string expected;
};

class Utf8ToGbkReplacementTest : public ::testing::TestWithParam<Replacement> {};

// exact starts as true here, the opposite of the round-trip test, so EXPECT_FALSE passes only if
// Utf8ToGbk cleared it.
TEST_P(Utf8ToGbkReplacementTest, ReplacesWithQuestionMarkAndReportsLoss) {
  bool exact = true;
  EXPECT_EQ(Utf8ToGbk(GetParam().input, &exact), GetParam().expected);
  EXPECT_FALSE(exact);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Utf8ToGbkReplacementTest,
    ::testing::Values(
        // Characters GBK has no code for: one '?' per character, not per byte.
        Replacement{"Emoji", "a\xF0\x9F\x98\x80z", "a?z"},
        Replacement{"Hangul", "\xED\x95\x9C\xE4\xB8\xAD", "?\xD6\xD0"},
        // Bytes that are no UTF-8: one '?' per byte.
        Replacement{"StrayByte", "a\xFFz", "a?z"},
        Replacement{"TruncatedAtEnd", "ab\xE4\xB8", "ab??"},
        Replacement{"Surrogate", "\xED\xA0\x80", "???"},
        Replacement{"Overlong", "\xC0\xAF", "??"}),
    [](const auto& info) { return std::string(info.param.name); });

class GbkToUtf8ReplacementTest : public ::testing::TestWithParam<Replacement> {};

// The same check in the other direction. Each GBK byte or sequence that cannot be converted is
// expected to come out as the UTF-8 encoding of U+FFFD.
TEST_P(GbkToUtf8ReplacementTest, ReplacesWithReplacementCharacterAndReportsLoss) {
  bool exact = true;
  EXPECT_EQ(GbkToUtf8(GetParam().input, &exact), GetParam().expected);
  EXPECT_FALSE(exact);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GbkToUtf8ReplacementTest,
    ::testing::Values(Replacement{"LeadByteAtEnd", "ab\x81", "ab\xEF\xBF\xBD"},
                      Replacement{"InvalidByteFF", "\xFF" "a", "\xEF\xBF\xBD" "a"},
                      Replacement{"BadTrailByte", "a\x81\x20z", "a\xEF\xBF\xBD z"},
                      Replacement{"ValidAroundInvalid", "\xD6\xD0\xFF\xCE\xC4",
                                  "中\xEF\xBF\xBD文"}),
    [](const auto& info) { return std::string(info.param.name); });

// Feeds all 65536 two-byte inputs through GbkToUtf8. Every output must be valid UTF-8 even when
// the conversion is not exact. Every pair reported as exact must come back byte for byte through
// Utf8ToGbk. ASSERT stops at the first bad pair and prints it as two decimal byte values.
TEST(GbkTest, EveryTwoByteSequenceConvertsWithoutFailingAndExactOnesRoundTrip) {
  int exactPairs = 0;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string in{static_cast<char>(a), static_cast<char>(b)};
      bool exact = false;
      const std::string utf8 = GbkToUtf8(in, &exact);
      ASSERT_TRUE(IsValidUtf8(utf8)) << a << "," << b;
      // An inexact result holds a replacement character that cannot map back to the original
      // bytes, so only exact pairs are round-tripped and counted.
      if (!exact) continue;
      ++exactPairs;
      bool back = false;
      ASSERT_EQ(Utf8ToGbk(utf8, &back), in) << a << "," << b;
      ASSERT_TRUE(back);
    }
  }
  // About 22000 double-byte characters plus the ASCII pairs are valid GBK.
  EXPECT_GT(exactPairs, 20000 + 128 * 128);
}

// Both calls leave out the exact pointer, and the replacement must still happen without it.
TEST(GbkTest, NullExactPointerIsAllowed) {
  EXPECT_EQ(Utf8ToGbk("\xFF"), "?");
  EXPECT_EQ(GbkToUtf8("\xFF"), "\xEF\xBF\xBD");
}

struct Utf8Case {
  std::string text;
  bool valid;
};

// The cases sit on the edges of UTF-8: the highest code point and just past it, a surrogate,
// overlong forms, a cut-off sequence and bytes that can never start a character.
TEST(GbkTest, IsValidUtf8) {
  const Utf8Case cases[] = {
      {"", true},
      {"plain", true},
      {"中文€", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xED\xA0\x80", false},      // surrogate
      {"\xC0\x80", false},          // overlong NUL
      {"\xE0\x80\x80", false},      // overlong
      {"\xE4\xB8", false},          // cut off
      {"\x80", false},              // lone continuation byte
      {"\xFE", false},
  };
  // Streaming c.text into the failure message prints the raw bytes of the failing case.
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace vixa::platform
