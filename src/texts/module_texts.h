// Texts of the module views: module status flags, module names, module data items and the
// module command lists.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

// Name of module status flag k (bit k mod 16 of flag word k div 16).
inline constexpr int kModuleFlagCount = 33;
extern const std::array<LocalText, kModuleFlagCount> ModuleFlagNames;

// Column header of module ID m is entry m - 1 ("U_1" .. "U_30").
inline constexpr int kModuleNameCount = 30;
extern const std::array<LocalText, kModuleNameCount> ModuleNames;

// Name of module data item i (ModuleDataImage register 2000 + i) is entry i - 1. Items that the
// module data grid does not list are named as well, most of them "Reserved".
inline constexpr int kModDataItemCount = 152;
extern const std::array<LocalText, kModDataItemCount> ModDataItemNames;

// Actions of the module command group. For all modules at once only the reset actions, from
// entry kFirstAllModulesAction on, are offered.
inline constexpr int kModActionCount = 10;
inline constexpr int kFirstAllModulesAction = 4;
extern const std::array<LocalText, kModActionCount> ModActionNames;

// The all-modules entry of ComboBoxModID.
extern const LocalText AllModulesText;

// Cell marks of the module status grid, the same in every language.
inline constexpr std::string_view kFlagSetMark = "X";     // flag set
inline constexpr std::string_view kFlagClearMark = "V";   // flag clear
inline constexpr std::string_view kUnitAbsentMark = "?";  // unit not present (fixed form)

}  // namespace vixa
