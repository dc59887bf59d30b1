/*
 * Asks the system's login manager over D-Bus to power off, or whether it may. Each public function
 * passes two lambdas to CallLogin1, which opens a new system-bus connection for every request. The
 * first lambda makes the method call and the second reads the reply. CallLogin1 then frees the
 * error, the reply and the bus, in that order. An empty error string means success.
 */
#include "platform/power_off.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace vixa::platform {

namespace {

constexpr const char* kLogin1 = "org.freedesktop.login1";
constexpr const char* kLogin1Path = "/org/freedesktop/login1";
constexpr const char* kLogin1Manager = "org.freedesktop.login1.Manager";

// Prefers the D-Bus error's name and message. Otherwise sd-bus's negative return code is negated
// into an errno for strerror.
std::string ErrorText(const sd_bus_error& error, int rc) {
  if (sd_bus_error_is_set(&error)) {
    return std::string(error.name ? error.name : "") + ": " + (error.message ? error.message : "");
  }
  return std::strerror(-rc);
}

// One method call of the login manager's; `read` takes the reply. Returns the error text, empty
// when the call succeeded.
template <typename Call, typename Read>
std::string CallLogin1(Call call, Read read) {
  sd_bus* bus = nullptr;
  int rc = sd_bus_open_system(&bus);
  if (rc < 0) return std::string("cannot reach the system bus: ") + std::strerror(-rc);
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  rc = call(bus, &error, &reply);
  std::string failure;
  if (rc < 0) {
    failure = ErrorText(error, rc);
  } else {
    failure = read(reply);
  }
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  // Flushes anything still queued on the connection before closing it and dropping the reference.
  sd_bus_flush_close_unref(bus);
  return failure;
}

}  // namespace

PowerOffResult PowerOffPC() {
  PowerOffResult result;
  result.error = CallLogin1(
      [](sd_bus* bus, sd_bus_error* error, sd_bus_message** reply) {
        // The one boolean argument is sent as false, which makes the request non-interactive, so
        // no password prompt is offered.
        return sd_bus_call_method(bus, kLogin1, kLogin1Path, kLogin1Manager, "PowerOff", error,
                                  reply, "b", 0);
      },
      [](sd_bus_message*) { return std::string(); });
  result.accepted = result.error.empty();
  return result;
}

PowerOffQuery CanPowerOffPC() {
  PowerOffQuery query;
  query.error = CallLogin1(
      [](sd_bus* bus, sd_bus_error* error, sd_bus_message** reply) {
        return sd_bus_call_method(bus, kLogin1, kLogin1Path, kLogin1Manager, "CanPowerOff", error,
                                  reply, "");
      },
      [&query](sd_bus_message* reply) {
        const char* answer = nullptr;
        const int rc = sd_bus_message_read(reply, "s", &answer);
        if (rc < 0) return std::string("unreadable answer: ") + std::strerror(-rc);
        // Copied into the std::string before CallLogin1 unrefs the reply, because the read pointer
        // belongs to the reply message.
        query.answer = answer != nullptr ? answer : "";
        return std::string();
      });
  return query;
}

}  // namespace vixa::platform
