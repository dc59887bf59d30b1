// Reads a legacy binary workbook (".xls", the format earlier versions of the tool saved the
// field-data snapshot in) through libfreexl into the same book of sheets and cells the ".xlsx"
// reader gives, so one loader serves both.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "datafiles/xlsx_reader.h"

namespace vixa {

// Largest sheet the reader takes: a snapshot workbook has at most 1001 rows (the history sheet)
// and 5 columns, so anything beyond these is not a snapshot, and the bound keeps the memory a
// damaged or hostile file can make the reader take small.
inline constexpr unsigned kXlsMaxRows = 2000;
inline constexpr unsigned kXlsMaxCols = 16;
inline constexpr unsigned kXlsMaxSheets = 16;
// Largest file the reader takes (a legacy snapshot workbook is about 60 KB). The name must be a
// regular file; anything else is refused before the child is started.
inline constexpr std::size_t kXlsMaxFileBytes = 4u << 20;

// The legacy reader library has been seen to read past its own buffers on damaged files, so the
// file is read in a child process: a crash, a hang (more than kXlsReadSeconds) or an answer larger
// than kXlsMaxAnswerBytes there refuses the file and leaves this process as it was.
inline constexpr int kXlsReadSeconds = 10;
inline constexpr std::size_t kXlsMaxAnswerBytes = 16u << 20;

// Fills `book` with every sheet in workbook order: its name (UTF-8) and its cells (row and column
// from 1). A number cell holds its value as text, a whole number as plain digits ("230", "-1"),
// any other with up to 15 significant digits; text cells hold UTF-8; empty cells are absent.
// Merged ranges, column widths and frozen panes are left empty (the format's reader does not
// give them). False with `error` set, and `book` empty, for a file that does not open as a
// legacy workbook, an encrypted or password-protected one, one with more sheets, rows or
// columns than the limits above, or a name that is not a regular file within kXlsMaxFileBytes.
bool ReadXls(const std::string& path, XlsxBook& book, std::string* error);

// Runs `read` in a child process and gives back its book and error text; false with `error` set
// when the child dies, overruns `seconds` or answers more than `maxBytes`. For ReadXls and its
// tests.
using BookReader = std::function<bool(XlsxBook& book, std::string* error)>;
bool ReadBookIsolated(const BookReader& read, XlsxBook& book, std::string* error,
                      int seconds = kXlsReadSeconds, std::size_t maxBytes = kXlsMaxAnswerBytes);

// The text a number cell is given: "65535", "-1", "0.1", "1234567.891", "1e+20".
std::string XlsNumberText(double value);

}  // namespace vixa
