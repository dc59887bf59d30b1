// Saving and loading a field-data snapshot file from the main form: the file's format follows
// its extension (".csv" the text file, ".xlsx" the workbook). A load with the port closed puts the file's values into
// the images and shows them on every page as if just polled.
#pragma once

#include <string>

#include "datafiles/snapshot.h"

namespace vixa {

class MainForm;

// Writes the form's current state to `path`. False with `error` set when the file could not be
// written or its extension names no snapshot format.
bool SaveFieldData(const MainForm& form, const std::string& path, std::string* error);

// Offline load with the monitoring port closed: the UPS type is taken from ComboBoxUpsType as at
// connect ("Auto" takes it from register 78 of the file), the pages are reset for it, the file
// is loaded and every page is redrawn from what it held. On a fault the values read before it
// stay and are shown; the messages say what went wrong.
SnapshotLoadResult LoadFieldDataOffline(MainForm& form, const std::string& path);

// True when the extension (exactly, case-sensitive) is ".csv", or ".xlsx".
bool IsSnapshotCsvName(const std::string& path);
bool IsSnapshotWorkbookName(const std::string& path);

}  // namespace vixa
