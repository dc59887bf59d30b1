/*
 * Converts the UPS clock registers to and from a CalendarTime and moves a time by a number of
 * seconds. DecodeClock splits the three words into six BCD bytes, checks each digit and the date
 * and time ranges, and writes `out` only when all checks pass; EncodeClock packs the fields back.
 * AddSeconds goes through a day count since 1970-01-01, so that month and year carries come from
 * the calendar conversion.
 */
#include "sim_clock.h"

#include "link/codec.h"

namespace vixa::sim {

namespace {

// Days since 1970-01-01 of a civil date, and back (the usual era-based conversion).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years start on March 1, so January and February count in the year before and a leap day is the
  // year's last day.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = static_cast<int>(y - era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked through for 1970-01-01: y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and 4 ×
  // 146097 + 135080 − 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  // Inverse of DaysFromCivil: z = 0 gives era 4, doe 135080, yoe 369, doy 306, mp 10, and so d 1,
  // m 1, y 1970.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 is a leap year, 2100 is not.
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return (m == 2 && leap) ? 29 : kDays[m - 1];
}

bool IsBcd(int b) { return (b & 0x0F) <= 9 && ((b >> 4) & 0x0F) <= 9; }

}  // namespace

bool DecodeClock(std::uint16_t r424, std::uint16_t r425, std::uint16_t r426, CalendarTime& out) {
  // The top bit of r425 is masked off before the BCD check, so a set bit 15 does not spoil the
  // hour.
  const int bytes[] = {r424 >> 8, r424 & 0xFF, (r425 >> 8) & 0x7F, r425 & 0xFF, r426 >> 8,
                       r426 & 0xFF};
  for (int b : bytes)
    if (!IsBcd(b)) return false;
  CalendarTime t;
  t.second = BCDToInt(static_cast<std::uint8_t>(bytes[0]));
  t.minute = BCDToInt(static_cast<std::uint8_t>(bytes[1]));
  t.hour = BCDToInt(static_cast<std::uint8_t>(bytes[2]));
  t.day = BCDToInt(static_cast<std::uint8_t>(bytes[3]));
  t.month = BCDToInt(static_cast<std::uint8_t>(bytes[4]));
  t.year = 2000 + BCDToInt(static_cast<std::uint8_t>(bytes[5]));
  // Well-formed BCD can still be an impossible date, such as 2023-02-29 or hour 24, and is
  // rejected.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  out = t;
  return true;
}

void EncodeClock(const CalendarTime& t, std::uint16_t& r424, std::uint16_t& r425,
                 std::uint16_t& r426) {
  r424 = static_cast<std::uint16_t>((IntToBCD(t.second) << 8) | IntToBCD(t.minute));
  r425 = static_cast<std::uint16_t>((IntToBCD(t.hour) << 8) | IntToBCD(t.day));
  r426 = static_cast<std::uint16_t>((IntToBCD(t.month) << 8) | IntToBCD(t.year % 100));
}

CalendarTime AddSeconds(const CalendarTime& t, std::int64_t seconds) {
  std::int64_t total = DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 +
                       t.minute * 60 + t.second + seconds;
  std::int64_t days = total / 86400;
  std::int64_t rest = total % 86400;
  // Division truncates toward zero, so a negative total is floored here: a total of −1 becomes day
  // −1 and 86399 seconds, i.e. 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  CalendarTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest / 60 % 60);
  out.second = static_cast<int>(rest % 60);
  // The clock registers hold years 2000..2099 only; it wraps like the UPS's own would.
  if (out.year > 2099) out.year = 2000 + (out.year - 2000) % 100;
  return out;
}

}  // namespace vixa::sim
