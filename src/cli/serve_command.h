// upsvixa-cli serve: the monitor as a long-running service. It keeps the link to the UPS up
// until it is stopped (SIGTERM or SIGINT end it cleanly), and with --shutdown protects this host
// as the desktop program does: the countdown on a mains failure or a low battery with the
// delays, program and UPS-off settings of section ShutEvents in VIXA.ini, then the power-off
// through the login manager.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"
#include "platform/power_off.h"

namespace vixa::cli {

struct ServeOptions {
  MonitorOptions monitor;  // port, link options, language, settings file
  bool shutdown = false;   // --shutdown
  std::string nutListen;   // --nut-listen [ADDR:PORT]; empty: no network face
  std::string metricsListen;  // --metrics-listen ADDR:PORT; empty: no metrics
};

// Parses the arguments after "serve".
std::optional<ServeOptions> ParseServeOptions(const std::vector<std::string>& args,
                                              std::string& error);

// What serve needs from outside besides the port: the stop request, the directory of the
// executable (where the document-saving program is) and, in tests, another power-off.
struct ServeEnv {
  const std::atomic<bool>* stop = nullptr;
  std::string programDir;
  std::function<platform::PowerOffResult()> powerOff;  // empty: the login manager
  // Whether the power-off would be allowed; empty: the login manager's answer, or no question
  // when another power-off was put.
  std::function<platform::PowerOffQuery()> canPowerOff;
};

// With a NUT listen address the UPS's state is served in the NUT network protocol to the users
// of [NutUsers] in VIXA.ini (see nut_server.h).
// Connects and runs until `env.stop` is set (exit 0) or the port closes (exit 1). A failed
// connect gives ConnectForm's exit code. Messages and events go to `err`, one per line.
int RunServe(const ServeOptions& options, MonitorIo io, const ServeEnv& env, std::ostream& err);
// The same on the system's serial port in real time; SIGTERM and SIGINT stop it.
int RunServe(const ServeOptions& options, const std::string& programDir, std::ostream& err);

}  // namespace vixa::cli
