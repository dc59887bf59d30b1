// The snapshot workbook (".xlsx"): four sheets, one register per row (number, name, value), the
// version text, module data and alarm titles, and the history grid. Written with libxlsxwriter,
// read back with the workbook reader (libzip and expat).
//
//   sheet 1  rows 2..81 registers 1..80, D1:D2 the version; row 82 a title; rows 83..235
//            registers 2000..2152
//   sheet 2  rows 2..161 registers 81..240; row 162 a title; rows 163..282 registers 3071..3190
//   sheet 3  rows 2..181 registers 301..480
//   sheet 4  history grid rows 0..n-1 in rows 1..n, n the first grid row without a number
#pragma once

#include <cstdint>
#include <string>

#include "datafiles/snapshot.h"
#include "datafiles/xlsx_reader.h"

namespace vixa {

inline constexpr const char* kSnapshotWorkbookName = "UPSFieldData.xlsx";

// Writes the workbook with the sheet names, headers, titles and register names of language
// `lang`, replacing any file there. False with `error` set when it could not be written.
bool SaveSnapshotWorkbook(const SnapshotData& snap, int lang, const std::string& path,
                          std::string* error);

// Offline load of a read workbook into `snap`. A row whose column A does not hold the register
// expected there gives "Data error, please check the data" and is skipped; a value that is not a
// number, or a sheet the book lacks, stops the load with "Data formatting error", keeping what
// was read before; whatever the book does not hold keeps its value in `snap`.
SnapshotLoadResult LoadSnapshotWorkbook(const XlsxBook& book, SnapshotData& snap);
// The same from a file; a file that is not a readable workbook gives "Cannot open the file".
SnapshotLoadResult LoadSnapshotWorkbook(const std::string& path, SnapshotData& snap);

// What the online restore takes from a workbook: the UPS type code (sheet 1, C79) and the
// settings of sheet 3.
struct WorkbookSettings {
  int upsTypeCode = 0;
  SettingImageT settings;
  bool present[180] = {};  // register 301 + i was read
};
SnapshotLoadResult LoadSnapshotSettings(const std::string& path, WorkbookSettings& out);

}  // namespace vixa
