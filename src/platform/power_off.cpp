#include "platform/power_off.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace vixa::platform {

PowerOffResult PowerOffPC() {
  PowerOffResult result;
  sd_bus* bus = nullptr;
  int rc = sd_bus_open_system(&bus);
  if (rc < 0) {
    result.error = std::string("cannot reach the system bus: ") + std::strerror(-rc);
    return result;
  }
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  rc = sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                          "org.freedesktop.login1.Manager", "PowerOff", &error, &reply, "b", 0);
  if (rc < 0) {
    if (sd_bus_error_is_set(&error)) {
      result.error = std::string(error.name ? error.name : "") + ": " +
                     (error.message ? error.message : "");
    } else {
      result.error = std::strerror(-rc);
    }
  } else {
    result.accepted = true;
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_flush_close_unref(bus);
  return result;
}

}  // namespace vixa::platform
