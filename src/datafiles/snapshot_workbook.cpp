/*
 * Writes a snapshot to a four-sheet workbook with libxlsxwriter and reads one back from an
 * XlsxBook. Saving builds one set of cell formats and adds all four sheets up front. It then fills
 * each sheet with register rows of number, name and value, plus the version cells, two merged
 * titles and the history grid. Loading walks the same layout sheet by sheet through
 * ReadRegisterRows, which checks column A against the expected register and turns column C into a
 * 16-bit word with CellWord. LoadSnapshotSettings reuses those helpers to take only the UPS type
 * code and the settings sheet.
 */
#include "datafiles/snapshot_workbook.h"

#include <xlsxwriter.h>

#include <cmath>
#include <cstdlib>

#include "texts/register_name_texts.h"
#include "texts/snapshot_texts.h"

namespace vixa {

namespace {

// The yellow of colour index 6 of the spreadsheet's default palette.
constexpr lxw_color_t kYellow = 0xFFFF00;
// Every bordered format uses this font; the version format does not set it.
constexpr const char* kFont = "Times New Roman";

// The formats belong to the workbook: they are made once per save and shared by all four sheets.
struct Formats {
  lxw_format* header;    // row 1: bold, centred
  lxw_format* centre;    // columns A and C
  lxw_format* plain;     // column B
  lxw_format* left;      // left-aligned history columns
  lxw_format* title;     // merged title rows: left, bold, yellow
  lxw_format* version;   // D1:D2: centred, bold, yellow
};

lxw_format* Bordered(lxw_workbook* wb) {
  lxw_format* f = workbook_add_format(wb);
  format_set_font_name(f, kFont);
  format_set_border(f, LXW_BORDER_THIN);
  return f;
}

// Only the version format is made without Bordered, so D1:D2 have no border and keep the default
// font.
Formats MakeFormats(lxw_workbook* wb) {
  Formats f{};
  f.header = Bordered(wb);
  format_set_bold(f.header);
  format_set_align(f.header, LXW_ALIGN_CENTER);
  f.centre = Bordered(wb);
  format_set_align(f.centre, LXW_ALIGN_CENTER);
  f.plain = Bordered(wb);
  f.left = Bordered(wb);
  format_set_align(f.left, LXW_ALIGN_LEFT);
  f.title = Bordered(wb);
  format_set_bold(f.title);
  format_set_align(f.title, LXW_ALIGN_LEFT);
  format_set_bg_color(f.title, kYellow);
  f.version = workbook_add_format(wb);
  format_set_bold(f.version);
  format_set_align(f.version, LXW_ALIGN_CENTER);
  format_set_bg_color(f.version, kYellow);
  return f;
}

// Row 1 headers, row 1 frozen with A2 selected.
void SheetFrame(lxw_worksheet* ws, const Formats& f, int lang) {
  // Only the first three columns get headers; sheet 4 overwrites them with its own row 0 when it
  // has one.
  for (int c = 0; c < 3; ++c) {
    worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                           SnapshotColumnHeaders[static_cast<std::size_t>(c)].Str(lang).c_str(),
                           f.header);
  }
  // These calls count from 0: index 1 is sheet row 2, so row 1 stays in view while scrolling.
  worksheet_set_selection(ws, 1, 0, 1, 0);
  worksheet_freeze_panes(ws, 1, 0);
}

void RegisterRow(lxw_worksheet* ws, const Formats& f, int row1, int reg, const std::string& name,
                 std::uint16_t value) {
  // row1 is the 1-based sheet row and libxlsxwriter counts from 0, so register 1 at row1 = 2 lands
  // at index 1.
  const auto r = static_cast<lxw_row_t>(row1 - 1);
  worksheet_write_number(ws, r, 0, reg, f.centre);
  worksheet_write_string(ws, r, 1, name.c_str(), f.plain);
  worksheet_write_number(ws, r, 2, value, f.centre);
}

void Widths(lxw_worksheet* ws, const Formats& f, double b) {
  // Columns A and C get the centre format as their default; column B gets only the width b.
  worksheet_set_column(ws, 0, 0, 15, f.centre);
  worksheet_set_column(ws, 1, 1, b, nullptr);
  worksheet_set_column(ws, 2, 2, 15, f.centre);
}

// A number cell as a whole number kept in 16 bits; false when it is not a number.
bool CellWord(const XlsxCell* cell, std::uint16_t& out) {
  // A missing cell reads as 0 and succeeds, so an empty value cell loads as 0.
  if (cell == nullptr) {
    out = 0;
    return true;
  }
  char* end = nullptr;
  const double v = std::strtod(cell->text().c_str(), &end);
  // The range is checked before rounding; an empty text, text like 12abc, an infinity or a NaN
  // fails.
  if (cell->text().empty() || *end != '\0' || !std::isfinite(v) || v < -2147483648.0 ||
      v > 2147483647.0) {
    return false;
  }
  // Rounds to the nearest whole number, then keeps the low 16 bits: 3.6 gives 4, -1 gives 65535,
  // and 70000 gives 4464.
  out = static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(v))) & 0xFFFFu);
  return true;
}

