/*
 * Turns register words into the texts and combo selections of the settings pages, with no shared
 * state. The display reads a register, extracts a field and passes it here. Items are matched
 * against the combo's own texts, either as integers or as decimals scaled to integers, or through
 * fixed value tables. The clock is decoded from three BCD-packed registers and checked for a real
 * date.
 */
#include "settings/setting_values.h"

#include <array>
#include <cstdio>

#include "model/int_text.h"

namespace vixa {

std::string DecimalToScaledText(std::string_view text, int n) {
  const std::size_t sep = text.find_first_of(".,");
  std::string out(text.substr(0, sep));
  // With no separator, substr takes the whole text and the fraction is empty, so "12",2 gives
  // "1200".
  const std::string_view fraction =
      sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1);
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const bool digit = k < fraction.size() && fraction[k] >= '0' && fraction[k] <= '9';
    out.push_back(digit ? fraction[k] : '0');
  }
  // Stripping leading zeros makes "0.05" give "5", equal to IntegerText(5); an all-zero result
  // becomes "0".
  const std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? std::string("0") : out.substr(first);
}

std::string IntegerText(std::uint16_t word) { return std::to_string(word); }

std::string SerialNumberText(std::uint16_t first, std::uint16_t second) {
  char buf[16];
  // The widths pad but never truncate: 12 and 5 give "0012005". Sixteen bytes hold even two
  // five-digit values.
  std::snprintf(buf, sizeof buf, "%04u%03u", static_cast<unsigned>(first),
                static_cast<unsigned>(second));
  return buf;
}

std::string RegisterText(const SettingImageT& image, int firstReg, int regCount, int maxChars) {
  std::string out;
  for (int k = 0; k < 2 * regCount && static_cast<int>(out.size()) < maxChars; ++k) {
    const std::uint16_t word = image[firstReg + k / 2];
    // Even k takes the high byte and odd k the low byte of register firstReg + k/2.
    const int c = k % 2 == 0 ? word >> 8 : word & 0xFF;
    if (c < 32 || c > 126) break;
    out.push_back(static_cast<char>(c));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

int IndexSelection(int field, int itemCount) {
  return field >= 0 && field < itemCount ? field : -1;
}

int ItemSelection(const std::vector<std::string>& items, std::uint16_t value) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    int n = 0;
    // Items that do not parse as integers never match.
    if (ParseIntText(items[i], n) && n == value) return static_cast<int>(i);
  }
  return -1;
}

int ScaledItemSelection(const std::vector<std::string>& items, std::uint16_t value, int n) {
  const std::string want = IntegerText(value);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (DecimalToScaledText(items[i], n) == want) return static_cast<int>(i);
  return -1;
}

int AmpereItemSelection(const std::vector<std::string>& items, std::uint16_t value) {
  const std::string want = IntegerText(value);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (DecimalToScaledText(items[i], 1) + "0" == want) return static_cast<int>(i);
  return -1;
}

std::string AmpereText(std::uint16_t value) {
  // Integer division drops the last digit: 157 gives tenths 15 and "1.5".
  const int tenths = value / 10;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

int OneBasedSelection(int value, int itemCount) {
  return value >= 1 && value <= itemCount ? value - 1 : -1;
}

int ChargeLimitSelection(int field, int itemCount) {
  if (field == 0) return itemCount >= 20 ? 19 : -1;
  // A field above itemCount gives -1.
  return field <= itemCount ? field - 1 : -1;
}

int BacklightSelection(std::uint16_t value) {
  static constexpr std::array<std::uint16_t, 7> kMinutes = {0, 1, 3, 5, 10, 20, 30};
  for (std::size_t i = 0; i < kMinutes.size(); ++i)
    if (kMinutes[i] == value) return static_cast<int>(i);
  return -1;
}

std::vector<std::uint16_t> ModeValues(int upsType, int customerIndex) {
  // ModeSelection uses the position in these lists as the item index, so each order must follow
  // the mode combo's items.
  if (upsType == 8) return {1, 4};
  if (upsType == 5 || upsType == 7) return {1, 2, 4};
  if (upsType == 6 && customerIndex == 4) return {1, 4, 2, 32};
  return {1, 2, 4, 6, 8, 10, 16};
}

int ModeSelection(std::uint16_t value, int upsType, int customerIndex) {
  const std::vector<std::uint16_t> values = ModeValues(upsType, customerIndex);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return static_cast<int>(i);
  return -1;
}

// Each nibble is one decimal digit: 0x59 gives 59.
int BcdValue(int byte) { return (byte >> 4) * 10 + (byte & 0x0F); }

namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1..12; DecodeClock only calls this once its month check has passed, by the
  // short-circuit of &&.
  return m == 2 && LeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

}  // namespace

ClockValue DecodeClock(std::uint16_t r424, std::uint16_t r425, std::uint16_t r426) {
  ClockValue c;
  // The year byte counts from 2000, so the year is never below 2000; a nibble above 9, as in 0xA0,
  // gives 2100 and fails the check.
  c.year = 2000 + BcdValue(r426 & 0xFF);
  c.month = BcdValue(r426 >> 8);
  c.day = BcdValue(r425 & 0xFF);
  // The 0x7F mask ignores bit 15 of the register whether or not the caller cleared it.
  c.hour = BcdValue((r425 >> 8) & 0x7F);
  c.minute = BcdValue(r424 & 0xFF);
  c.second = BcdValue(r424 >> 8);
  // The day is tested after the month so DaysInMonth only sees valid months; 2024-02-29 is valid
  // and 2025-02-29 is not.
  c.valid = c.year <= 2099 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
            c.day <= DaysInMonth(c.year, c.month) && c.hour <= 23 && c.minute <= 59 &&
            c.second <= 59;
  return c;
}

std::string ClockText(const ClockValue& c) {
  char buf[48];
  if (c.valid)
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute);
  else
    std::snprintf(buf, sizeof buf, "%d-%d-%d %d:%d", c.year, c.month, c.day, c.hour, c.minute);
  return buf;
}

std::string PickerText(const ClockValue& c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return buf;
}

}  // namespace vixa
