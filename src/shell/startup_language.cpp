/*
 * Maps stored language codes, language indexes and system locales onto one another for start-up,
 * and lists the layout files to try for a locale. Codes compare case-insensitively in ASCII, and
 * anything not recognised falls back to English.
 */
#include "shell/startup_language.h"

#include <filesystem>

#include "platform/locale.h"
#include "shell/app_settings.h"

namespace vixa {

namespace {

// Only a to z are folded to upper case, so other bytes must match exactly; e.g. "cht" equals
// "CHT", while "CHTX" fails on length.
bool SameAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

}  // namespace

StartupLanguage LanguageOfCode(std::string_view code) {
  // The returned code is always the upper-case form, whatever the case of the input.
  if (SameAscii(code, "CN")) return {"CN", 0, platform::kLocaleChineseSimplified};
  if (SameAscii(code, "CHT")) return {"CHT", 2, platform::kLocaleChineseTraditional};
  return {"EN", 1, platform::kLocaleEnglishUs};
}

// The inverse of LanguageOfCode's index; any index other than 0 or 2 gives "EN".
std::string_view LanguageCode(int languageIndex) {
  switch (languageIndex) {
    case 0: return "CN";
    case 2: return "CHT";
    default: return "EN";
  }
}

StartupLanguage ChooseStartupLanguage(std::string_view stored, int systemLocale) {
  // Only the marker of an absent value leaves the choice to the locale; a value that is present
  // but empty is a value like any other and selects English.
  if (stored == ini::kLanguageNotSet) {
    // Only simplified Chinese maps to CN here; a traditional Chinese locale starts in English.
    return LanguageOfCode(systemLocale == platform::kLocaleChineseSimplified ? "CN" : "EN");
  }
  return LanguageOfCode(stored);
}

std::vector<std::string> LanguageFileCandidates(std::string_view executablePath, int locale) {
  const std::string abbreviation = platform::LocaleLanguageAbbreviation(locale);
  if (abbreviation.empty() || executablePath.empty()) return {};
  std::vector<std::string> out;
  // The full abbreviation comes first, then its first two letters; for a two-letter abbreviation
  // both candidates are the same path.
  for (const std::string& ext : {abbreviation, abbreviation.substr(0, 2)}) {
    std::filesystem::path p{std::string(executablePath)};
    p.replace_extension(ext);
    out.push_back(p.string());
  }
  return out;
}

}  // namespace vixa
