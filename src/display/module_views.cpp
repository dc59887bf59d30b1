/*
 * Fills the module status grid, the module data grid and the two module-choice combos of the unit
 * status page from the status and module data images. The status grid takes a modular form when
 * ModuleCount is 1..30, with one column per present module and flag bits packed 16 to a register;
 * otherwise it takes a fixed form, with one column per unit block. Refreshing the status grid also
 * rebuilds the module ID list, and that in turn rebuilds the action list. syncPending_ is set by a
 * text initialisation or a module choice, and it makes the next ModDataFlash move ComboBoxModIDSet
 * to the module that answered.
 */
#include "display/module_views.h"

#include <algorithm>

#include "display/module_tables.h"
#include "display/status_grid.h"
#include "display/value_format.h"
#include "model/controls/control_controls.h"
#include "model/controls/module_controls.h"
#include "texts/module_texts.h"

namespace vixa {

namespace {

constexpr const char* kModuleGrid = ctl::StringGridModule;
constexpr const char* kModDataGrid = ctl::StringGridModData;
constexpr int kAllModules = -1;  // remembered choice of ComboBoxModID: the all-modules entry
// The module whose data ModuleDataImage holds; item i is the register i above it.
constexpr int kModuleIdRegister = ModuleReg("ModuleId");

// All three languages are checked, so a choice made before a language switch is still recognised
// as the all-modules entry.
bool IsAllModulesText(const std::string& text) {
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    if (text == AllModulesText[lang]) return true;
  }
  return false;
}

std::string ModuleName(int id, int lang) {
  // An ID outside 1..kModuleNameCount gives an empty header.
  if (id < 1 || id > kModuleNameCount) return std::string();
  return ModuleNames[static_cast<std::size_t>(id - 1)].Str(lang);
}

CellColor MarkColor(std::string_view mark) {
  if (mark == kFlagSetMark) return CellColor::Red;
  if (mark == kFlagClearMark) return CellColor::Grid;
  if (mark == kUnitAbsentMark) return CellColor::Grey;
  return CellColor::Default;
}

void SetMark(GridImage& g, int col, int row, std::string_view mark) {
  g.Set(col, row, std::string(mark));
  g.Color(col, row, MarkColor(mark));
}

}  // namespace

// Flags are packed 16 to a register: flag 19 of module 3 is bit 3 of ModuleFlagRegister(3, 1). An
// out-of-range module ID or flag reads as clear.
bool ModuleFlagSet(const StatusImageT& status, int moduleId, int flag) {
  if (moduleId < 1 || moduleId > 30 || flag < 0 || flag >= kModuleFlagCount) return false;
  const std::uint16_t word = status[ModuleFlagRegister(moduleId, flag / 16)];
  return ((word >> (flag % 16)) & 1u) != 0;
}

std::string ModDataValueText(int item, std::uint16_t raw) {
  if (item < 1 || item > kModDataItemCount) return std::string();
  // Item i is the register i above the module ID register; its decimals come from the register
  // map, and 0 is passed as the type argument.
  return RegisterText(*FindRegister(RegImage::ModuleData, kModuleIdRegister + item), raw, 0);
}

void ModuleViews::ModuleRowsRecount() { s_.ModuleFlagRowCount = ModuleFlagRowCountFor(s_.UpsType); }

void ModuleViews::ModulePageStrInit() {
  for (const auto& c : ModulePageCaptions) {
    SetCaption(s_.ui, c.control, c.text.Str(s_.LanguageIndex));
  }
  // The recount has to come first because FillModularGrid sizes its rows from ModuleFlagRowCount.
  ModuleRowsRecount();
  syncPending_ = true;
  ModDataGridStrInit();
  ModuleStsFlash();
}

// ---- module status grid ----

