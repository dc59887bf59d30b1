#include "datafiles/snapshot_xls.h"

#include "datafiles/snapshot_workbook.h"
#include "datafiles/xls_reader.h"
#include "texts/snapshot_texts.h"

namespace vixa {

SnapshotLoadResult LoadSnapshotLegacyWorkbook(const std::string& path, SnapshotData& snap) {
  XlsxBook book;
  std::string error;
  if (!ReadXls(path, book, &error)) {
    // The reader names the file before the reason; the message gives the reason alone.
    const std::string named = path + ": ";
    if (error.compare(0, named.size(), named) == 0) error.erase(0, named.size());
    return SnapshotNotOpened(error);
  }
  return LoadSnapshotWorkbook(book, snap);
}

}  // namespace vixa
