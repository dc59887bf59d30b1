// The language the program starts in, and where its per-language window layouts are found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vixa {

struct StartupLanguage {
  std::string code;   // "CN", "EN" or "CHT": what the settings file holds for it
  int languageIndex;  // LanguageIndex: 0 CN, 1 EN, 2 CHT
  int locale;         // 2052, 1033 or 1028
};

// The language for LanguageSet/Language `stored` ("XXX" when absent). While it is not set
// ("XXX") the system locale decides: simplified Chinese (2052) gives "CN", every other locale
// "EN". A stored "CN" or "CHT" (in any letter case) selects that language; any other value
// ("EN", "DE", an empty "Language=" line, …) selects English.
StartupLanguage ChooseStartupLanguage(std::string_view stored, int systemLocale);

// The language of a code as the language switch and start-up use it: "CN" 0/2052,
// "CHT" 2/1028, anything else 1/1033.
StartupLanguage LanguageOfCode(std::string_view code);
// The code written to LanguageSet/Language for a LanguageIndex ("CN", "EN", "CHT").
std::string_view LanguageCode(int languageIndex);

// Files to try, in order, for the window layouts of a locale: the executable's path with its
// extension replaced by the locale's three-letter abbreviation (CHS, ENU, CHT), then by its
// first two letters (CH, EN). An executable without an extension gets the abbreviation
// appended as one. Empty when the locale has no abbreviation.
std::vector<std::string> LanguageFileCandidates(std::string_view executablePath, int locale);

}  // namespace vixa
