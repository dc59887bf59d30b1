// How the settings registers are turned into the texts and selections of the settings pages.
//
// Pure functions over register words and item texts; the settings display applies them to the
// controls. A selection is an item index, -1 when no item is selected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/images.h"

namespace vixa {

// The integer of a decimal text scaled by 10^n, as a text: the characters before the first "."
// or "," are copied unchecked, then exactly n fraction positions (a missing or non-digit
// position gives "0"; further digits are dropped, not rounded), then leading zeros are removed
// ("0" when nothing is left). "2.25",2 -> "225"; "1.6",2 -> "160"; "0.05",2 -> "5".
std::string DecimalToScaledText(std::string_view text, int n);

// Bits [low, low + count) of a register word.
constexpr int Field(std::uint16_t word, int low, int count) {
  return (word >> low) & ((1 << count) - 1);
}

// The unsigned register value in decimal.
std::string IntegerText(std::uint16_t word);
// Seven-digit serial number: register 308 as four digits then register 309 as three, both
// zero-padded (a wider value keeps all its digits).
std::string SerialNumberText(std::uint16_t first, std::uint16_t second);
// Two ASCII characters per register, high byte first; a character outside 32..126 ends the
// text, trailing spaces are removed, at most maxChars characters.
std::string RegisterText(const SettingImageT& image, int firstReg, int regCount, int maxChars);

// By index: field v selects item v when it exists.
int IndexSelection(int field, int itemCount);
// By item: the first item whose integer value is the register.
int ItemSelection(const std::vector<std::string>& items, std::uint16_t value);
// By item with decimal items: the first item whose DecimalToScaledText(item, n) is the
// register's decimal text.
int ScaledItemSelection(const std::vector<std::string>& items, std::uint16_t value, int n);
// Charge current limit of the power modules on the types that set it in amperes: the value is
// amperes times 100 and the items are amperes with one decimal ("1.5" matches 150).
int AmpereItemSelection(const std::vector<std::string>& items, std::uint16_t value);
// The same value as the current edit shows it: tenths of (value div 10), 150 -> "1.5".
std::string AmpereText(std::uint16_t value);
// Number of units: v of 1 .. itemCount selects item v - 1.
int OneBasedSelection(int value, int itemCount);
// Battery charge current limit (register 386 bits 3-7): f of 1 .. itemCount selects item f - 1,
// f = 0 selects item 19 when the list has it.
int ChargeLimitSelection(int field, int itemCount);
// Backlight time: 0, 1, 3, 5, 10, 20, 30 minutes select items 0 .. 6.
int BacklightSelection(std::uint16_t value);
// The register values the items of the system-mode list stand for on a UPS type.
std::vector<std::uint16_t> ModeValues(int upsType, int customerIndex);
// The system-mode item for a register value, -1 when the value is not in the list.
int ModeSelection(std::uint16_t value, int upsType, int customerIndex);

// The UPS clock in registers 424 (second:minute), 425 (bit 15 unused, hour:day) and 426
// (month:year - 2000), each byte packed BCD.
struct ClockValue {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool valid = false;  // a real date and time of 2000..2099
};
int BcdValue(int byte);
ClockValue DecodeClock(std::uint16_t r424, std::uint16_t r425, std::uint16_t r426);
// "yyyy-MM-dd hh:mm" for a valid clock, else the decoded numbers without padding:
// "2025-2-30 10:15".
std::string ClockText(const ClockValue& clock);
// "yyyy-MM-dd hh:mm:ss", the value a date or time picker holds.
std::string PickerText(const ClockValue& clock);

}  // namespace vixa
