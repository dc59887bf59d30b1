// Saving and loading a field-data snapshot file from the main form: the file's format follows
// its extension (".csv" the text file, ".xlsx" the workbook, ".xls" a legacy workbook that is
// only loaded). A load with the port closed puts the file's values into
// the images and shows them on every page as if just polled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// True when the extension (exactly, case-sensitive) is ".csv", ".xlsx", or ".xls" (the legacy
// workbook of earlier versions, loaded offline only).
bool IsSnapshotCsvName(const std::string& path);
bool IsSnapshotWorkbookName(const std::string& path);
bool IsSnapshotLegacyWorkbookName(const std::string& path);

// ---- the two buttons of the system settings sub-page ----

// A file-dialog filter: the name shown and the extension it stands for.
struct SnapshotFilter {
  const char* label;
  const char* extension;
};
// The save dialog proposes "UPSFieldData" with these filters, in this order (index 1 and 2).
inline constexpr const char* kSnapshotProposedName = "UPSFieldData";
inline constexpr SnapshotFilter kSnapshotSaveFilters[] = {{"UPSFieldData.xlsx", ".xlsx"},
                                                          {"UPSFieldData.csv", ".csv"}};
// The open dialog's filters: with the port closed every format loads (the legacy workbook too),
// with it open only a workbook is restored.
inline constexpr const char* kSnapshotOfflineOpenFilters[] = {
    "UPSFieldData (*.xlsx *.xls *.csv)", "*.xlsx", "*.xls", "*.csv"};
inline constexpr const char* kSnapshotOnlineOpenFilters[] = {"UPSFieldData (*.xlsx)"};

// `path` with its extension made exactly `ext` (case-sensitive): a different extension is
// replaced, a name without one gets it appended.
std::string ForceExtension(const std::string& path, std::string_view ext);

// The save dialog confirmed with filter `filterIndex` (from 1) and name `chosen`: the extension
// of the filter is forced on the name and the file written. Any other filter index, or a file
// that could not be written, shows "Save file error" (with the reason). Returns the path written,
// empty when nothing was.
std::string ButtonSaveCurDataClick(MainForm& form, int filterIndex, const std::string& chosen);

// Which open dialog the restore button leads to: with the port closed, a file of any snapshot
// format for offline analysis; with the port open, a workbook whose settings go into the UPS.
enum class ResumeKind : std::uint8_t { Offline, Online };

// The restore button before its dialog. With the port closed the UPS type is taken from
// ComboBoxUpsType as at connect and the pages are reset for it (FormStrInit), so a cancelled
// dialog leaves them cleared.
ResumeKind ButtonResumeCurDataClick(MainForm& form);
// The file chosen in the offline dialog: loaded and shown on every page; each message of the
// load is shown to the user.
SnapshotLoadResult ResumeOfflineChosen(MainForm& form, const std::string& path);
// The file chosen in the online dialog: read and compared with the connected UPS. A file that is
// not a workbook, does not open, or comes from another UPS type shows its message and gives a
// plan that may not be written; a plan without changes says so. Nothing is written here.
RestorePlan ResumeOnlineChosen(MainForm& form, const std::string& path);
// The engineer confirmed the listed changes: the write list starts. A closed or busy port shows
// why nothing was written.
bool ConfirmOnlineRestore(MainForm& form, const RestorePlan& plan);

}  // namespace vixa
