// The UPS clock in settings registers 424..426 (packed BCD): 424 = second << 8 | minute,
// 425 = hour << 8 | day (bit 15 not part of the hour), 426 = month << 8 | year within 2000..2099.
#pragma once

#include <cstdint>

#include "sim_values.h"

namespace vixa::sim {

// False when the registers hold no valid date and time.
bool DecodeClock(std::uint16_t r424, std::uint16_t r425, std::uint16_t r426, CalendarTime& out);
void EncodeClock(const CalendarTime& t, std::uint16_t& r424, std::uint16_t& r425,
                 std::uint16_t& r426);
// `t` moved on by `seconds` (proleptic Gregorian calendar).
CalendarTime AddSeconds(const CalendarTime& t, std::int64_t seconds);

}  // namespace vixa::sim
