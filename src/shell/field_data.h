// Saving and loading a field-data snapshot file from the main form: the file's format follows
// its extension (".csv" the text file, ".xlsx" the workbook). A load with the port closed puts the file's values into
// the images and shows them on every page as if just polled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Online restore of a workbook's settings into the connected UPS of the same type. Only the
// registers the settings pages of this UPS type can edit are written, and of those only the ones
// whose value in the file differs from the value last read; never the UPS clock, the serial
// number, the power-on lock, the command registers 351..358 or the calibration registers.
struct RestoreChange {
  int reg = 0;
  std::string caption;  // the row's caption on the settings pages
  std::uint16_t now = 0;
  std::uint16_t file = 0;
};
struct RestorePlan {
  SnapshotLoadResult load;  // "Cannot open the file" and row messages
  bool typeMatches = false;
  int fileTypeCode = 0;
  std::vector<RestoreChange> changes;
  // True when the load went well and the file is of this UPS's type: the changes may be written.
  bool Writable() const { return load.ok && typeMatches; }
};

// Registers the settings pages of the form's UPS type can edit and the restore may write.
std::vector<int> RestorableRegisters(const MainForm& form);
// Reads the workbook and compares it with the settings last read and the live type code
// (register 78). Nothing is written.
RestorePlan PlanOnlineRestore(const MainForm& form, const std::string& path);
// Writes the plan's changes through the write list (which ends with a settings read). False
// when the plan may not be written, holds no change, or the port is closed or busy.
bool StartOnlineRestore(MainForm& form, const RestorePlan& plan);

// True when the extension (exactly, case-sensitive) is ".csv", or ".xlsx".
bool IsSnapshotCsvName(const std::string& path);
bool IsSnapshotWorkbookName(const std::string& path);

}  // namespace vixa
