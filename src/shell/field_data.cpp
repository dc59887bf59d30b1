#include "shell/field_data.h"

#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"
#include "datafiles/snapshot_xls.h"
#include "model/controls/comm_bar_controls.h"
#include "shell/main_form.h"
#include "texts/link_texts.h"
#include "settings/settings_layout.h"
#include "settings/settings_write.h"
#include "texts/snapshot_texts.h"

namespace vixa {

namespace {

bool HasExtension(const std::string& path, std::string_view ext) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  return std::string_view(path).substr(dot) == ext;
}

// Registers a restore never writes although a settings page shows them: the UPS clock, the
// serial number, the power-on lock, the command registers and the calibration registers.
bool NeverRestored(int reg) {
  return (reg >= 308 && reg <= 309) || (reg >= 336 && reg <= 360) || reg == 371 ||
         (reg >= 401 && reg <= 410) || (reg >= 424 && reg <= 426);
}

}  // namespace

std::vector<int> RestorableRegisters(const MainForm& form) {
  const AppState& s = form.State();
  const SettingsContext ctx = form.SettingsPagesContext();
  // The lists the Set buttons would build now: only the entries this type's pages enable.
  std::vector<WriteBuild> builds = {RateSettingList(s.ui, s.img.SettingImage, ctx),
                                    SystemSettingList(s.ui, s.img.SettingImage, ctx),
                                    BatterySettingList(s.ui, s.img.SettingImage, ctx),
                                    CfgCodeList(s.ui, s.img.SettingImage)};
  if (HasDryContacts(s.UpsType)) builds.push_back(DryContactList(s.ui, s.img.SettingImage));
  std::vector<bool> take(481, false);
  for (const WriteBuild& b : builds) {
    for (const WriteEntry& e : b.list) {
      if (e.reg >= 301 && e.reg <= 480 && !NeverRestored(e.reg)) take[e.reg] = true;
    }
  }
  std::vector<int> regs;
  for (int reg = 301; reg <= 480; ++reg) {
    if (take[static_cast<std::size_t>(reg)]) regs.push_back(reg);
  }
  return regs;
}

RestorePlan PlanOnlineRestore(const MainForm& form, const std::string& path) {
  const AppState& s = form.State();
  RestorePlan plan;
  WorkbookSettings file;
  if (!IsSnapshotWorkbookName(path)) {
    plan.load.ok = false;
    plan.load.messages.push_back(kSnapshotFileTypeError);
    return plan;
  }
  plan.load = LoadSnapshotSettings(path, file);
  // A file that did not open or read stops here: nothing is compared, nothing written.
  if (!plan.load.ok) return plan;
  plan.fileTypeCode = file.upsTypeCode;
  plan.typeMatches = file.upsTypeCode == s.img.DataImage[78];
  if (!plan.typeMatches) {
    plan.load.messages.push_back(kSnapshotUpsTypeError);
    return plan;
  }
  for (const int reg : RestorableRegisters(form)) {
    if (!file.present[reg - 301]) continue;
    std::uint16_t want = file.settings[reg];
    const std::uint16_t now = s.img.SettingImage[reg];
    // Code registers: only the bits this type's pages offer; the others keep the UPS's value.
    if (reg == 329 || reg == 330) {
      const std::uint16_t shown = CodeBitsShown(reg, s.UpsType);
      want = static_cast<std::uint16_t>((now & ~shown) | (want & shown));
    }
    if (want == now) continue;
    plan.changes.push_back({reg, RegisterCaption(s.ui, reg), now, want});
  }
  return plan;
}

bool StartOnlineRestore(MainForm& form, const RestorePlan& plan) {
  if (!plan.Writable() || plan.changes.empty()) return false;
  AppState& s = form.State();
  std::vector<WriteEntry> list;
  for (const RestoreChange& c : plan.changes) {
    s.img.SettingEditImage[c.reg] = c.file;
    list.push_back({static_cast<std::uint16_t>(c.reg), c.file});
  }
  return form.Link().StartWriteList(list);
}

bool IsSnapshotCsvName(const std::string& path) { return HasExtension(path, ".csv"); }
bool IsSnapshotWorkbookName(const std::string& path) { return HasExtension(path, ".xlsx"); }
bool IsSnapshotLegacyWorkbookName(const std::string& path) { return HasExtension(path, ".xls"); }

bool SaveFieldData(const MainForm& form, const std::string& path, std::string* error) {
  const SnapshotData snap = CaptureSnapshot(form.State());
  if (IsSnapshotCsvName(path)) return SaveSnapshotCsv(snap, path, error);
  if (IsSnapshotWorkbookName(path)) {
    return SaveSnapshotWorkbook(snap, form.State().LanguageIndex, path, error);
  }
  if (error) *error = kSnapshotSaveError;
  return false;
}

