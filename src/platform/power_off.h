// Asks the system's login manager to power the machine off
// (org.freedesktop.login1.Manager.PowerOff on the system bus, not interactive: no password
// prompt; the request is refused when this user may not power off), and whether it would
// (CanPowerOff). The bus is the one in DBUS_SYSTEM_BUS_ADDRESS when that is set, else the
// system's own.
#pragma once

#include <string>

namespace vixa::platform {

struct PowerOffResult {
  bool accepted = false;
  std::string error;  // why it was refused or could not be asked (D-Bus error name and text)
};

PowerOffResult PowerOffPC();

// The login manager's answer whether a power-off would be allowed now: "yes"; "no" (an inhibitor
// or the policy forbids it); "challenge" (only after a password, which a non-interactive request
// never gives); "na" (the machine cannot power off). Empty with `error` set when it could not be
// asked.
struct PowerOffQuery {
  std::string answer;
  std::string error;
  bool Allowed() const { return answer == "yes"; }
};

PowerOffQuery CanPowerOffPC();

}  // namespace vixa::platform
