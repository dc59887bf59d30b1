// The user's locale from the environment, as locale numbers and language abbreviations.
#include "platform/locale.h"

#include <gtest/gtest.h>

namespace vixa::platform {
namespace {

TEST(LocaleTest, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
  EXPECT_EQ(LocaleNameFromEnvironment("zh_CN.UTF-8", "en_US", "de_DE"), "zh_CN.UTF-8");
  EXPECT_EQ(LocaleNameFromEnvironment(nullptr, "en_US", "de_DE"), "en_US");
  EXPECT_EQ(LocaleNameFromEnvironment("", "", "de_DE"), "de_DE");
  EXPECT_EQ(LocaleNameFromEnvironment(nullptr, nullptr, nullptr), "");
}

struct NameCase {
  const char* name;
  int id;
};

TEST(LocaleTest, LocaleNumbersOfNames) {
  const NameCase cases[] = {
      {"zh_CN.UTF-8", 2052}, {"zh_CN.GB18030", 2052}, {"zh_CN", 2052},  {"zh", 2052},
      {"zh-Hans", 2052},     {"ZH_cn.utf8", 2052},    {"zh_TW.UTF-8", 1028}, {"zh_TW@x", 1028},
      {"zh-Hant", 1028},     {"zh_HK.UTF-8", 3076},   {"zh_SG", 4100},  {"en_US.UTF-8", 1033},
      {"en-US", 1033},       {"en", 1033},            {"en_GB.UTF-8", 2057}, {"C", 1033},
      {"C.UTF-8", 1033},     {"POSIX", 1033},         {"", 1033},       {"de_DE.UTF-8", 1031},
      {"xx_YY", 0},          {"zh_XX", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LocaleIdFromName(c.name), c.id) << c.name;
}

TEST(LocaleTest, LanguageAbbreviations) {
  EXPECT_EQ(LocaleLanguageAbbreviation(2052), "CHS");
  EXPECT_EQ(LocaleLanguageAbbreviation(1033), "ENU");
  EXPECT_EQ(LocaleLanguageAbbreviation(1028), "CHT");
  EXPECT_EQ(LocaleLanguageAbbreviation(1031), "DEU");
  EXPECT_EQ(LocaleLanguageAbbreviation(0), "");
  EXPECT_EQ(LocaleLanguageAbbreviation(12345), "");
}

TEST(LocaleTest, SystemLocaleFollowsTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
  EXPECT_EQ(SystemLocaleId(), 2052);
  ::setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(SystemLocaleId(), 2057);
  if (saved) {
    ::setenv("LC_ALL", keep.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
}  // namespace vixa::platform
