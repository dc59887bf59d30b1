/*
 * Converts between a register's raw 16-bit word and its physical value, scaling by ten to the
 * power of the register's decimals for the given UPS type.
 */
#include "link/register_map.h"

#include <algorithm>
#include <cmath>

namespace vixa {

namespace {

double PowerOfTen(int decimals) {
  double p = 1;
  for (int i = 0; i < decimals; ++i) p *= 10;
  return p;
}

}  // namespace

double RegisterValue(const RegisterInfo& r, std::uint16_t raw, int upsType) {
  const int decimals = r.DecimalsFor(upsType);
  // Signed words are read as two's complement: raw 0xFFF6 with one decimal gives -10 / 10 = -1.0.
  if (r.isSigned) return static_cast<std::int16_t>(raw) / PowerOfTen(decimals);
  // A fixed-point word with its top bit set carries no measurement.
  if (decimals > 0 && raw >= 0x8000) return 0;
  return raw / PowerOfTen(decimals);
}

std::uint16_t RegisterRaw(const RegisterInfo& r, double value, int upsType) {
  const double scaled = std::round(value * PowerOfTen(r.DecimalsFor(upsType)));
  if (r.isSigned) {
    const double clamped = std::clamp(scaled, -32768.0, 32767.0);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(clamped));
  }
  return static_cast<std::uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

}  // namespace vixa
