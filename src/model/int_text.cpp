/*
 * Parses a whole trimmed string as a signed decimal int and refuses anything else.
 */
#include "model/int_text.h"

#include <cctype>
#include <cstddef>

namespace vixa {

bool ParseIntText(std::string_view text, int& out) {
  std::size_t i = 0;
  std::size_t j = text.size();
  while (i < j && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (j > i && std::isspace(static_cast<unsigned char>(text[j - 1]))) --j;
  if (i == j) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  // At most nine digits keep v at or below 999,999,999, within a 32-bit int; a lone sign leaves i
  // equal to j and fails.
  if (i == j || j - i > 9) return false;
  int v = 0;
  for (std::size_t k = i; k < j; ++k) {
    if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    v = v * 10 + (text[k] - '0');
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace vixa
