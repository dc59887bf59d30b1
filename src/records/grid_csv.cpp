/*
 * Builds the CSV text of a grid and writes it to disk, plus helpers for the save dialog's file
 * name. GridCsvText walks rows, then columns, quoting each cell through CsvCell. SaveGridToCsv
 * converts the whole text from UTF-8 to GBK and writes it in binary mode, so the CR LF line ends
 * stay as built.
 */
#include "records/grid_csv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "model/ui_model.h"
#include "platform/gbk.h"

namespace vixa {

std::string CsvCell(std::string_view cell) {
  bool quote = false;
  for (const char ch : cell) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes are tested as unsigned, so UTF-8 bytes above 0x7F never force quoting. Example: say
    // "hi" becomes "say ""hi""", since both the blank and the quotes force quoting.
    if (c == '"' || c == ',' || c == ' ' || c < 0x20) {
      quote = true;
      break;
    }
  }
  if (!quote) return std::string(cell);
  std::string out = "\"";
  for (const char ch : cell) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
  return out;
}

std::string GridCsvText(const Control& grid) {
  std::string text;
  for (int row = 0; row < grid.rowCount; ++row) {
    if (grid.colCount == 1 && grid.Cell(0, row).empty()) {
      // The empty row of a one-column grid.
      text += "\"\"";
    } else {
      for (int col = 0; col < grid.colCount; ++col) {
        if (col > 0) text += ',';
        text += CsvCell(grid.Cell(col, row));
      }
    }
    text += "\r\n";
  }
  return text;
}

bool SaveGridToCsv(const Control& grid, const std::string& path, std::string* error) {
  const std::string gbk = platform::Utf8ToGbk(GridCsvText(grid));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(gbk.data(), static_cast<std::streamsize>(gbk.size()));
  if (out) out.close();
  if (!out) {
    // errno is read right after the failure, before building the message can change it.
    const int err = errno;
    if (error) *error = "Cannot create file \"" + path + "\". " + std::strerror(err);
    return false;
  }
  return true;
}

std::string ProposedCsvName(std::string_view prefix, const std::tm& t) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d_%02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return std::string(prefix) + buf + ".csv";
}

std::string ProposedCsvName(std::string_view prefix) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return ProposedCsvName(prefix, local);
}

std::string ForceCsvExtension(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  // A dot counts only after the last slash: "a.b/file" becomes "a.b/file.csv", "x.txt" becomes
  // "x.csv", and "x.CSV" becomes "x.csv" because the test is case-sensitive.
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExt) return name + ".csv";
  if (name.compare(dot, std::string::npos, ".csv") == 0) return name;
  return name.substr(0, dot) + ".csv";
}

}  // namespace vixa
