// Reads an Office Open XML workbook (".xlsx"): the zip container through libzip, the workbook,
// relationship, shared-string and sheet parts through expat. Gives each sheet's name, cell
// texts and the layout the snapshot workbook sets (merged ranges, column widths, frozen pane).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vixa {

struct XlsxCell {
  std::string text;     // the value as text (a number as the file writes it)
  bool number = false;  // a numeric cell
};

struct XlsxSheet {
  std::string name;
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column), both from 1
  std::vector<std::string> merged;                // "A82:C82"
  // Column from 1 -> width in characters, as a spreadsheet program shows it (the file stores it
  // with the cell padding added).
  std::map<int, double> colWidths;
  std::string frozenTopLeft;                      // top-left cell of a frozen pane, "" if none
  int frozenRows = 0;
  std::string selection;  // the active cell
  std::string dimension;  // the used range the file states

  const XlsxCell* Cell(int row, int col) const;
};

struct XlsxBook {
  std::vector<XlsxSheet> sheets;  // in workbook order
  int activeSheet = 0;            // index into sheets
};

// False with `error` set when the data is not a workbook this reader can take (not a zip, a part
// missing, XML that does not parse, a part too large).
bool ReadXlsx(const std::string& path, XlsxBook& book, std::string* error);
bool ReadXlsxBytes(const void* data, std::size_t size, XlsxBook& book, std::string* error);

// "AB12" -> row 12, column 28. False for anything else.
bool ParseCellRef(const std::string& ref, int& row, int& col);

}  // namespace vixa
