// Asks the system's login manager to power the machine off
// (org.freedesktop.login1.Manager.PowerOff on the system bus, not interactive: no password
// prompt; the request is refused when this user may not power off). The bus is the one in
// DBUS_SYSTEM_BUS_ADDRESS when that is set, else the system's own.
#pragma once

#include <string>

namespace vixa::platform {

struct PowerOffResult {
  bool accepted = false;
  std::string error;  // why it was refused or could not be asked (D-Bus error name and text)
};

PowerOffResult PowerOffPC();

}  // namespace vixa::platform
