// Maintenance-code records (72 bytes r0..r71) as the nine text lines of their grid rows:
//   "NN SCode CC# YYYY-MM-DD HH:MM:SS", then one line per group of four words,
//   "S0: 0000-0000-0000-0000" .. "A5: ...", each word as four upper-case hex digits.
// r0 is the UPS's record count, r1 bits 3..0 the code number, r2..r7 a BCD stamp (bit 7 of
// each byte ignored), r8..r71 the 32 words, high byte first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vixa {

inline constexpr int kSCodeRecordBytes = 72;
inline constexpr int kSCodeLinesPerRecord = 9;
inline constexpr int kSCodeGroups = 8;
inline constexpr int kSCodeWordsPerGroup = 4;
inline constexpr const char* kSCodeGroupNames[kSCodeGroups] = {"S0", "S1", "A0", "A1",
                                                              "A2", "A3", "A4", "A5"};

using SCodeLines = std::array<std::string, kSCodeLinesPerRecord>;

// The lines of record number `record`.
SCodeLines DecodeSCodeRecord(int record, const std::uint8_t* record72);

}  // namespace vixa
