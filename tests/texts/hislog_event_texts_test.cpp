// The two history event-name tables: every code named in every language, the names the two
// tables share and where they differ.
#include "texts/hislog_event_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "texts/record_texts.h"

namespace vixa::test {
namespace {

// Both tables go through the same loop. For each code below kHislogEventCount and each of the
// three languages, the name must be non-empty, and SCOPED_TRACE tags any failure with the code.
TEST(HislogEventTextsTest, EveryCodeNamedInEveryLanguage) {
  for (const HislogEventTable* t : {&HislogEventText(), &HislogEventTextSciLcd()}) {
    for (int code = 0; code < kHislogEventCount; ++code) {
      SCOPED_TRACE(code);
      for (int lang : {kLangCn, kLangEn, kLangCht}) EXPECT_FALSE((*t)[code][lang].empty());
    }
  }
}

// Each case pins the English name in both tables. They may agree (code 0), differ only in spelling
// (codes 1, 47), or share a standard name while differing on display (codes 26 and 27, 164 and
// 165).
TEST(HislogEventTextsTest, NamesByCode) {
  const struct {
    int code;
    const char* standard;
    const char* display;
  } english[] = {
      {0, "Load On UPS", "Load On UPS"},
      {1, "Load On Byp", "Load On Bypass"},
      {11, "EPO", "EPO"},
      {26, "Byp Ov Load Tout", "Bypass Overload Tout"},
      {27, "Byp Ov Load Tout", "Byp Overload Tout"},
      {41, "Batt Maint Fail", "Batt Maintenance Fai"},
      {47, "REC Fail", "Rectifier Fail"},
      {48, "REC Fail", "Rectifier Fail"},
      {80, "This Timer", "This Timer"},
      {91, "CPI", "REC CAN Fail"},
      {96, "Emergency BC line", "INV DATA CAN Fail"},
      {103, "Battery Volt Detect Fail", "Battery Volt Detect "},
      {105, "Output Volt Fai", "Output Volt Fail"},
      {106, "Output Volt Fail", "Output Volt Fail"},
      {108, "Bypass Volt Detect Fail", "Byp Volt Detect Fail"},
      {164, "Cell Volt Difference Fail", "Cell Volt Difference"},
      {165, "Cell Volt Difference Fail", "Cell Volt Difference Fail"},
      {174, "Wave Trigger", "Wave Trigger"},
      {197, "Electrolyte Leakage", "Electrolyte Leakage"},
  };
  // One row checks both tables; the code streamed after each comparison names the failing row.
  for (const auto& c : english) {
    EXPECT_EQ(HislogEventText()[c.code].en, c.standard) << c.code;
    EXPECT_EQ(HislogEventTextSciLcd()[c.code].en, c.display) << c.code;
  }
}

// Compares the Chinese columns of the two tables code by code. Simplified must differ exactly at
// codes 57, 58, 67, 68 and 91 to 96, and traditional only at 57 and 58. Every other code must
// carry the same text in both tables.
TEST(HislogEventTextsTest, ChineseNamesShareExceptWhereTheTablesDiffer) {
  const auto& std_ = HislogEventText();
  const auto& lcd = HislogEventTextSciLcd();
  for (int code = 0; code < kHislogEventCount; ++code) {
    SCOPED_TRACE(code);
    const bool cnDiffers = code == 57 || code == 58 || code == 67 || code == 68 ||
                           (code >= 91 && code <= 96);
    const bool chtDiffers = code == 57 || code == 58;
    // Comparing booleans catches both directions: an unexpected difference, and an expected
    // difference that has vanished.
    EXPECT_EQ(std_[code].cn == lcd[code].cn, !cnDiffers);
    EXPECT_EQ(std_[code].cht == lcd[code].cht, !chtDiffers);
  }
  // Spot values pin what the differing entries hold, so a swap between the two tables is caught,
  // not only a difference.
  EXPECT_EQ(std_[57].cn, "过载超时");
  EXPECT_EQ(lcd[58].cn, "逆变过载超时");
  EXPECT_EQ(std_[57].cht, "超載超時");
  EXPECT_EQ(lcd[57].cht, "逆變過載超時");
  EXPECT_EQ(lcd[67].cn, "电池接反");
  EXPECT_EQ(lcd[67].en, std_[67].en);
  EXPECT_EQ(std_[93].cn, "Transformer over temperature");
  EXPECT_EQ(lcd[93].cn, "逆变信号CAN异常");
  EXPECT_EQ(std_[95].cht, lcd[95].cht);
  EXPECT_EQ(std_[95].cht, "逆變數據CAN異常");
}

// Abort texts must embed the number passed in: 417 and 12 must appear as digits in the result. No
// "%d" placeholder may be left in any language.
TEST(HislogEventTextsTest, AbortTextsNameTheRecord) {
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    EXPECT_NE(HislogAbortText(lang, 417).find("417"), std::string::npos);
    EXPECT_NE(SCodeAbortText(lang, 12).find("12"), std::string::npos);
    EXPECT_EQ(HislogAbortText(lang, 1).find("%d"), std::string::npos);
  }
  // The simplified and traditional abort texts for the same record must not be the same string.
  EXPECT_NE(HislogAbortText(kLangCn, 1), HislogAbortText(kLangCht, 1));
}

}  // namespace
}  // namespace vixa::test