// Reads register rows first..first+count-1 of a sheet into `store`; false after a format error.
template <typename Store>
bool ReadRegisterRows(const XlsxSheet& sheet, int firstRow, int firstReg, int count,
                      SnapshotLoadResult& result, Store store) {
  for (int i = 0; i < count; ++i) {
    const int row = firstRow + i;
    std::uint16_t number = 0, value = 0;
    const XlsxCell* a = sheet.Cell(row, 1);
    // A value that is not a number stops the whole load with ok false. A missing A cell passes
    // CellWord as 0 but then fails the register check below.
    if (!CellWord(a, number) || !CellWord(sheet.Cell(row, 3), value)) {
      result.ok = false;
      result.messages.push_back(kSnapshotFormatError);
      return false;
    }
    // The comparison is numeric, so 5.0 matches register 5. A mismatch adds a data error, leaves
    // ok true and skips only this row; the message repeats for each bad row.
    if (a == nullptr || std::strtod(a->text().c_str(), nullptr) != firstReg + i) {
      result.messages.push_back(kSnapshotDataError);
      continue;
    }
    store(firstReg + i, value);
  }
  return true;
}

}  // namespace

bool SaveSnapshotWorkbook(const SnapshotData& snap, int lang, const std::string& path,
                          std::string* error) {
  lxw_workbook_options options = {};
  // With constant-memory mode off, libxlsxwriter holds the whole workbook in memory until
  // workbook_close writes it.
  options.constant_memory = LXW_FALSE;
  lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
  if (wb == nullptr) {
    if (error) *error = std::string(kSnapshotSaveError) + ": " + path;
    return false;
  }
  const Formats f = MakeFormats(wb);
  lxw_worksheet* ws[4];
  // All sheets are added before any is filled; on a failed add, the workbook is closed and the
  // file at path removed.
  for (int k = 0; k < 4; ++k) {
    ws[k] = workbook_add_worksheet(wb, SnapshotSheetNames[static_cast<std::size_t>(k)].Str(lang).c_str());
    if (ws[k] == nullptr) {
      workbook_close(wb);
      std::remove(path.c_str());
      if (error) *error = std::string(kSnapshotSaveError) + ": " + path;
      return false;
    }
  }

  // Sheet 1: live values, the version, the module data.
  Widths(ws[0], f, 35);
  // Column D holds the version header and text.
  worksheet_set_column(ws[0], 3, 3, 20, nullptr);
  SheetFrame(ws[0], f, lang);
  worksheet_write_string(ws[0], 0, 3, SnapshotVersionHeader.Str(lang).c_str(), f.version);
  worksheet_write_string(ws[0], 1, 3, snap.SnapshotVersion.c_str(), f.version);
  // Register r goes to row r + 1: register 1 in row 2, register 80 in row 81.
  for (int reg = 1; reg <= 80; ++reg) {
    RegisterRow(ws[0], f, reg + 1, reg, RegisterNameTables::Name(reg, lang), snap.DataImage[reg]);
  }
  // Index 81 is sheet row 82, between the live values and the module data.
  worksheet_merge_range(ws[0], 81, 0, 81, 2, SnapshotModuleDataTitle.Str(lang).c_str(), f.title);
  for (int reg = 2000; reg <= 2152; ++reg) {
    // Register 2000 goes to row 83 and register 2152 to row 235.
    RegisterRow(ws[0], f, reg - 2000 + 83, reg, RegisterNameTables::Name(reg, lang),
                snap.ModuleDataImage[reg]);
  }

  // Sheet 2: status words, the module alarm words.
  Widths(ws[1], f, 35);
  SheetFrame(ws[1], f, lang);
  for (int reg = 81; reg <= 240; ++reg) {
    // reg - 79 puts register 81 in row 2 and register 240 in row 161; the title follows at index
    // 161, which is row 162.
    RegisterRow(ws[1], f, reg - 79, reg, RegisterNameTables::Name(reg, lang), snap.StatusImage[reg]);
  }
  worksheet_merge_range(ws[1], 161, 0, 161, 2, SnapshotModuleAlarmTitle.Str(lang).c_str(), f.title);
  for (int reg = kSnapshotAlarmFirst; reg <= kSnapshotAlarmLast; ++reg) {
    // Alarm words share the status image: 3071 lands in row 163 and 3190 in row 282, with names
    // from the module alarm table.
    RegisterRow(ws[1], f, reg - kSnapshotAlarmFirst + 163, reg,
                RegisterNameTables::ModuleAlarmName(reg, lang), snap.StatusImage[reg]);
  }

  // Sheet 3: the settings.
  Widths(ws[2], f, 40);
  SheetFrame(ws[2], f, lang);
  for (int reg = 301; reg <= 480; ++reg) {
    // reg - 299 puts register 301 in row 2 and register 480 in row 181.
    RegisterRow(ws[2], f, reg - 299, reg, RegisterNameTables::Name(reg, lang), snap.SettingImage[reg]);
  }

  // Sheet 4: the history grid up to its first row without a number; its own headers in row 1.
  worksheet_set_column(ws[3], 0, 1, LXW_DEF_COL_WIDTH, f.centre);
  worksheet_set_column(ws[3], 2, 2, 20, f.left);
  worksheet_set_column(ws[3], 3, 3, LXW_DEF_COL_WIDTH, f.centre);
  worksheet_set_column(ws[3], 4, 4, 20, f.left);
  SheetFrame(ws[3], f, lang);
  int n = 0;
  while (n < kSnapshotHistoryRows && !snap.History[static_cast<std::size_t>(n)][0].empty()) ++n;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < kSnapshotHistoryCols; ++col) {
      // Grid row 0 goes to sheet row 1 in the header format, overwriting SheetFrame's headers;
      // columns C and E are left-aligned and the rest centred.
      const lxw_format* fmt = row == 0 ? f.header : (col == 2 || col == 4) ? f.left : f.centre;
      // const_cast is needed only because the write takes a non-const format pointer.
      worksheet_write_string(ws[3], static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                             snap.History[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].c_str(),
                             const_cast<lxw_format*>(fmt));
    }
  }

  // Makes the first sheet the one shown when the file is opened.
  worksheet_activate(ws[0]);
  // The file is written here, so this is where most write failures are reported.
  const lxw_error rc = workbook_close(wb);
  if (rc != LXW_NO_ERROR) {
    if (error) *error = std::string(kSnapshotSaveError) + ": " + path + ": " + lxw_strerror(rc);
    return false;
  }
  return true;
}

