// Register names for column B of a field-data workbook: every register of the snapshot has a
// name in each language, the English names follow the register order, and the Chinese forms can
// be written in GBK.
#include "texts/register_name_texts.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

// The cases sample each named range: 1 to 240, 2000 to 2152 and 301 to 480. They include entries
// that repeat a name, such as 131 and 240, so repeated names are pinned as they stand.
TEST(RegisterNameTablesTest, EnglishNamesInRegisterOrder) {
  const struct {
    int reg;
    const char* name;
  } cases[] = {
      {1, "Bypass Voltage Phase A"},
      {12, "Bypass PF Phase C"},
      {48, "Load Percentage Phase C"},
      {56, "Battery String Capacity"},
      {57, "Recerve"},
      {67, "Recerve"},
      {71, "Current Adjustable Module Number N"},
      {77, "Module Number N Bypass Voltage Phase C"},
      {78, "UPS Series Number"},
      {80, "VIXA_IP_PORT"},
      {81, "Supply Source"},
      {114, "CT Weld Reverse"},
      {120, "Online Module Flag Low Word"},
      {121, "Module 1 Inserted"},
      {131, "Reserved"},
      {133, "Module 2 Inserted"},
      {238, "Module 10 Manual Shutdown"},
      {240, "Reserved"},
      {2000, "Current Analog Data Module Number"},
      {2064, "Parallel System Load Percentage Phase C"},
      {2108, "Input SCR Temperature"},
      {2152, "Inverter Second Version Number"},
      {301, "System Mode"},
      {315, "EOD Voltage/Cell,@0.6C Current(V)"},
      {351, "Forbidden"},
      {360, "Forbidden"},
      {368, "A5 Trigger"},
      {387, "Battery Backup Time"},
      {406, "Bypass Voltage Phase C"},
      {426, "System Time Setting(Year,Month)"},
      {431, "Model Setting 5"},
      {439, "Company Name 8"},
      {440, "Logo show time(second)"},
      {480, "Reserved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reg);
    EXPECT_EQ(RegisterNameTables::Name(c.reg, kLangEn), c.name);
  }
  // Register 0 and register 481 lie just outside the named ranges and read as an empty string, not
  // an error.
  EXPECT_EQ(RegisterNameTables::Name(0, kLangEn), "");
  EXPECT_EQ(RegisterNameTables::Name(481, kLangEn), "");
}

// Alarm names are checked as built text. The cases are consistent with four registers per module
// from 3071: 3190 − 3071 = 119 = 29·4 + 3 gives module 30, register 4. Register 3070, one below
// the first, gives an empty name.
TEST(RegisterNameTablesTest, ModuleAlarmNamesAreBuilt) {
  EXPECT_EQ(RegisterNameTables::ModuleAlarmName(3071, kLangEn), "# 1 integrated alarm register1");
  EXPECT_EQ(RegisterNameTables::ModuleAlarmName(3076, kLangEn), "# 2 integrated alarm register2");
  EXPECT_EQ(RegisterNameTables::ModuleAlarmName(3190, kLangEn), "# 30 integrated alarm register4");
  EXPECT_EQ(RegisterNameTables::ModuleAlarmName(3070, kLangEn), "");
  // The simplified form carries the same "# 1 " prefix, so the module number appears the same way
  // across languages.
  EXPECT_NE(RegisterNameTables::ModuleAlarmName(3071, kLangCn).find("# 1 "), std::string::npos);
}

// Each inclusive range is walked register by register. Every register in it must have a non-empty
// name in all three languages, and no brace in the English or simplified one.
TEST(RegisterNameTablesTest, EveryRegisterNamedInEveryLanguage) {
  const int ranges[][2] = {{1, 80}, {81, 240}, {2000, 2152}, {301, 480}};
  for (const auto& range : ranges) {
    for (int reg = range[0]; reg <= range[1]; ++reg) {
      SCOPED_TRACE(reg);
      const std::string en = RegisterNameTables::Name(reg, kLangEn);
      const std::string cn = RegisterNameTables::Name(reg, kLangCn);
      const std::string cht = RegisterNameTables::Name(reg, kLangCht);
      EXPECT_FALSE(en.empty());
      EXPECT_FALSE(cn.empty());
      EXPECT_FALSE(cht.empty());
      EXPECT_EQ(en.find('{'), std::string::npos);
      EXPECT_EQ(cn.find('{'), std::string::npos);
      // Simplified and traditional are joined so that one conversion checks both. The converted
      // text is discarded and only the `exact` flag is tested.
      bool exact = true;
      platform::Utf8ToGbk(cn + cht, &exact);
      EXPECT_TRUE(exact);
    }
  }
  // Shows that the language argument picks different columns: register 1 differs between
  // simplified and English, and register 49 between simplified and traditional.
  EXPECT_NE(RegisterNameTables::Name(1, kLangCn), RegisterNameTables::Name(1, kLangEn));
  EXPECT_NE(RegisterNameTables::Name(49, kLangCn), RegisterNameTables::Name(49, kLangCht));
}

}  // namespace
}  // namespace vixa::test
