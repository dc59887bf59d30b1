// Supply states and UPS events the simulated UPS can be put in by name, so that every state of
// the home page's diagram and every alarm can be shown and tested.
//
// Supply states (one at a time; each undoes what the others set):
//   normal         mains into the rectifier, the load on the inverter, the battery floating
//   mains-failure  mains gone: the load on the inverter from the discharging battery, with
//                  "Utility Abnormal" raised
//   bypass         the load on the bypass, the battery floating
//   maintenance    the maintenance breaker closed, the load on the bypass
//   self-aging     the self-aging system mode (settings register 301 = 16), the load on the
//                  inverter
// Events: any status register of the register map by name ("Epo", "Unit3InverterFail", ...)
// set to 1, or "BatteryConnected" set to 0 (its event is raised by 0); NAME=0 clears one.
// In demo mode the moving model sets the supply words again at its next step.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim_ups.h"

namespace vixa::sim {

const std::vector<std::string_view>& SupplyStateNames();
// False (and `error` set) for an unknown state.
bool PoseSupplyState(SimUps& ups, std::string_view state, std::string& error);
// NAME or NAME=0/NAME=1. False (and `error` set) for an unknown register name.
bool PoseEvent(SimUps& ups, std::string_view event, std::string& error);

}  // namespace vixa::sim
