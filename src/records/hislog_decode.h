// Decoding of one history record (8 bytes r0..r7) into the five cells of its grid row.
//
// The event word W = r0·256 + r1 splits by UPS type: ModelA, ModelD and ModelG carry a 9-bit
// event code, a 2-bit action and a 5-bit sub-index; the other types a 10-bit code, a 2-bit action
// and a 4-bit sub-index. ModelA..ModelE stamp a BCD calendar (r2 seconds .. r7 year), ModelF..
// ModelJ a 32-bit count of running seconds (high word r6..r7, low word r4..r5).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "texts/hislog_event_texts.h"

namespace vixa {

struct AppState;

// Settings registers the decoding reads: system code 1 (bit 4: sub-index after the name) and the
// customization code (bit 5: the names of the 20-character display).
inline constexpr int kSysCode1Register = 329;
inline constexpr int kSysCode1SubIndexAfterBit = 4;
inline constexpr int kCustomCodeRegister = 369;
inline constexpr int kCustomCodeSciLcdBit = 5;

// The UPS type whose sub-index always goes before the event name.
inline constexpr int kSubIndexBeforeUpsType = 0;

struct HislogEvent {
  int code = 0;
  int action = 0;
  int subIndex = 0;
};

// What the decoding depends on besides the record.
struct HislogContext {
  int upsType = 1;
  int lang = 0;
  bool sciLcd = false;         // customization-code bit 5 set
  bool subIndexAfter = false;  // system-code-1 bit 4 set and the type is not ModelA
};

// The context as the settings last read from the UPS give it.
HislogContext HislogContextOf(const AppState& s);

bool HislogNineBitCode(int upsType);
bool HislogCalendarStamp(int upsType);
HislogEvent SplitEventWord(int upsType, std::uint8_t r0, std::uint8_t r1);
// "YYYY-MM-DD HH:MM:SS" or "HHHHH:MM:SS".
std::string HislogTimeText(int upsType, const std::uint8_t* record8);
// The event name with its sub-index ("03#REC Fail" or "REC Fail03#"); code must be at most 197.
std::string HislogEventName(const HislogEvent& e, const HislogContext& ctx);

inline constexpr int kHislogColumns = 5;
using HislogRow = std::array<std::string, kHislogColumns>;

// The row of record number `record`. A code above 197 fills only the number and the code.
HislogRow DecodeHislogRecord(int record, const std::uint8_t* record8, const HislogContext& ctx);

}  // namespace vixa
