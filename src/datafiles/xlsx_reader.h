// Reads an Office Open XML workbook (".xlsx"): the zip container through libzip, the workbook,
// relationship, shared-string and sheet parts through expat. Gives each sheet's name, cell
// texts and the layout the snapshot workbook sets (merged ranges, column widths, frozen pane).
//
// A workbook is small on disk and may expand a great deal when read, so the reader bounds what
// it expands to and refuses a workbook over any bound with the reason:
//   the file                      kXlsxMaxFileBytes, read through the input-file check
//   each part, uncompressed       kXlsxMaxPartBytes, checked against the zip's stated size and
//                                 again while inflating (a part larger than it states is refused)
//   all parts together            kXlsxMaxTotalPartBytes
//   sheets                        kXlsxMaxSheets entries
//   cells                         kXlsxMaxCells cells, column widths and merged ranges over all
//                                 sheets (a part named by several sheet entries counts each time)
//   shared strings                kXlsxMaxSharedStringBytes of text, kXlsxMaxCells strings
//   cell text                     kXlsxMaxCellTextBytes: the text all cells hold, a shared string
//                                 counted once for every cell that shows it
// A shared string is kept once; the cells that show it refer to that one copy. A part named by
// several sheet entries is parsed once.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vixa {

// A snapshot workbook is about 100 KB (its cells about 7000, its text about 200 KB); the bounds
// leave room for one a spreadsheet program saved with more in it, and no more.
inline constexpr std::size_t kXlsxMaxFileBytes = 4u << 20;
inline constexpr std::size_t kXlsxMaxPartBytes = 16u << 20;
inline constexpr std::size_t kXlsxMaxTotalPartBytes = 64u << 20;
inline constexpr std::size_t kXlsxMaxSheets = 256;
inline constexpr std::size_t kXlsxMaxCells = 100000;
inline constexpr std::size_t kXlsxMaxSharedStringBytes = 8u << 20;
inline constexpr std::size_t kXlsxMaxCellTextBytes = 16u << 20;

class XlsxCell {
 public:
  XlsxCell() = default;
  XlsxCell(std::string text, bool isNumber = false);  // NOLINT: a cell of its own text
  // A cell showing a text other cells may show too (a shared string), without a copy.
  XlsxCell(std::shared_ptr<const std::string> shared, bool isNumber = false);

  // The value as text (a number as the file writes it).
  const std::string& text() const;
  bool number = false;  // a numeric cell

 private:
  std::shared_ptr<const std::string> text_;
};

struct XlsxSheet {
  std::string name;
  std::map<std::pair<int, int>, XlsxCell> cells;  // (row, column), both from 1
  std::vector<std::string> merged;                // "A82:C82"
  // Column from 1 -> width in characters, as a spreadsheet program shows it (the file stores it
  // with the cell padding added); the first 256 columns only.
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
