// Conversion between UTF-8 (the program's own texts) and GBK, the code page 936 text of the
// files the program shares with other tools ("VIXA.ini", CSV files).
//
// Both directions accept any input and never fail: a character that GBK cannot hold becomes
// '?', a byte that is not valid input becomes '?' (towards GBK) or U+FFFD (towards UTF-8).
// Callers that must not lose text ask for `exact` and refuse the result when it is false.
#pragma once

#include <string>
#include <string_view>

namespace vixa::platform {

// UTF-8 to GBK. `exact` (optional) is set to false when anything was replaced.
std::string Utf8ToGbk(std::string_view utf8, bool* exact = nullptr);

// GBK to UTF-8. `exact` (optional) is set to false when an invalid byte was replaced.
std::string GbkToUtf8(std::string_view gbk, bool* exact = nullptr);

// True if the text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace vixa::platform
