#include "display/value_format.h"

#include <cstdio>

#include "texts/measure_texts.h"

namespace vixa {

namespace {

// The decimal digits of `magnitude` with a point before the last `decimals` digits; short
// numbers get "0." and leading zeros after the point.
std::string WithPoint(unsigned magnitude, int decimals) {
  std::string digits = std::to_string(magnitude);
  const auto n = static_cast<std::size_t>(decimals);
  if (digits.size() <= n) return "0." + std::string(n - digits.size(), '0') + digits;
  digits.insert(digits.size() - n, 1, '.');
  return digits;
}

std::string DecStr(std::uint16_t raw, int decimals) {
  return WithPoint(raw >= 0x8000 ? 0u : raw, decimals);
}

// The word as a signed 16-bit number with `decimals` decimals and a leading "-" when negative.
std::string SignedDecStr(std::uint16_t raw, int decimals) {
  const int value = static_cast<std::int16_t>(raw);
  const auto magnitude = static_cast<unsigned>(value < 0 ? -value : value);
  const std::string text =
      decimals == 0 ? std::to_string(magnitude) : WithPoint(magnitude, decimals);
  return value < 0 ? "-" + text : text;
}

}  // namespace

std::string OneDecStr(std::uint16_t raw) { return DecStr(raw, 1); }
std::string TwoDecStr(std::uint16_t raw) { return DecStr(raw, 2); }
std::string ThreeDecStr(std::uint16_t raw) { return DecStr(raw, 3); }

std::string SignedOneDecStr(std::uint16_t raw) { return SignedDecStr(raw, 1); }

std::string RegisterText(const RegisterInfo& r, std::uint16_t raw, int upsType) {
  const int decimals = r.DecimalsFor(upsType);
  if (r.isSigned) return SignedDecStr(raw, decimals);
  if (decimals == 0) return std::to_string(raw);
  return DecStr(raw, decimals);
}

std::string MonitorVersionStr(std::uint16_t major, std::uint16_t minor, std::uint16_t build) {
  if (major == 0 && minor == 0 && build == 0) return std::string(kNoVersionText);
  char text[32];
  std::snprintf(text, sizeof text, "%.2u . %.3u . %.3u", static_cast<unsigned>(major),
                static_cast<unsigned>(minor), static_cast<unsigned>(build));
  return text;
}

}  // namespace vixa
