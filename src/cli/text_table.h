// Aligned terminal text for the monitor's page reports: display widths of UTF-8 text (Chinese
// characters take two columns), padded cells, grids as rows of columns, page headings.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "model/ui_model.h"

namespace vixa::cli {

// Terminal columns the UTF-8 text takes.
int DisplayWidth(std::string_view utf8);
// Appends `text` to `line`, padded with blanks to `width` columns.
void AppendPadded(std::string& line, std::string_view text, int width);
// Writes the line without its trailing blanks.
void WriteLine(std::ostream& out, std::string line);
// A grid as aligned text, one line per row, each starting with `indent`. Columns are as wide as
// their widest cell and two blanks apart; with `pairSeparator` every even column after the first
// is set off by " | " (label/value column pairs).
void WriteGrid(const Control& grid, std::string_view indent, bool pairSeparator, std::ostream& out);
// "[BypassData]": a page's navigation name as the headline of its section (the Chinese names
// lose the blanks that pad them in the tree).
std::string PageHeading(int page, int lang);

}  // namespace vixa::cli
