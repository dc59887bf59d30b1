// One text in the three languages of the program, selected by LanguageIndex:
// 0 simplified Chinese, 1 English, 2 traditional Chinese. Texts are UTF-8 in the source; files
// that the program writes convert them to GBK on writing.
#pragma once

#include <string>
#include <string_view>

namespace vixa {

enum Language : int { kLangCn = 0, kLangEn = 1, kLangCht = 2 };

struct LocalText {
  std::string_view cn;
  std::string_view en;
  std::string_view cht;

  std::string_view operator[](int lang) const {
    switch (lang) {
      case kLangCn: return cn;
      case kLangCht: return cht;
      default: return en;
    }
  }
  std::string Str(int lang) const { return std::string((*this)[lang]); }
};

}  // namespace vixa