SnapshotLoadResult LoadSnapshotWorkbook(const XlsxBook& book, SnapshotData& snap) {
  SnapshotLoadResult result;
  // The sheets are read in their order; a sheet the book lacks stops the load there with
  // "Data formatting error", and what it would have held keeps its value.
  const auto sheet = [&](std::size_t k) -> const XlsxSheet* {
    // Each missing sheet adds the format error here; the caller only stops.
    if (k < book.sheets.size()) return &book.sheets[k];
    result.ok = false;
    result.messages.push_back(kSnapshotFormatError);
    return nullptr;
  };
  const XlsxSheet* s1 = sheet(0);
  if (s1 == nullptr) return result;
  // A sheet without the version cell holds no version: the earlier text stays.
  if (const XlsxCell* version = s1->Cell(2, 4)) snap.SnapshotVersion = version->text();
  // Cell takes 1-based rows and columns, matching the save: the version came from (2, 4), which is
  // D2, and register 1 is read from row 2. A format error in the live values skips the module
  // data.
  if (!ReadRegisterRows(*s1, 2, 1, 80, result,
                        [&](int r, std::uint16_t v) { snap.DataImage[r] = v; }) ||
      !ReadRegisterRows(*s1, 83, 2000, 153, result,
                        [&](int r, std::uint16_t v) { snap.ModuleDataImage[r] = v; })) {
    return result;
  }
  const XlsxSheet* s2 = sheet(1);
  // Status words and module alarm words both go to StatusImage, from rows 2 and 163.
  if (s2 == nullptr ||
      !ReadRegisterRows(*s2, 2, 81, 160, result,
                        [&](int r, std::uint16_t v) { snap.StatusImage[r] = v; }) ||
      !ReadRegisterRows(*s2, 163, kSnapshotAlarmFirst, 120, result,
                        [&](int r, std::uint16_t v) { snap.StatusImage[r] = v; })) {
    return result;
  }
  const XlsxSheet* s3 = sheet(2);
  if (s3 == nullptr || !ReadRegisterRows(*s3, 2, 301, 180, result, [&](int r, std::uint16_t v) {
        snap.SettingImage[r] = v;
      })) {
    return result;
  }
  const XlsxSheet* s4 = sheet(3);
  // A book without a fourth sheet returns ok false with the format error and keeps everything read
  // from the first three.
  if (s4 == nullptr) return result;
  // Unlike the CSV load, all 1000 rows are read, row 0 headers included. Cells the sheet lacks
  // become empty, so rows past the saved n are cleared.
  for (int row = 0; row < kSnapshotHistoryRows; ++row) {
    for (int col = 0; col < kSnapshotHistoryCols; ++col) {
      const XlsxCell* c = s4->Cell(row + 1, col + 1);
      snap.History[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
          c ? c->text() : std::string();
    }
  }
  return result;
}

SnapshotLoadResult LoadSnapshotWorkbook(const std::string& path, SnapshotData& snap) {
  XlsxBook book;
  std::string error;
  // The reader's failure reason follows "Cannot open the file".
  if (!ReadXlsx(path, book, &error)) return SnapshotNotOpened(error);
  return LoadSnapshotWorkbook(book, snap);
}

SnapshotLoadResult LoadSnapshotSettings(const std::string& path, WorkbookSettings& out) {
  XlsxBook book;
  std::string error;
  if (!ReadXlsx(path, book, &error)) return SnapshotNotOpened(error);
  SnapshotLoadResult result;
  // A book with fewer than three sheets is a format error before anything is taken.
  if (book.sheets.size() < 3) {
    result.ok = false;
    result.messages.push_back(kSnapshotFormatError);
    return result;
  }
  std::uint16_t type = 0;
  // C79 must hold a number; a missing cell reads as 0 and gives type 0.
  if (!CellWord(book.sheets[0].Cell(79, 3), type)) {
    result.ok = false;
    result.messages.push_back(kSnapshotFormatError);
    return result;
  }
  out.upsTypeCode = type;
  // The return value is ignored. A format error still sets ok false and adds its message; rows
  // read before it keep present true, and rows after it stay not present, as do rows skipped for a
  // mismatched register number.
  ReadRegisterRows(book.sheets[2], 2, 301, 180, result, [&](int r, std::uint16_t v) {
    out.settings[r] = v;
    // r runs from 301 to 480, so present is indexed from 0 to 179.
    out.present[r - 301] = true;
  });
  return result;
}

}  // namespace vixa
