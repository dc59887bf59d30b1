// The field-data snapshot in the legacy binary workbook format (".xls") that earlier versions of
// the tool saved: the same four sheets as the ".xlsx" workbook, loaded offline the same way.
#pragma once

#include <string>

#include "datafiles/snapshot.h"

namespace vixa {

inline constexpr const char* kSnapshotLegacyWorkbookName = "UPSFieldData.xls";

// Offline load of a legacy workbook into `snap`, with the messages of the ".xlsx" load. A file
// that does not read as a legacy workbook (missing, cut short, not a workbook, encrypted) gives
// "Cannot open the file" and leaves `snap` as it was.
SnapshotLoadResult LoadSnapshotLegacyWorkbook(const std::string& path, SnapshotData& snap);

}  // namespace vixa
