#include "shell/field_data.h"

#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"
#include "model/controls/comm_bar.h"
#include "shell/main_form.h"
#include "texts/link_texts.h"
#include "texts/snapshot_texts.h"

namespace vixa {

namespace {

bool HasExtension(const std::string& path, std::string_view ext) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return std::string_view(path).substr(dot) == ext;
}

}  // namespace

bool IsSnapshotCsvName(const std::string& path) { return HasExtension(path, ".csv"); }
bool IsSnapshotWorkbookName(const std::string& path) { return HasExtension(path, ".xlsx"); }

bool SaveFieldData(const MainForm& form, const std::string& path, std::string* error) {
  const SnapshotData snap = CaptureSnapshot(form.State());
  if (IsSnapshotCsvName(path)) return SaveSnapshotCsv(snap, path, error);
  if (IsSnapshotWorkbookName(path)) {
    return SaveSnapshotWorkbook(snap, form.State().LanguageIndex, path, error);
  }
  if (error) *error = kSnapshotSaveError;
  return false;
}

SnapshotLoadResult LoadFieldDataOffline(MainForm& form, const std::string& path) {
  AppState& s = form.State();
  const int item = s.ui.Get(ctl::ComboBoxUpsType).itemIndex;
  if (item >= 1 && item <= 9) {
    s.UpsType = item - 1;
  } else if (item != 0) {
    s.ui.ShowMessage(std::string(kUpsTypeErrorText));
  }

  SnapshotData snap;
  SnapshotLoadResult result;
  if (IsSnapshotCsvName(path)) {
    result = LoadSnapshotCsv(path, snap, s.LanguageIndex);
  } else if (IsSnapshotWorkbookName(path)) {
    result = LoadSnapshotWorkbook(path, snap);
  } else {
    result.ok = false;
    result.messages.push_back(kSnapshotCannotOpen);
  }
  const bool nothingRead = !result.ok && result.messages.size() == 1 &&
                           result.messages[0] == kSnapshotCannotOpen;
  // "Auto" reads the type the file's UPS reported, as a connect would from the live value.
  if (item == 0 && !nothingRead) {
    const int fileItem = TypeItemForCode(snap.DataImage[78]);
    if (fileItem > 0) {
      s.ui[ctl::ComboBoxUpsType].itemIndex = fileItem;
      s.UpsType = fileItem - 1;
    }
  }
  form.ModuleRowsRecount();
  form.FormStrInit();
  if (nothingRead) return result;

  // The text file does not carry the grid's header row; the headers of the language stay.
  if (IsSnapshotCsvName(path)) snap.History[0] = CaptureSnapshot(s).History[0];
  ApplySnapshot(snap, s);
  form.Link().ModuleStsFlashInit();
  form.DataFlash();
  form.StsFlash();
  form.SettingDisplay();
  form.ModDataFlash();
  return result;
}

}  // namespace vixa
