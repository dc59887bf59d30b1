// The user's locale as numbers and language abbreviations: 2052 simplified Chinese (CHS),
// 1033 US English (ENU), 1028 traditional Chinese (CHT), and the other common ones.
//
// The locale comes from the environment with the usual precedence for messages: LC_ALL, then
// LC_MESSAGES, then LANG (the first one set and not empty). Names look like
// "zh_CN.UTF-8", "zh_TW@euro", "en-US" or "zh"; "C" and "POSIX" mean US English.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace vixa::platform {

inline constexpr int kLocaleChineseSimplified = 2052;
inline constexpr int kLocaleEnglishUs = 1033;
inline constexpr int kLocaleChineseTraditional = 1028;
inline constexpr int kLocaleUnknown = 0;

// The locale name the environment selects; empty when none of the three variables is set.
std::string LocaleNameFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
std::string SystemLocaleName();

// Locale number of a name such as "zh_CN.UTF-8"; kLocaleUnknown for names not in the table.
// A language without a territory takes its main territory ("zh" 2052, "en" 1033).
int LocaleIdFromName(std::string_view name);
// The user-default locale number of this process.
int SystemLocaleId();

// Three-letter abbreviation of the locale's language name ("CHS", "ENU", "CHT", "DEU", ...);
// empty for an unknown locale.
std::string LocaleLanguageAbbreviation(int localeId);

// Date and time as the user's locale writes them: its short date, a blank, its time with seconds
// (strftime "%x %X" under the LC_TIME category of the locale `localeName`; "" takes it from the
// environment: LC_ALL, LC_TIME, LANG). A locale the C library does not have gives the "C" forms
// ("01/02/24 15:04:05"). The process-wide locale is left as it is.
std::string LocaleDateTimeText(const std::tm& local, const char* localeName);
// The current local date and time for the status bar, in the environment's LC_TIME locale.
std::string LocalNowText();

}  // namespace vixa::platform
