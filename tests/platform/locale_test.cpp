// The user's locale from the environment, as locale numbers and language abbreviations, and
// the date and time written the locale's way.
#include "platform/locale.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstring>
#include <ctime>

namespace vixa::platform {
namespace {

// LC_ALL wins over LC_MESSAGES, which wins over LANG. A null or an empty variable is passed over,
// and when all three are absent the result is an empty name.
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
  // Matching ignores letter case, the encoding after '.' and a modifier after '@', and takes '-'
  // like '_'. C, POSIX and the empty name all give 1033. An unknown language, or an unknown region
  // of a known one such as zh_XX, gives 0.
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
  // Both 0 and a number with no known language give an empty abbreviation.
  EXPECT_EQ(LocaleLanguageAbbreviation(0), "");
  EXPECT_EQ(LocaleLanguageAbbreviation(12345), "");
}

TEST(LocaleTest, SystemLocaleFollowsTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  // LC_ALL is copied before it is changed, because setenv may invalidate the pointer getenv
  // returned. It is restored, or unset if it was absent, so later tests see the original
  // environment.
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

// 2024-01-02 15:04:05, a date whose day, month and year cannot be mistaken for each other.
std::tm SampleTime() {
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 2 January 2024. The weekday (Tuesday)
  // and day of year are filled in to match.
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 2;
  tm.tm_hour = 15;
  tm.tm_min = 4;
  tm.tm_sec = 5;
  tm.tm_wday = 2;
  tm.tm_yday = 1;
  return tm;
}

bool LocaleInstalled(const char* name) {
  // Only probes whether the locale is installed. A null result means it is not, and a loaded
  // locale is freed at once.
  locale_t loc = ::newlocale(LC_TIME_MASK, name, nullptr);
  if (loc == nullptr) return false;
  ::freelocale(loc);
  return true;
}

struct DateTimeCase {
  const char* locale;
  const char* text;
};

TEST(LocaleTest, DateAndTimeFollowTheLocale) {
  const DateTimeCase cases[] = {
      {"C", "01/02/24 15:04:05"},
      {"POSIX", "01/02/24 15:04:05"},
      {"no_SUCH.locale", "01/02/24 15:04:05"},  // unknown: the C forms
      {"de_DE.UTF-8", "02.01.2024 15:04:05"},
      {"en_US.UTF-8", "01/02/2024 03:04:05 PM"},
      {"en_GB.UTF-8", "02/01/24 15:04:05"},
  };
  int checked = 0;
  for (const auto& c : cases) {
    // A locale that this machine lacks is skipped. no_SUCH.locale is always run because it must
    // fall back to the C forms.
    if (std::strcmp(c.locale, "no_SUCH.locale") != 0 && !LocaleInstalled(c.locale)) continue;
    EXPECT_EQ(LocaleDateTimeText(SampleTime(), c.locale), c.text) << c.locale;
    ++checked;
  }
  // C, POSIX and the unknown name at least; the others where this machine has them.
  EXPECT_GE(checked, 3);
}

TEST(LocaleTest, DateAndTimeLeaveTheProgramsLocaleAlone) {
  // The name is copied into a std::string before the calls, so the comparison is against the
  // program's LC_TIME as it was beforehand.
  const std::string before = ::setlocale(LC_TIME, nullptr);
  LocaleDateTimeText(SampleTime(), "");
  LocalNowText();
  EXPECT_EQ(::setlocale(LC_TIME, nullptr), before);
}

TEST(LocaleTest, NowIsTheCurrentTimeInTheEnvironmentsLocale) {
  // Taken twice in case a second ends in between.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // If a second boundary passes between time() and LocalNowText, the first attempt can differ,
    // so the comparison is retried once.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    const std::string expected = LocaleDateTimeText(tm, "");
    if (LocalNowText() == expected) return;
  }
  ADD_FAILURE() << "LocalNowText differs from the environment's date and time";
}

}  // namespace
}  // namespace vixa::platform
