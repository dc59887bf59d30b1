// Register values as the measurement pages show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display/value_format.h"

namespace vixa {
namespace {

// A raw register word and its expected text with one, two and three decimals.
struct FormatCase {
  std::uint16_t raw;
  const char* one;
  const char* two;
  const char* three;
};

// The word counts units of the last decimal: the point goes that many digits from the right, with
// zeros padding on its left, so 5 gives 0.05 with two decimals and 1234 gives 1.234 with three.
TEST(ValueFormat, DecimalPointGoesIntoTheDigits) {
  const FormatCase cases[] = {
      {0, "0.0", "0.00", "0.000"},
      {5, "0.5", "0.05", "0.005"},
      {7, "0.7", "0.07", "0.007"},
      {9, "0.9", "0.09", "0.009"},
      {10, "1.0", "0.10", "0.010"},
      {99, "9.9", "0.99", "0.099"},
      {100, "10.0", "1.00", "0.100"},
      {999, "99.9", "9.99", "0.999"},
      {1000, "100.0", "10.00", "1.000"},
      {1234, "123.4", "12.34", "1.234"},
      {2305, "230.5", "23.05", "2.305"},
      {5000, "500.0", "50.00", "5.000"},
      {32767, "3276.7", "327.67", "32.767"},
      // Top bit set: not a measurement, shown as zero (never negative).
      {32768, "0.0", "0.00", "0.000"},
      {0xFFF6, "0.0", "0.00", "0.000"},
      {65535, "0.0", "0.00", "0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(OneDecStr(c.raw), c.one);
    EXPECT_EQ(TwoDecStr(c.raw), c.two);
    EXPECT_EQ(ThreeDecStr(c.raw), c.three);
  }
}

// Every raw value reads back as itself once the point is taken out, with exactly the number of
// decimals asked for and no leading zeros before the point but one.
TEST(ValueFormat, EveryValueReadsBackExactly) {
  using Fn = std::string (*)(std::uint16_t);
  const struct {
    Fn fn;
    std::size_t decimals;
  } forms[] = {{OneDecStr, 1}, {TwoDecStr, 2}, {ThreeDecStr, 3}};
  for (const auto& f : forms) {
    // All 65536 words for each form: the text must parse back to the raw value (or 0 for words of
    // 0x8000 and above), with exactly the asked decimals and at most a single zero before the
    // point.
    for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
      const std::string text = f.fn(static_cast<std::uint16_t>(raw));
      const auto point = text.find('.');
      ASSERT_NE(point, std::string::npos) << text;
      ASSERT_EQ(text.size() - point - 1, f.decimals) << text;
      ASSERT_TRUE(point == 1 || text[0] != '0') << text;
      std::string digits = text;
      digits.erase(point, 1);
      const unsigned expected = raw >= 0x8000 ? 0 : raw;
      ASSERT_EQ(std::stoul(digits), expected) << text;
    }
  }
}

// Here the word is read as a signed 16-bit count of tenths: 0xFFF6 is -10, shown as -1.0, and
// 0x8000 is -32768, shown as -3276.8.
TEST(ValueFormat, SignedTenthsOfTheBatteryCurrents) {
  const struct {
    std::uint16_t raw;
    const char* text;
  } cases[] = {{0x0000, "0.0"},    {0x0019, "2.5"},     {0x0005, "0.5"},
               {0xFFF6, "-1.0"},   {0xFFFF, "-0.1"},    {0xFFFB, "-0.5"},
               {0x7FFF, "3276.7"}, {0x8000, "-3276.8"}, {0xFF9C, "-10.0"}};
  for (const auto& c : cases) EXPECT_EQ(SignedOneDecStr(c.raw), c.text) << c.raw;
  for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
    const std::string text = SignedOneDecStr(static_cast<std::uint16_t>(raw));
    std::string digits = text;
    digits.erase(digits.find('.'), 1);
    ASSERT_EQ(std::stol(digits), static_cast<std::int16_t>(raw)) << text;
  }
}

// Parts are zero-padded to two, three and three digits, wider values are kept whole, and the case
// with all three parts zero shows stars instead.
TEST(ValueFormat, MonitorVersion) {
  const struct {
    std::uint16_t a, b, c;
    const char* text;
  } cases[] = {{0, 0, 0, "** . *** . ***"},    {1, 2, 30, "01 . 002 . 030"},
               {0, 0, 1, "00 . 000 . 001"},    {3, 1, 12, "03 . 001 . 012"},
               {12, 345, 6, "12 . 345 . 006"}, {123, 4567, 89, "123 . 4567 . 089"},
               {0, 1, 0, "00 . 001 . 000"}};
  for (const auto& c : cases) EXPECT_EQ(MonitorVersionStr(c.a, c.b, c.c), c.text);
}

}  // namespace
}  // namespace vixa
