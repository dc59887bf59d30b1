/*
 * Turns one 72-byte maintenance-code record into its nine grid lines: a header line with the
 * record number, the code number and the BCD stamp, then each group's four words as hex.
 */
#include "records/scode_decode.h"

#include <cstdio>

namespace vixa {

namespace {

int Bcd7(std::uint8_t b) {
  // Bit 7 is dropped before the two nibbles are read as decimal digits, so 0x95 and 0x15 both give
  // 15.
  b &= 0x7F;
  return (b >> 4) * 10 + (b & 0x0F);
}

}  // namespace

SCodeLines DecodeSCodeRecord(int record, const std::uint8_t* r) {
  SCodeLines lines;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%02d SCode %02d# %d-%02d-%02d %02d:%02d:%02d", record,
                r[1] & 0x0F, 2000 + Bcd7(r[7]), Bcd7(r[6]), Bcd7(r[5]), Bcd7(r[4]), Bcd7(r[3]),
                Bcd7(r[2]));
  lines[0] = buf;
  for (int g = 0; g < kSCodeGroups; ++g) {
    std::string line = std::string(kSCodeGroupNames[g]) + ": ";
    for (int k = 0; k < kSCodeWordsPerGroup; ++k) {
      // Words follow byte 8 in group order, two bytes each: group A0 (g=2), word k=1 starts at
      // 8+2*(2*4+1)=26.
      const int at = 8 + 2 * (g * kSCodeWordsPerGroup + k);
      std::snprintf(buf, sizeof buf, "%04X", (r[at] << 8) | r[at + 1]);
      if (k > 0) line += '-';
      line += buf;
    }
    lines[static_cast<std::size_t>(g) + 1] = line;
  }
  return lines;
}

}  // namespace vixa
