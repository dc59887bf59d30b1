/*
 * Supplies entries' refusal texts: a table of accepted character kinds, and a length message built
 * per call.
 */
#include "texts/entry_texts.h"

namespace vixa {

// Row order must match EntryKind, since EntryTakes indexes this table by the enum value.
const std::array<LocalText, 6> EntryTakesText = {{
    {"只能输入数字 0-9", "Digits 0-9 only", "只能輸入數字 0-9"},
    {"只能输入数字和一个小数点", "Digits and one decimal point only", "只能輸入數字和一個小數點"},
    {"只能输入数字、负号和一个小数点", "Digits, a minus sign and one decimal point only",
     "只能輸入數字、負號和一個小數點"},
    {"只能输入英文字符", "English characters only", "只能輸入英文字元"},
    {"只能输入十六进制数字 0-9、A-F", "Hexadecimal digits 0-9, A-F only",
     "只能輸入十六進位數字 0-9、A-F"},
    {"只能输入数字，格式 yyyy-MM-dd hh:mm:ss", "Digits as yyyy-MM-dd hh:mm:ss only",
     "只能輸入數字，格式 yyyy-MM-dd hh:mm:ss"},
}};

std::string EntryTooLongText(int maxLength, int lang) {
  const std::string n = std::to_string(maxLength);
  switch (lang) {
    case kLangCn:
      return "最大长度 " + n + "个字符";
    case kLangCht:
      return "最大長度 " + n + "個字元";
    // Any other language, out-of-range values included, falls to English; 16 gives "Max Length 16
    // Characters".
    default:
      return "Max Length " + n + " Characters";
  }
}

}  // namespace vixa
