/*
 * Puts a SimUps into one of the named supply states, or sets or clears a named status event, by
 * writing its register images directly. PoseSupplyState first restores the normal values of the
 * supply status words, the three mains voltages and the two battery currents, taking the values
 * from the deterministic data table. It then writes only what the chosen state changes, so states
 * never pile up on each other. PoseEvent finds a status register by name through the register map
 * and writes 1 or 0 to it, inverting the value for the battery-connected word.
 */
#include "sim_pose.h"

#include "link/register_map.h"
#include "sim_values.h"

namespace vixa::sim {

namespace {

constexpr int kSupplySource = StatusReg("SupplySource");
constexpr int kBatteryState = StatusReg("BatteryState");
constexpr int kMaintenanceBreaker = StatusReg("MaintenanceBreaker");
constexpr int kInputFail = StatusReg("InputFail");
constexpr int kInputToRectifier = StatusReg("InputToRectifierPath");
constexpr int kBatteryConnected = StatusReg("BatteryConnected");
constexpr int kMainsVoltageA = DataReg("MainsVoltageA");
constexpr int kBatteryCurrentPositive = DataReg("BatteryCurrentPositive");
// Settings register; PoseSupplyState reads and writes it with Setting and SetSetting.
constexpr int kSystemMode = 301;
constexpr std::uint16_t kSelfAging = 16;

// The fixed value of a data register in deterministic mode (0 when it has none).
std::uint16_t DeterministicData(int reg) {
  // Linear search that returns the first match. A register missing from the table is restored to
  // 0.
  for (const RegValue& rv : kDeterministicData) {
    if (rv.reg == reg) return rv.value;
  }
  return 0;
}

// System mode the normal states return to when self-aging was posed: 1, the normal mode.
constexpr std::uint16_t kNormalMode = 1;

}  // namespace

const std::vector<std::string_view>& SupplyStateNames() {
  static const std::vector<std::string_view> names = {"normal", "mains-failure", "bypass",
                                                      "maintenance", "self-aging"};
  return names;
}

bool PoseSupplyState(SimUps& ups, std::string_view state, std::string& error) {
  bool known = false;
  // The name is checked before any register is written, so an unknown state leaves the UPS
  // untouched.
  for (auto n : SupplyStateNames()) known = known || n == state;
  if (!known) {
    error = "unknown supply state: " + std::string(state);
    return false;
  }
  // The normal state first; each state changes only what differs from it.
  ups.SetStatus(kSupplySource, 1);
  ups.SetStatus(kBatteryState, 1);
  ups.SetStatus(kMaintenanceBreaker, 0);
  ups.SetStatus(kInputFail, 0);
  ups.SetStatus(kInputToRectifier, 1);
  ups.SetStatus(kBatteryConnected, 1);
  for (int p = 0; p < 3; ++p) ups.SetData(kMainsVoltageA + p, DeterministicData(kMainsVoltageA + p));
  for (int k = 0; k < 2; ++k) {
    const int reg = kBatteryCurrentPositive + k;
    ups.SetData(reg, DeterministicData(reg));
  }
  // Only a pending self-aging mode is reset; any other system mode is kept.
  if (ups.Setting(kSystemMode) == kSelfAging) ups.SetSetting(kSystemMode, kNormalMode);
  if (state == "mains-failure") {
    ups.SetStatus(kBatteryState, 3);
    ups.SetStatus(kInputFail, 1);
    ups.SetStatus(kInputToRectifier, 0);
    for (int p = 0; p < 3; ++p) ups.SetData(kMainsVoltageA + p, 0);
    // Discharging: the battery current is negative (two's complement tenths of an ampere).
    for (int k = 0; k < 2; ++k) ups.SetData(kBatteryCurrentPositive + k, static_cast<std::uint16_t>(-250));
  } else if (state == "bypass") {
    ups.SetStatus(kSupplySource, 2);
  } else if (state == "maintenance") {
    ups.SetStatus(kSupplySource, 2);
    ups.SetStatus(kMaintenanceBreaker, 1);
  } else if (state == "self-aging") {
    ups.SetSetting(kSystemMode, kSelfAging);
  }
  return true;
}

bool PoseEvent(SimUps& ups, std::string_view event, std::string& error) {
  std::string_view name = event;
  int value = -1;
  // Without '=', value stays -1 and is later taken as "set".
  if (const auto eq = event.find('='); eq != std::string_view::npos) {
    name = event.substr(0, eq);
    const std::string_view v = event.substr(eq + 1);
    if (v != "0" && v != "1") {
      error = "an event is set with NAME=1 or cleared with NAME=0: " + std::string(event);
      return false;
    }
    value = v == "1" ? 1 : 0;
  }
  // Only registers of the low status image that carry a name are accepted.
  const RegisterInfo* r = FindRegister(RegImage::StatusLow, name);
  if (r == nullptr || !r->named) {
    error = "no status register named " + std::string(name);
    return false;
  }
  // The battery-connected word raises its event by 0.
  const bool inverted = r->reg == kBatteryConnected;
  if (value < 0) value = 1;
  // For example, "BatteryConnected" or "BatteryConnected=1" writes 0, and "BatteryConnected=0"
  // writes 1. Other names write the value as given.
  ups.SetStatus(r->reg, static_cast<std::uint16_t>(inverted ? 1 - value : value));
  return true;
}

}  // namespace vixa::sim