namespace {

// The UPS type as connect takes it from ComboBoxUpsType; "Auto" keeps the type until a value of
// register 78 names one. False for an item outside the list.
bool TakeTypeFromCombo(AppState& s) {
  const int item = s.ui.Get(ctl::ComboBoxUpsType).itemIndex;
  if (item >= 1 && item <= 9) {
    s.UpsType = item - 1;
    return true;
  }
  return item == 0;
}

}  // namespace

SnapshotLoadResult LoadFieldDataOffline(MainForm& form, const std::string& path) {
  AppState& s = form.State();
  const int item = s.ui.Get(ctl::ComboBoxUpsType).itemIndex;
  if (!TakeTypeFromCombo(s)) s.ui.ShowMessage(std::string(kUpsTypeErrorText));
  form.ModuleRowsRecount();
  form.FormStrInit();

  // The file is read over what the program holds now, so whatever it does not hold (the blocks
  // an older or broken text file lacks, a workbook's missing sheet, a row whose register does
  // not match) keeps its value: the settings and the history grid as they were, the version
  // text of the last file, the live values as the reset left them.
  SnapshotData snap = CaptureSnapshot(s);
  SnapshotLoadResult result;
  if (IsSnapshotCsvName(path)) {
    result = LoadSnapshotCsv(path, snap, s.LanguageIndex);
  } else if (IsSnapshotWorkbookName(path)) {
    result = LoadSnapshotWorkbook(path, snap);
  } else if (IsSnapshotLegacyWorkbookName(path)) {
    result = LoadSnapshotLegacyWorkbook(path, snap);
  } else {
    result = SnapshotNotOpened("the name does not end in .csv, .xlsx or .xls");
  }
  if (!result.opened) return result;
  // "Auto" reads the type the file's UPS reported, as a connect would from the live value; the
  // pages are reset again for that type (the reset leaves the settings, the grid and the version
  // text alone, and the live values are all in `snap`).
  if (item == 0) {
    const int fileItem = TypeItemForCode(snap.DataImage[78]);
    if (fileItem > 0) {
      s.ui[ctl::ComboBoxUpsType].itemIndex = fileItem;
      s.UpsType = fileItem - 1;
      form.ModuleRowsRecount();
      form.FormStrInit();
    }
  }
  ApplySnapshot(snap, s);
  s.link.ValuesStale = false;  // the restored values are shown as readings
  form.Link().ModuleStsFlashInit();
  form.DataFlash();
  form.StsFlash();
  form.SettingDisplay();
  form.ModDataFlash();
  return result;
}

}  // namespace vixa

namespace vixa {

std::string ForceExtension(const std::string& path, std::string_view ext) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (hasExt && std::string_view(path).substr(dot) == ext) return path;
  return (hasExt ? path.substr(0, dot) : path) + std::string(ext);
}

std::string ButtonSaveCurDataClick(MainForm& form, int filterIndex, const std::string& chosen) {
  AppState& s = form.State();
  constexpr int kFilters = static_cast<int>(std::size(kSnapshotSaveFilters));
  if (filterIndex < 1 || filterIndex > kFilters || chosen.empty()) {
    s.ui.ShowMessage(kSnapshotSaveError);
    return {};
  }
  const std::string path =
      ForceExtension(chosen, kSnapshotSaveFilters[filterIndex - 1].extension);
  std::string error;
  if (!SaveFieldData(form, path, &error)) {
    std::string text = kSnapshotSaveError;
    if (!error.empty() && error != kSnapshotSaveError) text += ": " + error;
    s.ui.ShowMessage(std::move(text));
    return {};
  }
  return path;
}

ResumeKind ButtonResumeCurDataClick(MainForm& form) {
  AppState& s = form.State();
  if (s.PortOpen()) return ResumeKind::Online;
  if (!TakeTypeFromCombo(s)) s.ui.ShowMessage(std::string(kUpsTypeErrorText));
  form.ModuleRowsRecount();
  form.FormStrInit();
  return ResumeKind::Offline;
}

SnapshotLoadResult ResumeOfflineChosen(MainForm& form, const std::string& path) {
  SnapshotLoadResult result = LoadFieldDataOffline(form, path);
  for (const std::string& m : result.messages) form.State().ui.ShowMessage(m);
  return result;
}

RestorePlan ResumeOnlineChosen(MainForm& form, const std::string& path) {
  AppState& s = form.State();
  RestorePlan plan = PlanOnlineRestore(form, path);
  for (const std::string& m : plan.load.messages) s.ui.ShowMessage(m);
  if (plan.Writable() && plan.changes.empty()) {
    s.ui.ShowMessage(RestoreNothingToWrite.Str(s.LanguageIndex), MessageKind::Information);
  }
  return plan;
}

bool ConfirmOnlineRestore(MainForm& form, const RestorePlan& plan) {
  if (!plan.Writable() || plan.changes.empty()) return false;
  if (StartOnlineRestore(form, plan)) return true;
  AppState& s = form.State();
  s.ui.ShowMessage(RestorePortBusy.Str(s.LanguageIndex));
  return false;
}

}  // namespace vixa
