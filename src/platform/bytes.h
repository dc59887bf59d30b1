// A run of bytes as the serial ports and the frame codec pass them around.
#pragma once

#include <cstdint>
#include <vector>

namespace vixa {

using Bytes = std::vector<std::uint8_t>;

}  // namespace vixa