namespace {

// Size, cleared cells, fixed colours and headers of StringGridModule; `ids` name the columns.
GridImage ModuleLayout(int cols, int rows, const std::vector<int>& ids, int lang) {
  GridImage g(cols, rows);
  for (int col = 0; col < cols; ++col) g.Color(col, 0, CellColor::Fixed);
  for (int row = 0; row < rows; ++row) g.Color(0, row, CellColor::Fixed);
  // Columns beyond the given IDs keep an empty header.
  for (int col = 1; col < cols && col - 1 < static_cast<int>(ids.size()); ++col) {
    g.Set(col, 0, ModuleName(ids[static_cast<std::size_t>(col - 1)], lang));
  }
  return g;
}

std::vector<int> FixedUnitIds() {
  std::vector<int> ids;
  for (int u = 1; u <= kFixedUnitCount; ++u) ids.push_back(u);
  return ids;
}

}  // namespace

void ModuleViews::ModuleGridLayout(int cols, int rows) {
  const bool modular = s_.mod.ModuleCount >= 1 && s_.mod.ModuleCount <= 30;
  CommitGrid(s_.ui, kModuleGrid,
             ModuleLayout(cols, rows, modular ? s_.mod.PresentModuleIDs : FixedUnitIds(),
                          s_.LanguageIndex));
}

void ModuleViews::ModuleStsFlash() {
  if (s_.mod.ModuleCount >= 1 && s_.mod.ModuleCount <= 30) {
    FillModularGrid();
  } else {
    FillFixedGrid();
  }
  ModIDListUpdate();
}

void ModuleViews::FillModularGrid() {
  const int lang = s_.LanguageIndex;
  // Capping the count by the list size keeps the ID copy inside PresentModuleIDs.
  const int count =
      std::min<int>(s_.mod.ModuleCount, static_cast<int>(s_.mod.PresentModuleIDs.size()));
  const std::vector<int> ids(s_.mod.PresentModuleIDs.begin(),
                             s_.mod.PresentModuleIDs.begin() + count);
  GridImage g = ModuleLayout(count + 1, s_.ModuleFlagRowCount + 1, ids, lang);
  // With an unknown type, no flag row is filled and only the layout is committed.
  const bool typeKnown = s_.UpsType >= 0 && s_.UpsType < kUpsTypeCount;
  int row = 1;
  // The row advances only for listed flags: for type 0, flag 8 is skipped, so flag 9 lands on row
  // 9.
  for (int k = 0; typeKnown && k < kModuleFlagCount && row < g.rowCount; ++k) {
    if (!ModuleFlagVisible[static_cast<std::size_t>(s_.UpsType)][static_cast<std::size_t>(k)]) {
      continue;
    }
    g.Set(0, row, ModuleFlagNames[static_cast<std::size_t>(k)].Str(lang));
    for (int col = 1; col <= count; ++col) {
      const bool set = ModuleFlagSet(s_.img.StatusImage, ids[static_cast<std::size_t>(col - 1)], k);
      SetMark(g, col, row, set ? kFlagSetMark : kFlagClearMark);
    }
    ++row;
  }
  CommitGrid(s_.ui, kModuleGrid, g);
  SetVisible(s_.ui, ctl::TabSheetModData, true);
}

void ModuleViews::FillFixedGrid() {
  const int lang = s_.LanguageIndex;
  GridImage g = ModuleLayout(kFixedUnitCount + 1, kFixedFlagRows + 1, FixedUnitIds(), lang);
  for (int row = 1; row <= kFixedFlagRows; ++row) {
    g.Set(0, row, ModuleFlagNames[static_cast<std::size_t>(row - 1)].Str(lang));
  }
  const StatusImageT& st = s_.img.StatusImage;
  for (int u = 1; u <= kFixedUnitCount; ++u) {
    // Each unit has a block whose first word reads 1 when the unit is present; the word r above it
    // holds flag row r. An absent unit shows the absent mark on every row.
    const int block = UnitBlockRegister(u);
    const bool present = st[block] == 1;
    for (int row = 1; row <= kFixedFlagRows; ++row) {
      if (!present) {
        SetMark(g, u, row, kUnitAbsentMark);
      } else {
        SetMark(g, u, row, st[block + row] == 1 ? kFlagSetMark : kFlagClearMark);
      }
    }
  }
  CommitGrid(s_.ui, kModuleGrid, g);
  // The data tab is hidden in this form, so the page control is moved to the first tab.
  SetItemIndex(s_.ui, ctl::PageControlMod, 0);
  SetVisible(s_.ui, ctl::TabSheetModData, false);
}

