// How the words of a settings reply are kept in SettingImage.
#pragma once

#include <cstdint>

namespace vixa {

// Capacity registers 321 to 324 of a reply on the types that report volt-amperes (UpsType 5,
// 7, 8) are kept in kVA: the unsigned quotient by 1000. Other registers and types pass.
constexpr std::uint16_t CapacityWord(int reg, std::uint16_t word, int upsType) {
  const bool vaType = upsType == 5 || upsType == 7 || upsType == 8;
  return vaType && reg >= 321 && reg <= 324 ? static_cast<std::uint16_t>(word / 1000) : word;
}

// The word a write of SettingImage's value `value` sends: capacities kept in kVA go back to the
// unit in VA on the types that report VA (a 10 kVA entry is sent as 10000). Other registers and
// types pass.
constexpr std::uint16_t CapacityWireWord(int reg, std::uint16_t value, int upsType) {
  const bool vaType = upsType == 5 || upsType == 7 || upsType == 8;
  return vaType && reg >= 321 && reg <= 324 ? static_cast<std::uint16_t>(value * 1000u) : value;
}

// The UPS clock of registers 424 (second:minute), 425 (hour:day) and 426 (month:year - 2000),
// each byte packed BCD, as seconds since 2000-01-01 (bit 15 of 425 is ignored).
constexpr long long ClockWordsSeconds(std::uint16_t r424, std::uint16_t r425, std::uint16_t r426) {
  auto bcd = [](int byte) { return (byte >> 4) * 10 + (byte & 0x0F); };
  const long long y = 2000 + bcd(r426 & 0xFF);
  const long long m = bcd(r426 >> 8);
  const long long d = bcd(r425 & 0xFF);
  // Days from 2000-01-01 by the civil calendar (March-based years).
  const long long yy = m <= 2 ? y - 1 : y;
  const long long era = yy / 400;
  const long long yoe = yy - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = era * 146097 + doe - 730425;
  return days * 86400 + bcd((r425 >> 8) & 0x7F) * 3600 + bcd(r424 & 0xFF) * 60 + bcd(r424 >> 8);
}

// The clock runs on after it is set: a read-back clock holds the requested time when it is at
// most this many seconds later.
inline constexpr long long kClockReadBackSlack = 60;

}  // namespace vixa
