#include "datafiles/snapshot_xls.h"

#include "datafiles/snapshot_workbook.h"
#include "datafiles/xls_reader.h"
#include "texts/snapshot_texts.h"

namespace vixa {

SnapshotLoadResult LoadSnapshotLegacyWorkbook(const std::string& path, SnapshotData& snap) {
  XlsxBook book;
  if (!ReadXls(path, book, nullptr)) {
    SnapshotLoadResult result;
    result.ok = false;
    result.messages.push_back(kSnapshotCannotOpen);
    return result;
  }
  return LoadSnapshotWorkbook(book, snap);
}

}  // namespace vixa
