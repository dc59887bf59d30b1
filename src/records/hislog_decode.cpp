/*
 * Turns one 8-byte history record into the text of its grid row, using the UPS type and two
 * settings bits. DecodeHislogRecord splits the event word, looks up the name in the table chosen
 * by the display option, and adds the action text. It then formats the time stamp as either a BCD
 * calendar or a running-seconds count.
 */
#include "records/hislog_decode.h"

#include <cstdio>

#include "link/app_state.h"
#include "texts/record_texts.h"

namespace vixa {

namespace {

// Example: 0x59 gives 5·10 + 9 = 59.
int Bcd(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

std::string Format(const char* fmt, int a, int b, int c) {
  char buf[48];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

}  // namespace

HislogContext HislogContextOf(const AppState& s) {
  HislogContext ctx;
  ctx.upsType = s.UpsType;
  ctx.lang = s.LanguageIndex;
  ctx.sciLcd = ((s.img.SettingImage[kCustomCodeRegister] >> kCustomCodeSciLcdBit) & 1) != 0;
  ctx.subIndexAfter = ((s.img.SettingImage[kSysCode1Register] >> kSysCode1SubIndexAfterBit) & 1) != 0 &&
                      s.UpsType != kSubIndexBeforeUpsType;
  return ctx;
}

bool HislogNineBitCode(int upsType) { return upsType == 0 || upsType == 3 || upsType == 6; }

bool HislogCalendarStamp(int upsType) { return upsType >= 0 && upsType <= 4; }

HislogEvent SplitEventWord(int upsType, std::uint8_t r0, std::uint8_t r1) {
  const int w = (r0 << 8) | r1;
  // Example with W = 0x0123 (291): the nine-bit types give code 2, action 1, sub-index 3; the
  // other types give code 4, action 2, sub-index 3.
  if (HislogNineBitCode(upsType)) return {w >> 7, (w >> 5) & 3, w & 0x1F};
  return {w >> 6, (w >> 4) & 3, w & 0x0F};
}

std::string HislogTimeText(int upsType, const std::uint8_t* r) {
  if (HislogCalendarStamp(upsType)) {
    // Bit 7 of the hour byte is not part of the hour.
    return std::to_string(2000 + Bcd(r[7])) + "-" + Format("%02d-%02d ", Bcd(r[6]), Bcd(r[5]), 0) +
           Format("%02d:%02d:%02d", Bcd(r[4] & 0x7F), Bcd(r[3]), Bcd(r[2]));
  }
  // The high word is r6..r7 and the low word r4..r5, each high byte first. Example: s = 90061
  // gives 25 h, 1 min, 1 s, printed as "00025:01:01"; hours above 99999 print with more digits.
  const std::uint32_t s = (static_cast<std::uint32_t>(r[6]) << 24) |
                          (static_cast<std::uint32_t>(r[7]) << 16) |
                          (static_cast<std::uint32_t>(r[4]) << 8) | r[5];
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05u:%02u:%02u", static_cast<unsigned>(s / 3600),
                static_cast<unsigned>((s / 60) % 60), static_cast<unsigned>(s % 60));
  return buf;
}

std::string HislogEventName(const HislogEvent& e, const HislogContext& ctx) {
  const HislogEventTable& table = ctx.sciLcd ? HislogEventTextSciLcd() : HislogEventText();
  // The code indexes the table directly, so callers must keep it below kHislogEventCount, as
  // DecodeHislogRecord does.
  const std::string name = table[static_cast<std::size_t>(e.code)].Str(ctx.lang);
  if (e.subIndex == 0) return name;
  char sub[8];
  std::snprintf(sub, sizeof sub, "%02d#", e.subIndex);
  return ctx.subIndexAfter ? name + sub : sub + name;
}

HislogRow DecodeHislogRecord(int record, const std::uint8_t* r, const HislogContext& ctx) {
  HislogRow row;
  const HislogEvent e = SplitEventWord(ctx.upsType, r[0], r[1]);
  row[0] = std::to_string(record);
  row[1] = std::to_string(e.code);
  if (e.code >= kHislogEventCount) return row;
  row[2] = HislogEventName(e, ctx);
  // Only actions 0 and 1 have a text; actions 2 and 3 leave the action cell empty.
  if (e.action <= 1) row[3] = HislogActionText[static_cast<std::size_t>(e.action)].Str(ctx.lang);
  row[4] = HislogTimeText(ctx.upsType, r);
  return row;
}

}  // namespace vixa
