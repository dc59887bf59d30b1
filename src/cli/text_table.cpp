/*
 * Lays out UI grids as fixed-width terminal text. DisplayWidth decodes UTF-8 by hand and counts
 * two columns for code points in the wide ranges and one for everything else. AppendPadded and
 * WriteGrid pad by that width so Chinese cells line up, and WriteLine drops the blanks that
 * padding leaves after the last column.
 */
#include "cli/text_table.h"

#include <algorithm>
#include <vector>

#include "texts/shell_texts.h"

namespace vixa::cli {

namespace {

// Wide (two-column) characters: the CJK blocks and full-width forms.
bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

}  // namespace

int DisplayWidth(std::string_view s) {
  int width = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte alone sets the sequence length. A lone continuation byte is taken as a 4-byte
    // lead, and a sequence cut short stops at the end of the string. For example, E4 B8 AD has 2
    // extra bytes, decodes to 0x4E2D in the CJK range, and counts 2 columns.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    width += IsWide(cp) ? 2 : 1;
  }
  return width;
}

void AppendPadded(std::string& line, std::string_view text, int width) {
  line += text;
  // Text already at or beyond `width` gets no padding and is not cut.
  for (int n = DisplayWidth(text); n < width; ++n) line += ' ';
}

void WriteLine(std::ostream& out, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

void WriteGrid(const Control& grid, std::string_view indent, bool pairSeparator,
               std::ostream& out) {
  // Clamping to 0 keeps a negative column count from sizing the vector.
  std::vector<int> widths(static_cast<std::size_t>(std::max(grid.colCount, 0)), 0);
  for (int row = 0; row < grid.rowCount; ++row) {
    for (int col = 0; col < grid.colCount; ++col) {
      auto& w = widths[static_cast<std::size_t>(col)];
      w = std::max(w, DisplayWidth(grid.Cell(col, row)));
    }
  }
  for (int row = 0; row < grid.rowCount; ++row) {
    std::string line(indent);
    for (int col = 0; col < grid.colCount; ++col) {
      // With pairSeparator, columns 2, 4 and so on are preceded by " | ", so four columns print as
      // "a  b | c  d".
      if (col > 0) line += pairSeparator && col % 2 == 0 ? " | " : "  ";
      AppendPadded(line, grid.Cell(col, row), widths[static_cast<std::size_t>(col)]);
    }
    WriteLine(out, std::move(line));
  }
}

std::string PageHeading(int page, int lang) {
  std::string name = PageNames[static_cast<std::size_t>(page)].Str(lang);
  // Non-English names lose every blank, not only the padding ones.
  if (lang != kLangEn) std::erase(name, ' ');
  return "[" + name + "]";
}

}  // namespace vixa::cli