// ---- module data grid ----

namespace {

// Items go two to a row: 86 listed items give 43 rows.
int ModDataRowCount() { return (ModDataVisibleCount() + 1) / 2; }

void ColorDataColumns(GridImage& g) {
  for (int row = 0; row < g.rowCount; ++row) {
    for (int col = 0; col < g.colCount; ++col) {
      // Odd columns hold values and even columns hold names.
      g.Color(col, row, col % 2 == 1 ? CellColor::Value : CellColor::Grid);
    }
  }
}

}  // namespace

void ModuleViews::ModDataGridStrInit() {
  const int rows = ModDataRowCount();
  GridImage g(4, rows);
  ColorDataColumns(g);
  int j = 0;
  for (int item = 1; item <= kModDataItemCount; ++item) {
    if (!ModDataItemVisible[static_cast<std::size_t>(item - 1)]) continue;
    const std::string name =
        ModDataItemNames[static_cast<std::size_t>(item - 1)].Str(s_.LanguageIndex);
    // The first `rows` listed items go in the left pair of columns and the rest in the right pair:
    // with 43 rows, the 44th item starts column 2 at row 0.
    if (j < rows) {
      g.Set(0, j, name);
    } else {
      g.Set(2, j - rows, name);
    }
    ++j;
  }
  CommitGrid(s_.ui, kModDataGrid, g);
}

void ModuleViews::ModDataFlash() {
  // Starts from the committed grid so the names stay in place, and takes the row count from it.
  // The grid must therefore have been laid out by ModDataGridStrInit with the same visible items.
  GridImage g = GridImage::Of(s_.ui.Get(kModDataGrid));
  const int rows = g.rowCount;
  int j = 0;
  for (int item = 1; item <= kModDataItemCount; ++item) {
    if (!ModDataItemVisible[static_cast<std::size_t>(item - 1)]) continue;
    std::string text = ModDataValueText(item, s_.img.ModuleDataImage[kModuleIdRegister + item]);
    if (j < rows) {
      g.Set(1, j, std::move(text));
    } else {
      g.Set(3, j - rows, std::move(text));
    }
    ++j;
  }
  CommitGrid(s_.ui, kModDataGrid, g);

  // The module whose data the image holds.
  const int id = s_.img.ModuleDataImage[kModuleIdRegister];
  // An ID of 0 or above 30 clears the edit and leaves syncPending_ set, so the sync is tried again
  // on the next refresh.
  if (id == 0 || id > 30) {
    SetCaption(s_.ui, ctl::EditModIDSet, std::string());
    return;
  }
  SetCaption(s_.ui, ctl::EditModIDSet, std::to_string(id));
  if (!syncPending_) return;
  // After a text initialisation or a module choice, ComboBoxModIDSet follows the module that
  // actually answered.
  const std::vector<std::string> items = s_.ui.Get(ctl::ComboBoxModIDSet).items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    int value = 0;
    if (!ParseIntText(items[i], value)) {
      SetCaption(s_.ui, ctl::EditModIDSet, std::string());
      continue;
    }
    if (value == id) {
      SetItemIndex(s_.ui, ctl::ComboBoxModIDSet, static_cast<int>(i));
      SetCaption(s_.ui, ctl::ComboBoxModIDSet, items[i]);
      SetCaption(s_.ui, ctl::EditModIDSet, items[i]);
      break;
    }
  }
  // The flag is cleared even when no entry matched the ID.
  syncPending_ = false;
}

