// The system's serial ports, for the port lists.
#pragma once

#include <string>
#include <vector>

namespace vixa::platform {

// Device paths ("/dev/ttyS0", "/dev/ttyUSB0", ...) of the serial ports that exist: adapters and
// on-board UARTs that are really present (the legacy 8250 driver registers placeholder ttyS
// entries for ports that are not there; those are left out). Sorted alphabetically ignoring
// case. Empty if the device tree cannot be read. Never throws.
std::vector<std::string> EnumSerialPorts();

// The same over a given terminal class directory (normally /sys/class/tty) and device directory
// (normally /dev); the returned paths are in `devDir`.
std::vector<std::string> EnumSerialPortsIn(const std::string& ttyClassDir,
                                           const std::string& devDir);

}  // namespace vixa::platform
