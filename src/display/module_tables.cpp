#include "display/module_tables.h"

#include "link/register_map.h"
#include "model/controls/module_controls.h"

namespace vixa {

namespace {

constexpr std::array<std::array<bool, kModuleFlagCount>, kUpsTypeCount> MakeFlagVisible() {
  std::array<std::array<bool, kModuleFlagCount>, kUpsTypeCount> t{};
  for (int k = 0; k < kModuleFlagCount; ++k) t[0][k] = k != 8;  // no "Manual Shutdown" row
  for (int type = 1; type < kUpsTypeCount; ++type) {
    for (int k = 0; k < 8; ++k) t[type][k] = true;
  }
  return t;
}

// Listed items as ranges of item numbers; their number formats are the register map's.
struct ItemRange {
  int first;
  int last;
};

// Items 53 to 64 (the parallel system's powers and load) are not listed, nor are the reserved
// items. Item 152, the inverter's second version number, is not listed either: the grid shows
// 86 items in 43 rows of two, and item 73 (the fan running time) is the 53rd of them, the tenth
// value of the right-hand pair of columns.
constexpr ItemRange kListedItems[] = {
    {1, 6},      // input voltages and currents
    {7, 12},     // input frequencies and power factors
    {13, 28},    // DC bus, battery strings, charger, inverter voltage, current
    {29, 34},    // output frequencies and power factors
    {35, 52},    // output and bypass voltages, powers, load
    {73, 74},    // fan and DC bus capacitor running hours
    {77, 78},    // sign integrations
    {81, 88},    // DSP ports and sign integrations
    {90, 96},    // CAN, parallel signal, variates
    {97, 104},   // temperatures
    {145, 151},  // identifiers, series and version numbers
};

constexpr std::array<bool, kModDataItemCount> MakeItemVisible() {
  std::array<bool, kModDataItemCount> t{};
  for (const auto& r : kListedItems) {
    for (int i = r.first; i <= r.last; ++i) t[i - 1] = true;
  }
  return t;
}

// Item i is the register i above the module ID register.
constexpr std::array<std::uint8_t, kModDataItemCount> MakeItemFormat() {
  std::array<std::uint8_t, kModDataItemCount> t{};
  const auto items = RegistersOf(RegImage::ModuleData).subspan(1);
  static_assert(RegistersOf(RegImage::ModuleData).size() == kModDataItemCount + 1);
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = items[i].decimals;
  return t;
}

constexpr int CountVisible(const std::array<bool, kModDataItemCount>& t) {
  int n = 0;
  for (bool v : t) n += v ? 1 : 0;
  return n;
}

}  // namespace

const std::array<std::array<bool, kModuleFlagCount>, kUpsTypeCount> ModuleFlagVisible =
    MakeFlagVisible();
const std::array<bool, kModDataItemCount> ModDataItemVisible = MakeItemVisible();
const std::array<std::uint8_t, kModDataItemCount> ModDataItemFormat = MakeItemFormat();

static_assert(CountVisible(MakeItemVisible()) == 86, "the module data grid lists 86 items");

const std::array<ModulePageCaption, kModulePageCaptionCount> ModulePageCaptions = {{
    {ctl::TabSheetModSts, {"模块状态", "Module Status", "模組狀態"}},
    {ctl::TabSheetModData, {"模块数据", "Module Data", "模組數據"}},
    {ctl::LabelModIDSet, {"模块号", "Module", "模組號"}},
    {ctl::ButtonModIDSet, {"设置", "Set", "設定"}},
    {ctl::LabelModIDShown, {"当前显示", "Shown", "當前顯示"}},
}};

int ModuleFlagRowCountFor(int upsType) {
  if (upsType < 0 || upsType >= kUpsTypeCount) return 0;
  int n = 0;
  for (bool v : ModuleFlagVisible[static_cast<std::size_t>(upsType)]) n += v ? 1 : 0;
  return n;
}

int ModDataVisibleCount() { return CountVisible(ModDataItemVisible); }

}  // namespace vixa
