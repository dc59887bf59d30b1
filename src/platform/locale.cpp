#include "platform/locale.h"

#include <locale.h>

#include <array>
#include <cstdlib>

namespace vixa::platform {

namespace {

struct LocaleEntry {
  std::string_view language;   // lower case
  std::string_view territory;  // upper case; empty: the language's main territory
  int id;
  std::string_view abbreviation;
};

// The first entry of a language is its main territory.
constexpr std::array<LocaleEntry, 24> kLocales{{
    {"zh", "CN", 2052, "CHS"},
    {"zh", "TW", 1028, "CHT"},
    {"zh", "HK", 3076, "ZHH"},
    {"zh", "SG", 4100, "ZHI"},
    {"zh", "MO", 5124, "ZHM"},
    {"en", "US", 1033, "ENU"},
    {"en", "GB", 2057, "ENG"},
    {"en", "AU", 3081, "ENA"},
    {"en", "CA", 4105, "ENC"},
    {"en", "NZ", 5129, "ENZ"},
    {"en", "IE", 6153, "ENI"},
    {"de", "DE", 1031, "DEU"},
    {"fr", "FR", 1036, "FRA"},
    {"es", "ES", 3082, "ESN"},
    {"it", "IT", 1040, "ITA"},
    {"ja", "JP", 1041, "JPN"},
    {"ko", "KR", 1042, "KOR"},
    {"nl", "NL", 1043, "NLD"},
    {"pt", "BR", 1046, "PTB"},
    {"pt", "PT", 2070, "PTG"},
    {"ru", "RU", 1049, "RUS"},
    {"pl", "PL", 1045, "PLK"},
    {"tr", "TR", 1055, "TRK"},
    {"vi", "VN", 1066, "VIT"},
}};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

const char* NonEmpty(const char* s) { return (s && *s) ? s : nullptr; }

}  // namespace

std::string LocaleNameFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* v : {lcAll, lcMessages, lang}) {
    if (NonEmpty(v)) return v;
  }
  return {};
}

std::string SystemLocaleName() {
  return LocaleNameFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

int LocaleIdFromName(std::string_view name) {
  // Drop ".codeset" and "@modifier".
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return kLocaleEnglishUs;
  const std::size_t sep = name.find_first_of("_-");
  std::string language, territory;
  for (char c : name.substr(0, sep)) language.push_back(Lower(c));
  if (sep != std::string_view::npos) {
    for (char c : name.substr(sep + 1)) territory.push_back(Upper(c));
  }
  // Script subtags name the Chinese variants without a territory: zh-Hans, zh-Hant.
  if (language == "zh" && territory == "HANS") territory = "CN";
  if (language == "zh" && territory == "HANT") territory = "TW";
  for (const auto& e : kLocales) {
    if (e.language == language && (territory.empty() || e.territory == territory)) return e.id;
  }
  return kLocaleUnknown;
}

int SystemLocaleId() { return LocaleIdFromName(SystemLocaleName()); }

std::string LocaleLanguageAbbreviation(int localeId) {
  for (const auto& e : kLocales) {
    if (e.id == localeId) return std::string(e.abbreviation);
  }
  return {};
}

namespace {

// A locale object for the time category only, so that the program's own locale (numbers in
// files and frames) stays "C". Falls back to "C" when the name is unknown.
locale_t TimeLocale(const char* localeName) {
  locale_t loc = ::newlocale(LC_TIME_MASK, localeName != nullptr ? localeName : "", nullptr);
  if (loc == nullptr) loc = ::newlocale(LC_TIME_MASK, "C", nullptr);
  return loc;
}

std::string FormatDateTime(const std::tm& local, locale_t loc) {
  char buf[128];
  const std::size_t n = loc != nullptr ? ::strftime_l(buf, sizeof buf, "%x %X", &local, loc)
                                       : std::strftime(buf, sizeof buf, "%x %X", &local);
  return std::string(buf, n);
}

}  // namespace

std::string LocaleDateTimeText(const std::tm& local, const char* localeName) {
  locale_t loc = TimeLocale(localeName);
  std::string text = FormatDateTime(local, loc);
  if (loc != nullptr) ::freelocale(loc);
  return text;
}

std::string LocalNowText() {
  // The environment's locale is looked up once; the status bar asks for the time every tick.
  static const locale_t loc = TimeLocale("");
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return FormatDateTime(tm, loc);
}

}  // namespace vixa::platform
