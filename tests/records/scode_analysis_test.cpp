// The maintenance-code analysis: a good record's item states, the form check of each line, the
// messages for malformed and missing records, the per-type names and words, the cell looks.
#include "records/scode_analysis.h"

#include <gtest/gtest.h>

#include "texts/local_text.h"
#include "texts/scode_analysis_texts.h"

namespace vixa::test {
namespace {

// A well-formed record: a header line, then one line per group (S0, S1, A0 to A5), each with four
// words of four decimal digits; each digit is one item's state, so a group carries 16 items.
const std::vector<std::string> kGood = {
    "01 SCode 05# 2015-03-04 09:05:07",
    "S0: 0120-0000-0000-0084",
    "S1: 1111-1111-0000-0000",
    "A0: 1000-0000-0200-0001",
    "A1: 0000-0120-0000-0000",
    "A2: 0000-0000-0000-0000",
    "A3: 0000-0000-0000-0000",
    "A4: 0000-0000-0000-0000",
    "A5: 0010-2000-0000-0000",
};

// Items are numbered group by group, 16 each, so S1 starts at 17, A0 at 33, A1 at 49 and A5 at
// 113. Item 42 is the tenth of A0, the second digit of its third word "0200", so its digit is 2
// and its state is "High".
TEST(SCodeAnalysisTest, GoodRecordGivesEveryItemItsState) {
  const SCodeAnalysisResult r = AnalyseSCode(kGood, 1, kLangEn);
  ASSERT_EQ(r.message, "");
  // Eight groups times 16 digits gives the 128 rows, one per item, even where a digit has no state
  // of its own.
  ASSERT_EQ(r.rows.size(), 128u);
  const struct {
    int number;
    const char* group;
    int word;
    const char* name;
    const char* state;
  } cases[] = {
      {1, "S0", 1, "Output Power Source", "None"},
      {2, "S0", 1, "Rectifier Status", "Soft Start"},
      {3, "S0", 1, "Inverter Status", "Normal Work"},
      {15, "S0", 4, "Inverter Working Status", "Undefined"},   // digit 8, fifth word
      {16, "S0", 4, "Generator Connect Status", "Undefined"},  // digit 4, fourth word
      {17, "S1", 1, "Service Mode", "Yes"},
      {24, "S1", 2, "Module Pull Status", "Inset"},
      {25, "S1", 3, "Reserved", "Reserved"},
      {33, "A0", 1, "Synchronization Status", "Asynchronize"},
      {42, "A0", 3, "Input Voltage Phase A", "High"},
      {48, "A0", 4, "Output Voltage Phase A", "Low"},
      {54, "A1", 2, "Postive DC Bus Voltage", "Low"},
      {55, "A1", 2, "Negative DC Bus Voltage", "High"},
      {113, "A5", 1, "User Operation Error", "Normal"},
      {115, "A5", 1, "Battery Test", "Pass"},
      {117, "A5", 2, "System Test", "Fail"},
      {118, "A5", 2, "Reserved", "Reserved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // Rows come in item order, so item n sits at index n - 1.
    const SCodeItemRow& row = r.rows[static_cast<std::size_t>(c.number - 1)];
    EXPECT_EQ(row.number, c.number);
    EXPECT_EQ(row.group, c.group);
    EXPECT_EQ(row.word, c.word);
    EXPECT_EQ(row.name, c.name);
    EXPECT_EQ(row.state, c.state);
  }
}

// Type 0 names items 54 and 55 (rows 53 and 54) its own way. It reads their digits, 1 and 2 from
// A1's second word "0120", as "Fault" and "Undefined", where type 1 gives "Low" and "High".
TEST(SCodeAnalysisTest, FirstTypeNamesAndWords) {
  const SCodeAnalysisResult r = AnalyseSCode(kGood, 0, kLangEn);
  ASSERT_EQ(r.message, "");
  EXPECT_EQ(r.rows[53].name, "Line Synchronization Signal");
  EXPECT_EQ(r.rows[53].state, "Fault");
  EXPECT_EQ(r.rows[54].name, "PWM Synchronization Signal");
  EXPECT_EQ(r.rows[54].state, "Undefined");
  const SCodeAnalysisResult cn = AnalyseSCode(kGood, 1, kLangCn);
  EXPECT_EQ(cn.rows[0].state, "无");
  EXPECT_EQ(cn.rows[41].state, "过压");
  EXPECT_EQ(cn.rows[0].name, "输出供电来源");
}

// Lines for only some groups, with no header, are still analysed. S0's first digit 3 and A2's
// second digit 4 (item 66) have no state, so they show "X".
TEST(SCodeAnalysisTest, DigitsOutsideTheStatesShowX) {
  std::vector<std::string> lines = {"S0: 3000-0000-0000-0000", "A2: 0400-0000-0000-0000"};
  const SCodeAnalysisResult r = AnalyseSCode(lines, 1, kLangEn);
  ASSERT_EQ(r.message, "");
  EXPECT_EQ(r.rows[0].state, "X");
  EXPECT_EQ(r.rows[65].state, "X");
  // Groups not given show "?".
  EXPECT_EQ(r.rows[16].state, "?");
  EXPECT_EQ(r.rows[127].state, "?");
}

// A refused line puts its group name right before the message text, with no blank between them.
TEST(SCodeAnalysisTest, MalformedAndMissingRecords) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* message;
  } cases[] = {
      {"hex letters fail the decimal check", {"A0: 800C-0000-1F40-00FF"},
       "A0input format not correct or exist too many"},
      {"two lines for one group", {"S0: 0000-0000-0000-0000", "S0: 0000-0000-0000-0000"},
       "S0input format not correct or exist too many"},
      {"a line naming a second group marks both", {"S1:00A5-0000-0000-0000"},
       "S1input format not correct or exist too many"},
      {"short line", {"S0: 0000-0000"}, "S0input format not correct or exist too many"},
      {"wrong separator", {"S0: 0000+0000-0000-0000"},
       "S0input format not correct or exist too many"},
      {"no group at all", {"hello", "01 SCode"}, "Not found SCode"},
      {"empty memo", {}, "Not found SCode"},
      {"lower case and blanks are taken", {"s0 : 0000 - 0000-0000-0000 trailing"}, ""},
      {"a name split by a blank is not seen", {"s 0: 0000-0000-0000-0000"}, "Not found SCode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SCodeAnalysisResult r = AnalyseSCode(c.lines, 1, kLangEn);
    EXPECT_EQ(r.message, c.message);
    // A message and rows exclude each other: a refused or missing record gives no rows at all, and
    // an accepted one gives rows with an empty message.
    EXPECT_EQ(r.rows.empty(), std::string(c.message) != "");
  }
  // The message follows the language: a Chinese run gives the same group prefix before the Chinese
  // text.
  EXPECT_EQ(AnalyseSCode({"A0: 80C"}, 1, kLangCn).message, "A0输入格式不正确或存在多个");
}

// A state word is matched against the words of the language asked for, so "Fault" is an alarm in
// English but plain under Chinese.
TEST(SCodeAnalysisTest, CellLooks) {
  EXPECT_EQ(SCodeStateLook("?", kLangEn), SCodeCellLook::Unknown);
  EXPECT_EQ(SCodeStateLook("X", kLangEn), SCodeCellLook::Invalid);
  EXPECT_EQ(SCodeStateLook("Fault", kLangEn), SCodeCellLook::Alarm);
  EXPECT_EQ(SCodeStateLook("过压", kLangCn), SCodeCellLook::Alarm);
  EXPECT_EQ(SCodeStateLook("Asynchronize", kLangEn), SCodeCellLook::Alarm);
  EXPECT_EQ(SCodeStateLook("Undefined", kLangEn), SCodeCellLook::Undefined);
  EXPECT_EQ(SCodeStateLook("Reserved", kLangEn), SCodeCellLook::Reserved);
  EXPECT_EQ(SCodeStateLook("Normal", kLangEn), SCodeCellLook::Plain);
  EXPECT_EQ(SCodeStateLook("Fault", kLangCn), SCodeCellLook::Plain);
}

TEST(SCodeAnalysisTextsTest, EveryNameAndWordInThreeLanguages) {
  // Both item-name tables and every state word must have text in all three languages for each of
  // the kSCodeItemCount items.
  for (const auto* t : {&SCodeItemNames(), &SCodeItemNamesFirstType()})
    for (int i = 0; i < kSCodeItemCount; ++i)
      for (int lang : {kLangCn, kLangEn, kLangCht}) EXPECT_FALSE((*t)[i][lang].empty()) << i;
  for (const auto& row : SCodeStateTexts())
    for (const auto& text : row)
      for (int lang : {kLangCn, kLangEn, kLangCht}) EXPECT_FALSE(text[lang].empty());
  // The two name tables agree in English everywhere except rows 53 and 54, the pair checked in the
  // first-type test.
  for (int i = 0; i < kSCodeItemCount; ++i)
    EXPECT_EQ(SCodeItemNames()[i].en == SCodeItemNamesFirstType()[i].en, i != 53 && i != 54) << i;
}

}  // namespace
}  // namespace vixa::test
