// Constant tables of the module views: which module status flags each UPS type lists, and which
// module data items the module data grid lists with which number format.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "texts/module_texts.h"

namespace vixa {

inline constexpr int kUpsTypeCount = 9;

// Flag k of the module status grid is listed for UpsType t when ModuleFlagVisible[t][k] is set.
// Type 0 lists every flag except 8 ("Manual Shutdown"); types 1 to 8 list flags 0 to 7.
extern const std::array<std::array<bool, kModuleFlagCount>, kUpsTypeCount> ModuleFlagVisible;

// Number of flags ModuleFlagVisible lists for `upsType` (0 for a type outside 0..8).
int ModuleFlagRowCountFor(int upsType);

// How a module data item's raw word is shown.
enum ModDataFormat : std::uint8_t {
  kModDataUnsigned = 0,  // unsigned decimal integer
  kModDataOneDec = 1,    // tenths, one decimal
  kModDataTwoDec = 2,    // hundredths, two decimals
};

// Entry i - 1 describes item i (ModuleDataImage register 2000 + i), as ModDataItemNames does.
extern const std::array<bool, kModDataItemCount> ModDataItemVisible;
extern const std::array<std::uint8_t, kModDataItemCount> ModDataItemFormat;

// Number of items the module data grid lists.
int ModDataVisibleCount();

// Fixed captions of the unit status page's own controls, by control name.
struct ModulePageCaption {
  std::string_view control;
  LocalText text;
};
inline constexpr int kModulePageCaptionCount = 5;
extern const std::array<ModulePageCaption, kModulePageCaptionCount> ModulePageCaptions;

}  // namespace vixa
