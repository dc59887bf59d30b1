// How the words of a settings reply are kept in SettingImage.
#pragma once

#include <cstdint>

namespace vixa {

// Capacity registers 321 to 324 of a reply on the types that report volt-amperes (UpsType 5,
// 7, 8) are kept in kVA: the unsigned quotient by 1000. Other registers and types pass.
constexpr std::uint16_t CapacityWord(int reg, std::uint16_t word, int upsType) {
  const bool vaType = upsType == 5 || upsType == 7 || upsType == 8;
  return vaType && reg >= 321 && reg <= 324 ? static_cast<std::uint16_t>(word / 1000) : word;
}

// The word a write of SettingImage's value `value` sends: capacities kept in kVA go back to the
// unit in VA on the types that report VA (a 10 kVA entry is sent as 10000). Other registers and
// types pass.
constexpr std::uint16_t CapacityWireWord(int reg, std::uint16_t value, int upsType) {
  const bool vaType = upsType == 5 || upsType == 7 || upsType == 8;
  return vaType && reg >= 321 && reg <= 324 ? static_cast<std::uint16_t>(value * 1000u) : value;
}

}  // namespace vixa
