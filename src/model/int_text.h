// Whole-string decimal integers typed into edits and combos, as the number fields take them.
#pragma once

#include <string_view>

namespace vixa {

// Accepts optional blanks around, an optional sign and at most nine digits; anything else
// (empty text, letters, a trailing dot) is not an integer.
bool ParseIntText(std::string_view text, int& out);

}  // namespace vixa