void ModuleViews::ButtonModIDSetClick() {
  // Does nothing while the port is closed or outside the modular form; a choice that is not a
  // number is sent as 0.
  if (!s_.PortOpen()) return;
  if (s_.mod.ModuleCount < 1 || s_.mod.ModuleCount > 30) return;
  int id = 0;
  if (!ParseIntText(s_.ui.Get(ctl::ComboBoxModIDSet).SelectedText(), id)) id = 0;
  link_.SelectModule(id);
  syncPending_ = true;
}

// ---- module command group ----

void ModuleViews::ModIDListUpdate() {
  const int lang = s_.LanguageIndex;
  // Remember the current choice.
  const std::string shown = s_.ui.Get(ctl::ComboBoxModID).SelectedText();
  // The remembered choice is kAllModules for the all-modules text, the number for a numeric text,
  // and 0 when the text is empty or not a number.
  int remembered = 0;
  if (IsAllModulesText(shown)) {
    remembered = kAllModules;
  } else if (!shown.empty() && !ParseIntText(shown, remembered)) {
    remembered = 0;
  }
  // The module numbers the group can address.
  std::vector<std::string> items;
  const int type = s_.UpsType;
  // Types 0 to 2 list modules, types 3 and 4 offer module 1 alone, and other types offer none.
  const bool listsModules = type >= 0 && type <= 2;
  if (listsModules) {
    // Without a module count, the fixed units whose block reads present are listed instead.
    if (s_.mod.ModuleCount > 0) {
      for (int id : s_.mod.PresentModuleIDs) items.push_back(std::to_string(id));
    } else {
      for (int u = 1; u <= kFixedUnitCount; ++u) {
        if (s_.img.StatusImage[UnitBlockRegister(u)] == 1) items.push_back(std::to_string(u));
      }
    }
    // The all-modules entry is offered only when there are two or more modules.
    if (items.size() >= 2) items.push_back(AllModulesText.Str(lang));
  } else if (type == 3 || type == 4) {
    items.push_back("1");
  }
  // The same choice again where it still exists.
  int index = items.empty() ? -1 : 0;
  // Example: a remembered 3 with items 1, 3 and the all-modules text selects index 1. With no
  // match the first item is chosen, or -1 when the list is empty.
  for (std::size_t i = 0; i < items.size(); ++i) {
    int value = 0;
    const bool isAll = IsAllModulesText(items[i]);
    if ((remembered == kAllModules && isAll) ||
        (remembered != kAllModules && !isAll && ParseIntText(items[i], value) &&
         value == remembered)) {
      index = static_cast<int>(i);
      break;
    }
  }
  SetComboItems(s_.ui, ctl::ComboBoxModID, std::move(items), index);
  // The actions follow the chosen module.
  ModActionListUpdate();
}

void ModuleViews::ModActionListUpdate() {
  const int lang = s_.LanguageIndex;
  const std::string remembered = s_.ui.Get(ctl::ComboBoxModAction).SelectedText();
  const std::string module = s_.ui.Get(ctl::ComboBoxModID).SelectedText();
  int first = kModActionCount;  // nothing to offer without a module
  int value = 0;
  if (IsAllModulesText(module)) {
    first = kFirstAllModulesAction;  // all modules at once: the reset actions only
  } else if (ParseIntText(module, value)) {
    first = 0;
  }
  std::vector<std::string> items;
  for (int a = first; a < kModActionCount; ++a) {
    items.push_back(ModActionNames[static_cast<std::size_t>(a)].Str(lang));
  }
  int index = items.empty() ? -1 : 0;
  // The previous action stays selected while its text is still offered; otherwise the first one is
  // selected.
  const auto it = std::find(items.begin(), items.end(), remembered);
  if (it != items.end()) index = static_cast<int>(it - items.begin());
  SetComboItems(s_.ui, ctl::ComboBoxModAction, std::move(items), index);
}

}  // namespace vixa
