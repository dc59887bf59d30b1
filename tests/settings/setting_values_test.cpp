// Register words to the texts and selections of the settings rows.
#include "link/setting_words.h"
#include "settings/setting_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vixa {
namespace {

using Items = std::vector<std::string>;

// Each case gives a decimal text, a digit count n and the digits expected after scaling by ten to
// the n. "1.6" with n=2 is padded to "160", and "1.999" keeps only two fraction digits, so it
// gives "199". A comma works as the separator just like a dot, leading zeros go ("007.1" with n=1
// is "71"), and an empty text gives "0".
TEST(DecimalToScaledText, ScalesDecimalTexts) {
  struct Case {
    const char* text;
    int n;
    const char* want;
  };
  const Case cases[] = {
      {"2.25", 2, "225"}, {"1.6", 2, "160"},  {"3", 2, "300"},     {"0.05", 2, "5"},
      {"12.5", 1, "125"}, {"2,25", 2, "225"}, {"1.999", 2, "199"},  // dropped, not rounded
      {"1.x5", 2, "105"},                                           // a non-digit gives 0
      {"0", 2, "0"},      {"0.00", 2, "0"},   {"", 0, "0"},        {".5", 1, "5"},
      {"10", 0, "10"},    {"007.1", 1, "71"}, {"1.2.3", 2, "120"},  // first separator only
      {"0.5", 1, "5"},    {"12.0", 1, "120"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalToScaledText(c.text, c.n), c.want) << c.text << " n=" << c.n;
}

// Field returns count bits of word, starting at bit low. 0x2823 from bit 8 over 8 bits is 0x28.
// 0x0009 from bit 3 over 5 bits is 1, because only bit 3 is set there. 0xFC05 over the low 10 bits
// is 5, since its set bits 10 to 15 fall outside the field.
TEST(SettingValues, FieldsOfPackedRegisters) {
  struct Case {
    std::uint16_t word;
    int low, count, want;
  };
  const Case cases[] = {
      {0xFFFF, 0, 3, 7},    {0xFFFF, 6, 2, 3},  {0xFFFF, 15, 1, 1}, {0x0000, 12, 3, 0},
      {0x3000, 12, 3, 3},   {0x0009, 0, 3, 1},  {0x0009, 3, 5, 1},  {0x2823, 0, 8, 0x23},
      {0x2823, 8, 8, 0x28}, {0xFC05, 0, 10, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Field(c.word, c.low, c.count), c.want) << std::hex << c.word << " " << c.low;
}

// The first number is padded to four digits and the second to three, so 12 and 5 give "0012"
// followed by "005".
TEST(SettingValues, SerialNumberIsFourAndThreeDigits) {
  EXPECT_EQ(SerialNumberText(12, 5), "0012005");
  EXPECT_EQ(SerialNumberText(0, 0), "0000000");
  EXPECT_EQ(SerialNumberText(2024, 123), "2024123");
  EXPECT_EQ(SerialNumberText(65535, 1000), "655351000");  // wider values keep their digits
}

TEST(SettingValues, TextRegisters) {
  // Packs two characters into each register, the first into the high byte, so "AB" becomes 0x4142;
  // an odd last character gets a space in its low byte.
  auto put = [](SettingImageT& img, int reg, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); i += 2) {
      const unsigned char hi = static_cast<unsigned char>(s[i]);
      const unsigned char lo = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : ' ';
      img[reg + static_cast<int>(i / 2)] = static_cast<std::uint16_t>(hi << 8 | lo);
    }
  };
  struct Case {
    std::string stored;  // ten characters for registers 427..431
    const char* want;
  };
  const Case cases[] = {
      {"UPS30KM   ", "UPS30KM"},
      {"UPS\x07"
       "30KM  ",
       "UPS"},  // a control character ends the text
      {"          ", ""},
      {"AB CD EFGH", "AB CD EFGH"},  // inner spaces stay
      {"ABC\x7f"
       "DEFGHI",
       "ABC"},  // 127 is outside the printable range
      {std::string("\0BCDEFGHIJ", 10), ""},
  };
  // Registers from 432 on are filled with X, so each case shows that reading five registers from
  // 427 stops there. Trailing spaces are trimmed ("UPS30KM   " gives "UPS30KM"), and a text that
  // is all spaces or starts with NUL comes back empty.
  for (const Case& c : cases) {
    SettingImageT img;
    put(img, 427, c.stored);
    put(img, 432, "XXXXXXXXXXXXXXXX");
    EXPECT_EQ(RegisterText(img, 427, 5, 10), c.want) << c.stored;
  }
  SettingImageT img;
  // Eight registers hold sixteen characters; the last argument caps how many are returned, so 5
  // gives "ABCDE".
  put(img, 432, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(RegisterText(img, 432, 8, 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(RegisterText(img, 432, 8, 5), "ABCDE");
}

TEST(SettingValues, Selections) {
  const Items cabinet = {"1", "2", "3", "6", "10", "30"};
  // ItemSelection returns the index of the item whose text is the number: 6 is "6" at index 3. It
  // returns -1 when no item matches.
  EXPECT_EQ(ItemSelection(cabinet, 6), 3);
  EXPECT_EQ(ItemSelection(cabinet, 30), 5);
  EXPECT_EQ(ItemSelection(cabinet, 6000), -1);
  EXPECT_EQ(ItemSelection(cabinet, 0), -1);

  const Items volts = {"2.10", "2.25", "2.30"};
  // ScaledItemSelection reads each item with two decimals, so "2.25" stands for 225; 23 matches
  // nothing, because "2.30" stands for 230.
  EXPECT_EQ(ScaledItemSelection(volts, 225, 2), 1);
  EXPECT_EQ(ScaledItemSelection(volts, 230, 2), 2);
  EXPECT_EQ(ScaledItemSelection(volts, 23, 2), -1);
  EXPECT_EQ(ScaledItemSelection({"0.01", "0.20"}, 1, 2), 0);

  const Items amperes = {"0.5", "1.0", "2.0", "12.0"};
  // Values are hundredths of an ampere: 50 is "0.5" and 1200 is "12.0", while 150 would be "1.5",
  // which is not in the list.
  EXPECT_EQ(AmpereItemSelection(amperes, 50), 0);
  EXPECT_EQ(AmpereItemSelection(amperes, 100), 1);
  EXPECT_EQ(AmpereItemSelection(amperes, 1200), 3);
  EXPECT_EQ(AmpereItemSelection(amperes, 150), -1);
  EXPECT_EQ(AmpereItemSelection(amperes, 10), -1);
  // AmpereText drops, not rounds, anything below a tenth: 159 is 1.59 shown as "1.5", and 5 is
  // "0.0".
  EXPECT_EQ(AmpereText(150), "1.5");
  EXPECT_EQ(AmpereText(159), "1.5");
  EXPECT_EQ(AmpereText(1200), "12.0");
  EXPECT_EQ(AmpereText(5), "0.0");

  struct Case {
    int got, want;
  };
  // Each got value is computed when the table is built. OneBasedSelection maps 1..count to
  // 0..count-1. ChargeLimitSelection maps 0 to index 19, which exists among 30 items but not among
  // 19, so there it gives -1. ModeSelection depends on its second and third arguments: 32 gives 3
  // with 6 and 4, but -1 with 6 and 0.
  const Case cases[] = {
      {IndexSelection(0, 4), 0},          {IndexSelection(3, 4), 3},
      {IndexSelection(4, 4), -1},         {IndexSelection(7, 5), -1},
      {OneBasedSelection(0, 9), -1},      {OneBasedSelection(1, 9), 0},
      {OneBasedSelection(9, 9), 8},       {OneBasedSelection(10, 9), -1},
      {ChargeLimitSelection(0, 30), 19},  {ChargeLimitSelection(1, 30), 0},
      {ChargeLimitSelection(30, 30), 29}, {ChargeLimitSelection(31, 30), -1},
      {ChargeLimitSelection(0, 19), -1},  {BacklightSelection(0), 0},
      {BacklightSelection(3), 2},         {BacklightSelection(30), 6},
      {BacklightSelection(2), -1},        {ModeSelection(16, 0, 0), 6},
      {ModeSelection(6, 1, 0), 3},        {ModeSelection(3, 0, 0), -1},
      {ModeSelection(4, 8, 0), 1},        {ModeSelection(2, 8, 0), -1},
      {ModeSelection(4, 5, 0), 2},        {ModeSelection(4, 7, 0), 2},
      {ModeSelection(32, 6, 4), 3},       {ModeSelection(2, 6, 4), 2},
      {ModeSelection(32, 6, 0), -1},      {ModeSelection(6, 6, 0), 3},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// The three registers hold BCD pairs: 424 holds seconds in its high byte and minutes in its low
// byte, 425 hour and day, and 426 month and the year after 2000. In the first case, 0x8931 gives
// hour 0x89 without bit 15, that is 09, and day 31; 0x1225 gives December 2025. Valid clocks print
// zero-padded and invalid ones unpadded, as in "2025-2-30".
TEST(SettingValues, Clock) {
  struct Case {
    std::uint16_t r424, r425, r426;
    bool valid;
    const char* text;
  };
  const Case cases[] = {
      {0x0759, 0x8931, 0x1225, true, "2025-12-31 09:59"},  // bit 15 of 425 is not the hour
      {0x0000, 0x0001, 0x0100, true, "2000-01-01 00:00"},
      {0x5959, 0x2331, 0x1299, true, "2099-12-31 23:59"},
      {0x0015, 0x1029, 0x0224, true, "2024-02-29 10:15"},  // leap day
      {0x0015, 0x1030, 0x0225, false, "2025-2-30 10:15"},
      {0x0015, 0x1029, 0x0225, false, "2025-2-29 10:15"},
      {0x0015, 0x1000, 0x0325, false, "2025-3-0 10:15"},  // day 0
      {0x0000, 0x2401, 0x0125, false, "2025-1-1 24:0"},   // hour 24
      {0x0060, 0x0101, 0x0125, false, "2025-1-1 1:60"},
      {0x6000, 0x0101, 0x0125, false, "2025-1-1 1:0"},  // second 60 (not in the text)
      {0x0000, 0x0101, 0x1325, false, "2025-13-1 1:0"},
      {0x0000, 0x0101, 0x0025, false, "2025-0-1 1:0"},
      {0x0000, 0x0131, 0x0425, false, "2025-4-31 1:0"},
      {0x0000, 0x000A, 0x0125, true, "2025-01-10 00:00"},  // nibble 0xA counts as ten
      {0x0000, 0x0000, 0x0000, false, "2000-0-0 0:0"},
  };
  for (const Case& c : cases) {
    const ClockValue v = DecodeClock(c.r424, c.r425, c.r426);
    EXPECT_EQ(v.valid, c.valid) << c.text;
    EXPECT_EQ(ClockText(v), c.text);
  }
  // PickerText adds the seconds, here the 07 from the high byte of 424.
  EXPECT_EQ(PickerText(DecodeClock(0x0759, 0x0931, 0x1225)), "2025-12-31 09:59:07");
}

// For registers 321 to 324 on types 5, 7 and 8, the word is divided by 1000 and truncated, so 6500
// gives 6 and 65535 gives 65. Other types, and registers 320 and 325, keep the word unchanged.
TEST(SettingValues, CapacitiesInKvaOnVaTypes) {
  struct Case {
    int reg;
    std::uint16_t word;
    int type;
    std::uint16_t want;
  };
  const Case cases[] = {
      {321, 6000, 7, 6},   {321, 6000, 0, 6000}, {322, 6500, 5, 6},    {323, 999, 8, 0},
      {324, 1999, 8, 1},   {324, 6000, 6, 6000}, {325, 6000, 5, 6000}, {320, 6000, 7, 6000},
      {321, 65535, 5, 65}, {321, 3000, 4, 3000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CapacityWord(c.reg, c.word, c.type), c.want) << c.reg << " type " << c.type;
}

}  // namespace
}  // namespace vixa
