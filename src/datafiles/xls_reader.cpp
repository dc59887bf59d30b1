#include "datafiles/xls_reader.h"

#include <freexl.h>

#include <cmath>
#include <cstdio>

namespace vixa {

namespace {

const char* FreexlErrorText(int rc) {
  switch (rc) {
    case FREEXL_FILE_NOT_FOUND: return "file not found";
    case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory";
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE: return "not a legacy workbook";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR: return "file cut short or unreadable";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return "no workbook stream";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX: return "damaged string table";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return "text in an unreadable character set";
    case FREEXL_CRAFTED_FILE: return "damaged workbook";
    default: return "damaged workbook";
  }
}

// Closes the freexl handle on every way out.
struct Handle {
  const void* h = nullptr;
  ~Handle() {
    if (h != nullptr) freexl_close(h);
  }
};

bool Fail(XlsxBook& book, std::string* error, const std::string& path, const std::string& why) {
  book = XlsxBook{};
  if (error) *error = path + ": " + why;
  return false;
}

}  // namespace

std::string XlsNumberText(double value) {
  char buf[40];
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    // Whole numbers as plain digits; 0 rather than "-0".
    std::snprintf(buf, sizeof buf, "%.0f", value == 0.0 ? 0.0 : value);
  } else {
    std::snprintf(buf, sizeof buf, "%.15g", value);
  }
  return buf;
}

bool ReadXls(const std::string& path, XlsxBook& book, std::string* error) {
  book = XlsxBook{};
  Handle handle;
  const int rc = freexl_open(path.c_str(), &handle.h);
  if (rc != FREEXL_OK) return Fail(book, error, path, FreexlErrorText(rc));

  unsigned int info = 0;
  if (freexl_get_info(handle.h, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK ||
      info != FREEXL_BIFF_PLAIN) {
    return Fail(book, error, path, "the workbook is encrypted or password-protected");
  }
  unsigned int sheetCount = 0;
  if (freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK) {
    return Fail(book, error, path, "damaged workbook");
  }
  if (sheetCount > kXlsMaxSheets) {
    return Fail(book, error, path,
                "more than " + std::to_string(kXlsMaxSheets) + " sheets: not a snapshot workbook");
  }

  for (unsigned int k = 0; k < sheetCount; ++k) {
    const auto index = static_cast<unsigned short>(k);
    XlsxSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle.h, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle.h, index) != FREEXL_OK) {
      return Fail(book, error, path, "damaged sheet " + std::to_string(k + 1));
    }
    sheet.name = name ? name : "";
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle.h, &rows, &cols) != FREEXL_OK) {
      return Fail(book, error, path, "damaged sheet " + std::to_string(k + 1));
    }
    // freexl gives the number of rows and columns in use, counted from the first.
    if (rows > kXlsMaxRows || cols > kXlsMaxCols) {
      return Fail(book, error, path,
                  "sheet " + std::to_string(k + 1) + " has " + std::to_string(rows) + " rows and " +
                      std::to_string(cols) + " columns, more than a snapshot workbook has");
    }
    for (unsigned int r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v{};
        if (freexl_get_cell_value(handle.h, r, c, &v) != FREEXL_OK) {
          return Fail(book, error, path, "damaged cell in sheet " + std::to_string(k + 1));
        }
        XlsxCell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.text = std::to_string(v.value.int_value);
            cell.number = true;
            break;
          case FREEXL_CELL_DOUBLE:
            cell.text = XlsNumberText(v.value.double_value);
            cell.number = true;
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // Dates and times come as text ("YYYY-MM-DD HH:MM:SS"), as the grid shows them.
            if (v.value.text_value != nullptr) cell.text = v.value.text_value;
            break;
          default:  // empty or blank
            break;
        }
        if (cell.text.empty()) continue;
        sheet.cells.emplace(std::make_pair(static_cast<int>(r) + 1, static_cast<int>(c) + 1),
                            std::move(cell));
      }
    }
    book.sheets.push_back(std::move(sheet));
  }
  return true;
}

}  // namespace vixa
