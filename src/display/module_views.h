// The module views: the module status grid StringGridModule (per-module alarm flags of a modular
// UPS, or the fixed ten-unit grid of a cabinet UPS), the module data grid StringGridModData, the
// choice of the polled module (ComboBoxModIDSet, EditModIDSet, ButtonModIDSet) and the module
// number and action lists of the module command group (ComboBoxModID, ComboBoxModAction).
//
// Everything is drawn from StatusImage and ModuleDataImage and the module lists that the
// acquisition keeps (ModuleState); cell colours are decided here, the window only paints them.
#pragma once

#include <string>
#include <vector>

#include "link/app_state.h"
#include "link/monitor_link.h"
#include "link/register_map.h"

namespace vixa {

// Grid geometry of the fixed (cabinet) form.
inline constexpr int kFixedUnitCount = 10;
inline constexpr int kFixedFlagRows = 8;
// StatusImage word that says whether cabinet unit u (1..10) is present; its eight alarm words
// follow it. The unit blocks repeat at the distance of the register map's first two.
inline constexpr int kUnitBlockStride = StatusReg("Unit2Present") - StatusReg("Unit1Present");
inline constexpr int UnitBlockRegister(int unit) {
  return StatusReg("Unit1Present") + kUnitBlockStride * (unit - 1);
}
// StatusImage word w (0..2) of the flag words of module ID m (1..30).
inline constexpr int kModuleFlagStride =
    StatusReg("Module2FlagWord0") - StatusReg("Module1FlagWord0");
inline constexpr int ModuleFlagRegister(int moduleId, int word) {
  return StatusReg("Module1FlagWord0") + kModuleFlagStride * (moduleId - 1) + word;
}

// Whether flag k (0..32) of module m is set in its flag words.
bool ModuleFlagSet(const StatusImageT& status, int moduleId, int flag);
// Text of a module data item's raw word in the item's format.
std::string ModDataValueText(int item, std::uint16_t raw);

class ModuleViews {
 public:
  ModuleViews(AppState& state, MonitorLink& link) : s_(state), link_(link) {}

  // Counts the module status rows ModuleFlagVisible lists for UpsType (at connect, at snapshot
  // restore, and with every text initialisation so that a type resolved after connecting gets
  // its own rows).
  void ModuleRowsRecount();

  // Page text-init step: the module data grid's names, then the module status grid. Also arms
  // the synchronisation of the module choice with the next module data reply.
  void ModulePageStrInit();

  // ---- module status grid ----
  // Rebuilds StringGridModule in the modular form (1..30 modules present) or the fixed ten-unit
  // form, shows or hides the module data page, then updates the module command group lists.
  void ModuleStsFlash();
  // Sets the size of StringGridModule, clears it and writes its headers: the names of the present
  // modules in the modular form, "U_1".."U_10" in the fixed form. Row 0 and column 0 are fixed.
  void ModuleGridLayout(int cols, int rows);

  // ---- module data grid ----
  void ModDataGridStrInit();
  void ModDataFlash();
  // Chooses the module of ComboBoxModIDSet as the polled module and reads it at once.
  void ButtonModIDSetClick();
  bool ModIdSyncPending() const { return syncPending_; }

  // ---- module command group ----
  void ModIDListUpdate();
  void ModActionListUpdate();
  void ComboBoxModIDChange() { ModActionListUpdate(); }

 private:
  void FillModularGrid();
  void FillFixedGrid();

  AppState& s_;
  MonitorLink& link_;
  bool syncPending_ = false;
};

}  // namespace vixa
