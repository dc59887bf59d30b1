// The registers the simulated UPS writes by name, taken from the program's register map so that
// the UPS and the pages agree on where each value stands. Phase B and C registers follow phase A;
// the negative string follows the positive one.
#pragma once

#include "link/register_map.h"

namespace vixa::sim::reg {

// DataImage
inline constexpr int kBypassVoltA = DataReg("BypassVoltageA");
// Only phase A is named here. Callers reach phases B and C as +1 and +2, the way PoseMainsFailure
// writes kMainsVoltA + p.
inline constexpr int kBypassCurrA = DataReg("BypassCurrentA");
inline constexpr int kBypassFreqA = DataReg("BypassFrequencyA");
inline constexpr int kBypassPfA = DataReg("BypassPowerFactorA");
// PoseMainsFailure zeroes this register and the two after it, and restores them from the
// deterministic table.
inline constexpr int kMainsVoltA = DataReg("MainsVoltageA");
inline constexpr int kMainsCurrA = DataReg("MainsCurrentA");
inline constexpr int kMainsFreqA = DataReg("MainsFrequencyA");
inline constexpr int kMainsPfA = DataReg("MainsPowerFactorA");
// The calibration table maps settings 401..403 onto this register and the two after it.
inline constexpr int kOutVoltA = DataReg("OutputVoltageA");
inline constexpr int kOutCurrA = DataReg("OutputCurrentA");
inline constexpr int kOutFreqA = DataReg("OutputFrequencyA");
inline constexpr int kOutPfA = DataReg("OutputPowerFactorA");
inline constexpr int kOutApparentA = DataReg("OutputApparentPowerA");
inline constexpr int kOutActiveA = DataReg("OutputActivePowerA");
inline constexpr int kOutReactiveA = DataReg("OutputReactivePowerA");
inline constexpr int kOutLoadA = DataReg("OutputLoadA");
inline constexpr int kAmbientTemp = DataReg("AmbientTemperature");
// The calibration table gives this entry two phases: the positive string and, at +1, the negative
// one.
inline constexpr int kBattVoltPos = DataReg("BatteryVoltagePositive");
// sim_pose writes this word and the one after it together, for the positive and negative strings.
inline constexpr int kBattCurrPos = DataReg("BatteryCurrentPositive");
inline constexpr int kBattTemp = DataReg("BatteryTemperature");
inline constexpr int kBattRemaining = DataReg("BatteryRemainingTime");
inline constexpr int kBattCapacity = DataReg("BatteryCapacity");
// ApplyTypeValues writes this register from the type's deterministic calibration bits.
inline constexpr int kCalibrationBits = DataReg("CalibrationPermissions");
inline constexpr int kUnitInvVoltA = DataReg("UnitInverterVoltageA");
inline constexpr int kUnitBypassVoltA = DataReg("UnitBypassVoltageA");
// ApplyTypeValues writes the configured type code here, so a read shows what SetTypeCode set.
inline constexpr int kTypeCode = DataReg("UpsTypeCode");

// StatusImage
inline constexpr int kSupplySource = StatusReg("SupplySource");
inline constexpr int kBatteryState = StatusReg("BatteryState");
inline constexpr int kBatteryConnected = StatusReg("BatteryConnected");
inline constexpr int kInputFail = StatusReg("InputFail");
inline constexpr int kBypassVoltFail = StatusReg("BypassVoltageFail");
inline constexpr int kBatteryEod = StatusReg("BatteryEod");
// RunCommand writes 3 here when a test starts, and TickCommands writes 1 when it ends.
inline constexpr int kBatteryTest = StatusReg("BatteryTestState");
inline constexpr int kBatteryMaint = StatusReg("BatteryMaintenanceState");
// Set together with SupplySource by the manual-bypass command.
inline constexpr int kManualBypass = StatusReg("ManualBypass");
inline constexpr int kBatteryVoltLow = StatusReg("BatteryVoltageLow");
inline constexpr int kRectifierPath = StatusReg("InputToRectifierPath");
// Holds bits 16..29 of the 30-bit module mask, masked to 14 bits in ApplyModuleMask.
inline constexpr int kModuleMaskHigh = StatusReg("ModuleMaskHigh");
// Holds bits 0..15 of the module mask.
inline constexpr int kModuleMaskLow = StatusReg("ModuleMaskLow");
// The fault-clear command zeroes the eight registers that follow this one, kUnit1Present + 1
// through + 8.
inline constexpr int kUnit1Present = StatusReg("Unit1Present");

// ModuleDataImage, as offsets from the module ID register (the index into a module's words).
inline constexpr int kModuleId = ModuleReg("ModuleId");
// Turns an absolute module register into an index into a module's word array. ReportedModuleData
// compares these indices with reg - 2000.
constexpr int ModuleItem(int reg) { return reg - kModuleId; }
inline constexpr int kModInVoltA = ModuleItem(ModuleReg("InputVoltageA"));
// A module whose rectifier is off reports 0 for this word and the two after it.
inline constexpr int kModInCurrA = ModuleItem(ModuleReg("InputCurrentA"));
inline constexpr int kModInFreqA = ModuleItem(ModuleReg("InputFrequencyA"));
inline constexpr int kModInPfA = ModuleItem(ModuleReg("InputPowerFactorA"));
inline constexpr int kModBattStringPos = ModuleItem(ModuleReg("BatteryStringVoltagePositive"));
inline constexpr int kModDischargePos = ModuleItem(ModuleReg("DischargeCurrentPositive"));
// A module whose inverter is off reports 0 for three words starting here, and for each group from
// kModOutCurrA, kModApparentA, kModActiveA, kModReactiveA and kModLoadA.
inline constexpr int kModInvVoltA = ModuleItem(ModuleReg("InverterVoltageA"));
inline constexpr int kModOutCurrA = ModuleItem(ModuleReg("OutputCurrentA"));
inline constexpr int kModOutFreqA = ModuleItem(ModuleReg("OutputFrequencyA"));
inline constexpr int kModOutPfA = ModuleItem(ModuleReg("OutputPowerFactorA"));
inline constexpr int kModOutVoltA = ModuleItem(ModuleReg("OutputVoltageA"));
inline constexpr int kModBypassVoltA = ModuleItem(ModuleReg("BypassVoltageA"));
inline constexpr int kModApparentA = ModuleItem(ModuleReg("OutputApparentPowerA"));
inline constexpr int kModActiveA = ModuleItem(ModuleReg("OutputActivePowerA"));
inline constexpr int kModReactiveA = ModuleItem(ModuleReg("OutputReactivePowerA"));
inline constexpr int kModLoadA = ModuleItem(ModuleReg("OutputLoadA"));
inline constexpr int kModInlet = ModuleItem(ModuleReg("InletTemperature"));
inline constexpr int kModOutlet = ModuleItem(ModuleReg("OutletTemperature"));
inline constexpr int kModRecIgbtA = ModuleItem(ModuleReg("RectifierIgbtTemperatureA"));
inline constexpr int kModInvIgbtA = ModuleItem(ModuleReg("InverterIgbtTemperatureA"));

}  // namespace vixa::sim::reg
