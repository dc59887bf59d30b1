// CSV form of a grid as the record pages and the field-data snapshot save it: one line per grid
// row, cells joined by ",", a cell quoted (embedded quotes doubled) when it holds a quote, a
// comma, a blank or a control character; lines end in CR LF; the text is GBK.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace vixa {

struct Control;

// One cell as written to a line.
std::string CsvCell(std::string_view cell);
// Every row of the grid (cells in UTF-8) as CSV text in UTF-8, CR LF after each line.
std::string GridCsvText(const Control& grid);

// Writes the grid to `path` in GBK, replacing any file there. On failure returns false and sets
// `error` to the message the user sees ("Cannot create file "path". reason").
bool SaveGridToCsv(const Control& grid, const std::string& path, std::string* error = nullptr);

// The name a save dialog proposes: prefix + local time "yyyy-mm-dd_hh-nn-ss" + ".csv".
std::string ProposedCsvName(std::string_view prefix, const std::tm& localTime);
std::string ProposedCsvName(std::string_view prefix);  // at the current local time
// A chosen name whose extension is not exactly ".csv" gets ".csv" in its place (or appended when
// it has none).
std::string ForceCsvExtension(const std::string& name);

}  // namespace vixa
