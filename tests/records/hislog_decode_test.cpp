// Decoding of history records per UPS type: the event word split, the two stamp forms, the
// sub-index placement, the name tables and codes without a name.
#include "records/hislog_decode.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "link/app_state.h"

namespace vixa::test {
namespace {

using Record = std::array<std::uint8_t, 8>;

// Type indices as the decoder takes them; TypeSplitTable walks the same 0 to 8 range.
constexpr int kModelA = 0, kModelB = 1, kModelD = 3, kModelF = 5, kModelG = 6, kModelJ = 8;

// The defaults give English names from the standard table, with the sub-index written before the
// name.
HislogContext Ctx(int type, int lang = kLangEn, bool sciLcd = false, bool after = false) {
  HislogContext c;
  c.upsType = type;
  c.lang = lang;
  c.sciLcd = sciLcd;
  c.subIndexAfter = after;
  return c;
}

// One record's eight raw bytes, the context to decode them with, and the five expected cells:
// number, code, name, action and stamp.
struct DecodeCase {
  const char* what;
  int record;
  Record r;
  HislogContext ctx;
  HislogRow row;
};

// Worked ModelG case: the word 0x17A3 shifted right by 7 gives code 47, and its low seven bits
// 0x23 split into action 1 (Set) and sub-index 3; the running time takes bytes 6-7 as the high
// half and 4-5 as the low, 1*65536+61 = 65597 s = 18 h 13 min 17 s. With ten-bit codes the same
// word shifts by 6, giving code 94, action 2 and sub-index 3. Calendar bytes are BCD, seconds
// first, year last.
TEST(HislogDecodeTest, RowsPerTypeAndStamp) {
  const DecodeCase cases[] = {
      {"ModelG: 9-bit code, running time",
       1,
       {0x17, 0xA3, 0x00, 0x00, 0x00, 0x3D, 0x00, 0x01},
       Ctx(kModelG),
       {"1", "47", "03#REC Fail", "Set", "00018:13:17"}},
      {"ModelB: 10-bit code, calendar, action 2 has no text, hour bit 7 ignored",
       2,
       {0x17, 0xA3, 0x07, 0x05, 0x89, 0x04, 0x03, 0x15},
       Ctx(kModelB),
       {"2", "94", "03#Transformer over temperature", "", "2015-03-04 09:05:07"}},
      {"ModelA: 9-bit code, calendar, sub-index 0 gives the name alone",
       12,
       {0x05, 0x00, 0x59, 0x59, 0x23, 0x31, 0x12, 0x99},
       Ctx(kModelA),
       {"12", "10", "EPO", "Clear", "2099-12-31 23:59:59"}},
      {"ModelD splits like ModelA",
       3,
       {0x05, 0x3F, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00},
       Ctx(kModelD),
       {"3", "10", "31#EPO", "Set", "2000-01-01 00:00:00"}},
      {"ModelF: 10-bit code, running time with all four bytes",
       4,
       {0x0B, 0xD1, 0xFF, 0xFF, 0x12, 0x34, 0x00, 0x02},
       Ctx(kModelF),
       // S = 0x0002 << 16 | 0x1234 = 135732 s
       {"4", "47", "01#REC Fail", "Set", "00037:42:12"}},
      {"ModelJ: running time past 99999 hours keeps every digit",
       5,
       {0x00, 0x00, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       Ctx(kModelJ),
       {"5", "0", "Load On UPS", "Clear", "1193046:28:15"}},
      {"sub-index 12 after the name (system code 1 bit 4)",
       6,
       {0x0B, 0xDC, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB, kLangEn, false, true),
       {"6", "47", "REC Fail12#", "Set", "2015-03-04 09:05:07"}},
      {"sub-index 12 before the name",
       6,
       {0x0B, 0xDC, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB),
       {"6", "47", "12#REC Fail", "Set", "2015-03-04 09:05:07"}},
      {"code 198 has no name: number and code only",
       7,
       {0x31, 0x90, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB),
       {"7", "198", "", "", ""}},
      {"code 197 is the last named one",
       8,
       {0x31, 0x50, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB),
       {"8", "197", "Electrolyte Leakage", "Set", "2015-03-04 09:05:07"}},
      {"the 20-character display's names",
       9,
       {0x0B, 0xD0, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB, kLangEn, true),
       {"9", "47", "Rectifier Fail", "Set", "2015-03-04 09:05:07"}},
      {"simplified Chinese",
       10,
       {0x0B, 0xD0, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB, kLangCn),
       {"10", "47", "整流故障", "发生", "2015-03-04 09:05:07"}},
      {"traditional Chinese, CAN fault in both tables",
       11,
       {0x16, 0xC0, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15},
       Ctx(kModelB, kLangCht),
       {"11", "91", "整流CAN異常", "消失", "2015-03-04 09:05:07"}},
  };
  // SCOPED_TRACE tags any mismatch with the case text, since every case goes through the same
  // EXPECT.
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeHislogRecord(c.record, c.r.data(), c.ctx), c.row);
  }
}

TEST(HislogDecodeTest, ContextFollowsSettingsAndType) {
  AppState s;
  s.UpsType = kModelB;
  s.LanguageIndex = kLangCht;
  EXPECT_FALSE(HislogContextOf(s).sciLcd);
  EXPECT_FALSE(HislogContextOf(s).subIndexAfter);
  // Only bit 5 of setting word 369 and bit 4 of setting word 329 switch the two options on.
  s.img.SettingImage[369] = 1 << 5;
  s.img.SettingImage[329] = 1 << 4;
  HislogContext c = HislogContextOf(s);
  EXPECT_TRUE(c.sciLcd);
  EXPECT_TRUE(c.subIndexAfter);
  EXPECT_EQ(c.lang, kLangCht);
  // Neighbouring bits do not count.
  s.img.SettingImage[369] = static_cast<std::uint16_t>(~(1u << 5));
  s.img.SettingImage[329] = static_cast<std::uint16_t>(~(1u << 4));
  c = HislogContextOf(s);
  EXPECT_FALSE(c.sciLcd);
  EXPECT_FALSE(c.subIndexAfter);
  // ModelA keeps the sub-index before the name whatever the bit says.
  s.img.SettingImage[329] = 1 << 4;
  s.UpsType = kModelA;
  EXPECT_FALSE(HislogContextOf(s).subIndexAfter);
}

// Types 0, 3 and 6 use nine-bit codes and types 0 to 4 a calendar stamp; the others use ten-bit
// codes or running time.
TEST(HislogDecodeTest, TypeSplitTable) {
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE(type);
    const bool nine = type == 0 || type == 3 || type == 6;
    EXPECT_EQ(HislogNineBitCode(type), nine);
    EXPECT_EQ(HislogCalendarStamp(type), type <= 4);
    // Top code, action 3, top sub-index.
    const HislogEvent e = SplitEventWord(type, 0xFF, 0xFF);
    // With all sixteen bits set, nine-bit types give code 511 and sub-index 31 (five ones),
    // ten-bit types 1023 and 15 (four ones); the two action bits give 3 in both.
    EXPECT_EQ(e.code, nine ? 511 : 1023);
    EXPECT_EQ(e.action, 3);
    EXPECT_EQ(e.subIndex, nine ? 31 : 15);
  }
}

}  // namespace
}  // namespace vixa::test
