// Register values as the measurement pages show them.
//
// A measurement register holds an unsigned 16-bit integer in tenths, hundredths or thousandths.
// The decimal point is put into its decimal digits (no floating point, so nothing is rounded);
// a raw value with its top bit set is not a measurement and shows as zero. Only the battery
// currents are signed.
#pragma once

#include <cstdint>
#include <string>

#include "link/register_map.h"

namespace vixa {

// raw / 10 with one decimal: 0 -> "0.0", 5 -> "0.5", 2305 -> "230.5"; 32768.. -> "0.0".
std::string OneDecStr(std::uint16_t raw);
// raw / 100 with two decimals: 5 -> "0.05", 5000 -> "50.00"; 32768.. -> "0.00".
std::string TwoDecStr(std::uint16_t raw);
// raw / 1000 with three decimals: 7 -> "0.007", 1234 -> "1.234"; 32768.. -> "0.000".
std::string ThreeDecStr(std::uint16_t raw);

// The raw word read as a signed 16-bit number of tenths, with one decimal ("#0.0"):
// 0x0019 -> "2.5", 0xFFF6 -> "-1.0". Used for the battery currents (negative: discharging).
std::string SignedOneDecStr(std::uint16_t raw);

// A register's raw word as the pages show it, by the register's decimals for `upsType` and its
// sign: unsigned whole numbers in decimal, fixed-point words as OneDecStr, TwoDecStr or
// ThreeDecStr, signed words with a leading "-" when negative.
std::string RegisterText(const RegisterInfo& r, std::uint16_t raw, int upsType);

// Monitor version from registers 68, 69, 70: "01 . 002 . 030"; "** . *** . ***" when all three
// are zero (no version reported).
std::string MonitorVersionStr(std::uint16_t major, std::uint16_t minor, std::uint16_t build);

}  // namespace vixa
