// The values the simulated UPS answers with in deterministic mode, as tables that tests read back.
//
// Every register not listed holds 0. Units follow the monitoring protocol: voltages and currents in
// tenths (2302 = 230.2 V), frequencies and power factors in hundredths (5000 = 50.00 Hz, 90 =
// 0.90), load and capacity in tenths of a percent, temperatures in tenths of a degree.
#pragma once

#include <array>
#include <cstdint>

namespace vixa::sim {

struct RegValue {
  std::uint16_t reg;
  std::uint16_t value;
};

// ---- data registers 1..80 (function 0x03) ----
// A three-phase 230 V / 50 Hz unit on inverter at 40 % load, battery floating and full.
// Register 71 (calibration permissions) and 78 (type code) depend on the type: see
// DeterministicCalibrationBits and SimUps::TypeCode.
inline constexpr RegValue kDeterministicData[] = {
    {1, 2302},  {2, 2298},  {3, 2305},                // bypass voltage A, B, C
    {7, 5000},  {8, 5000},  {9, 5000},                // bypass frequency
    {13, 2301}, {14, 2296}, {15, 2304},               // mains voltage
    {16, 166},  {17, 163},  {18, 169},                // mains current
    {19, 5000}, {20, 5000}, {21, 5000},               // mains frequency
    {22, 99},   {23, 99},   {24, 98},                 // input power factor
    {25, 2300}, {26, 2300}, {27, 2301},               // output voltage
    {28, 174},  {29, 169},  {30, 178},                // output current
    {31, 5000}, {32, 5000}, {33, 5000},               // output frequency
    {34, 90},   {35, 90},   {36, 90},                 // output power factor
    {37, 40},   {38, 39},   {39, 41},                 // output apparent power, kVA
    {40, 36},   {41, 35},   {42, 37},                 // output active power, kW
    {43, 17},   {44, 17},   {45, 18},                 // output reactive power, kVar
    {46, 400},  {47, 390},  {48, 410},                // load, %
    {49, 253},                                        // ambient temperature
    {50, 2724}, {51, 2720},                           // battery voltage, positive / negative string
    {52, 15},   {53, 14},                             // battery current (signed; + charging)
    {54, 251},                                        // battery temperature
    {55, 1250},                                       // remaining backup time, tenths of a minute
    {56, 1000},                                       // battery capacity
    {68, 3},    {69, 1},    {70, 12},                 // monitor version 03 . 001 . 012
    {72, 2300}, {73, 2300}, {74, 2301},               // unit inverter voltage (calibration view)
    {75, 2302}, {76, 2298}, {77, 2305},               // unit bypass voltage (calibration view)
};

// Register 71: for types 0 and 3 the four calibration permission bits (all set); for the other
// types bits 0..3 carry the unit number, 1.
inline constexpr std::uint16_t DeterministicCalibrationBits(int upsType) {
  return (upsType == 0 || upsType == 3) ? 0x000F : 0x0001;
}

// ---- status registers 81..240, 3000..3190 (function 0x04) ----
// Supply by UPS, battery floating and connected, rectifier path live, cabinet unit 1 present with
// no unit alarm. Registers 119/120 carry the module mask, 3071.. the module flag words.
inline constexpr RegValue kDeterministicStatus[] = {
    {81, 1},   // supply source: by UPS
    {82, 1},   // battery state: float
    {83, 1},   // battery connected
    {109, 1},  // input-to-rectifier path live
    {121, 1},  // fixed-form unit 1 present (rows 122..129 = its eight alarm flags, all clear)
};

// ---- settings registers 301..480 (functions 0x65 read, 0x10 write) ----
inline constexpr RegValue kDefaultSettings[] = {
    {301, 1},      {302, 1},      {304, 230},    {305, 5},      {306, 20},     {307, 30},
    {308, 2024},   {309, 123},    {311, 40},     {312, 100},    {313, 227},
    {314, 235},    {315, 165},    {316, 175},    {317, 10},     {318, 12},
    {319, 2160},   {320, 4320},   {321, 30},     {322, 30},     {323, 10},
    {324, 10},     {325, 230},    {326, 50},     {327, 230},    {328, 50},
    {331, 1},      {332, 110},    {333, 500},
    // maintenance-code trigger masks S0, S1, A0..A5 (the UPS's factory defaults)
    {361, 0x0000}, {362, 0x0000}, {363, 0x800C}, {364, 0xF003}, {365, 0x00C3},
    {366, 0x369F}, {367, 0x0BDA}, {368, 0x0002},
    {381, 10},     {382, 60},     {383, 5},      {384, 180},
    {385, 0x2D28},  // battery over-temperature 40 (low byte), ambient 45 (high byte)
    {386, 0x00A0},  // lead-acid, charge current limit 0.20 C (field 20), as a Set writes it
    {389, 10},
    {421, 20000},  {422, 40000},  {423, 50000},
    // clock 2024-05-06 10:30:00: 424 = second<<8 | minute, 425 = hour<<8 | day,
    // 426 = month<<8 | year, all BCD
    {424, 0x0030}, {425, 0x1006}, {426, 0x0524},
    // model text "SIM-30K" (427..431) and company text "Simulated UPS" (432..439), space padded
    {427, 0x5349}, {428, 0x4D2D}, {429, 0x3330}, {430, 0x4B20}, {431, 0x2020},
    {432, 0x5369}, {433, 0x6D75}, {434, 0x6C61}, {435, 0x7465}, {436, 0x6420},
    {437, 0x5550}, {438, 0x5320}, {439, 0x2020},
    {440, 5},      {441, 4},      {442, 90},
};
inline constexpr const char* kDefaultModelText = "SIM-30K";
inline constexpr const char* kDefaultCompanyText = "Simulated UPS";

// Types 5, 7 and 8 report the capacities 321..324 in VA (the table's kVA times 1000) and the
// charge current limit 317 in hundredths of an ampere (100 = 1.00 A).
inline constexpr bool CapacityInVA(int upsType) {
  return upsType == 5 || upsType == 7 || upsType == 8;
}

// What a unit of each type's range holds where the types differ: capacities in kVA (types 5, 7
// and 8 put them on the line in VA), the battery block count, the boost voltage per cell in
// hundredths of a volt and the charge current limit (percent on types 0 to 4, hundredths of an
// ampere on types 5 to 8). Index: UpsType 0..8.
struct TypeSettings {
  std::uint16_t cabinetKva, usedCabinetKva, moduleKva, usedModuleKva;
  std::uint16_t battBlocks, boostCentivolts, chargeLimit;
};
inline constexpr TypeSettings kTypeSettings[9] = {
    {30, 30, 10, 10, 40, 235, 10},     // 0: modular cabinet, three 10 kVA modules
    {30, 30, 10, 10, 40, 235, 10},     // 1: modular cabinet
    {40, 40, 20, 20, 40, 235, 10},     // 2: 40 kVA and up, 20 kVA modules
    {30, 30, 30, 30, 40, 235, 10},     // 3
    {30, 30, 30, 30, 40, 235, 10},     // 4
    {20, 20, 20, 20, 20, 235, 500},    // 5: 5.0 A
    {20, 20, 20, 20000, 20, 235, 500}, // 6: the used capacity is given in VA
    {10, 10, 10, 10, 20, 235, 500},    // 7
    {3, 3, 3, 3, 6, 230, 100},         // 8: 1.0 A
};

// ---- module data 2000..2152 (function 0x6D) ----
// The same for every module, plus the per-module items of ModuleItemForId. Register 2000 is the
// module's ID.
inline constexpr RegValue kModuleDataTemplate[] = {
    {2001, 2301}, {2002, 2296}, {2003, 2304},  // input voltage
    {2004, 55},   {2005, 54},   {2006, 56},    // input current
    {2007, 5000}, {2008, 5000}, {2009, 5000},  // input frequency
    {2010, 99},   {2011, 99},   {2012, 99},    // input power factor
    {2013, 3600}, {2014, 3598},                // DC bus +, -
    {2015, 2724}, {2016, 2720},                // battery string +, -
    {2017, 2724}, {2018, 2720},                // charger voltage +, -
    {2019, 5},    {2020, 5},                   // charger current +, -
    {2023, 2300}, {2024, 2300}, {2025, 2301},  // inverter voltage
    {2026, 58},   {2027, 56},   {2028, 59},    // output current
    {2029, 5000}, {2030, 5000}, {2031, 5000},  // output frequency
    {2032, 90},   {2033, 90},   {2034, 90},    // output power factor
    {2035, 2300}, {2036, 2300}, {2037, 2301},  // output voltage
    {2038, 2302}, {2039, 2298}, {2040, 2305},  // bypass voltage
    {2041, 13},   {2042, 13},   {2043, 14},    // apparent power, kVA
    {2044, 12},   {2045, 12},   {2046, 12},    // active power, kW
    {2047, 6},    {2048, 6},    {2049, 6},     // reactive power, kVar
    {2050, 400},  {2051, 390},  {2052, 410},   // load, %
    {2145, 1},    {2146, 2024}, {2147, 3},    {2148, 12},  // rectifier id, series, versions
    {2149, 2},    {2150, 2024}, {2151, 3},    {2152, 15},  // inverter id, series, versions
};
// Items that differ by module ID m: fan hours 2073 = 1000 + 100m, capacitor hours 2074 =
// 2000 + 100m, inlet 2097 = 250 + m, outlet 2098 = 320 + m, rectifier IGBT 2099..2101 = 450 + m,
// inverter IGBT 2102..2104 = 470 + m (tenths of a degree).
inline constexpr std::uint16_t ModuleItemForId(int reg, int m) {
  switch (reg) {
    case 2000: return static_cast<std::uint16_t>(m);
    case 2073: return static_cast<std::uint16_t>(1000 + 100 * m);
    case 2074: return static_cast<std::uint16_t>(2000 + 100 * m);
    case 2097: return static_cast<std::uint16_t>(250 + m);
    case 2098: return static_cast<std::uint16_t>(320 + m);
    case 2099: case 2100: case 2101: return static_cast<std::uint16_t>(450 + m);
    case 2102: case 2103: case 2104: return static_cast<std::uint16_t>(470 + m);
    default: return 0;
  }
}

// ---- the modular preset (--modular) ----
// Modules 1..4 present; module 3 reports flag 3 ("Fan Fail": bit 3 of its flag word 0).
inline constexpr std::uint32_t kModularMask = 0x0000000F;
inline constexpr int kModularAlarmModule = 3;
inline constexpr std::array<std::uint16_t, 3> kModularAlarmFlags = {0x0008, 0x0000, 0x0000};

// ---- records ----
struct CalendarTime {
  int year = 2024, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// One history event before it is packed for a type (SimUps::EncodeHistory).
struct HistoryEvent {
  int code = 0;      // event code 0..511 (0..197 named by the program)
  int action = 1;    // 0 clear, 1 set
  int subIndex = 0;  // 0..31 (types with a 9-bit code) or 0..15
  CalendarTime time;           // stamp for the calendar types
  std::uint32_t runSeconds = 0;  // stamp for the running-time types
};

// The eight history records of deterministic mode, oldest first.
inline constexpr HistoryEvent kDefaultHistory[] = {
    {0, 1, 0, {2024, 5, 1, 8, 0, 0}, 3600000},     // Load On UPS, set
    {4, 1, 0, {2024, 5, 1, 8, 0, 5}, 3600005},     // Batt Float, set
    {16, 1, 0, {2024, 5, 2, 13, 45, 10}, 3707110},  // Utility Abnormal, set
    {5, 1, 0, {2024, 5, 2, 13, 45, 11}, 3707111},   // Batt Discharge, set
    {16, 0, 0, {2024, 5, 2, 13, 47, 40}, 3707260},  // Utility Abnormal, clear
    {3, 1, 0, {2024, 5, 2, 13, 47, 42}, 3707262},   // Batt Boost, set
    {53, 1, 3, {2024, 5, 3, 9, 12, 30}, 3777150},   // Fan Fail, sub-index 3, set
    {53, 0, 3, {2024, 5, 3, 9, 20, 2}, 3777602},    // Fan Fail, sub-index 3, clear
};

// Number of maintenance-code records in deterministic mode; record k (1-based) is
// DefaultSCodeRecord(k) of sim_ups.h.
inline constexpr int kDefaultSCodeCount = 3;

// Running time (s) at which the deterministic UPS's clock stands, for running-time stamps.
inline constexpr std::uint32_t kDefaultRunSeconds = 3800000;

}  // namespace vixa::sim
