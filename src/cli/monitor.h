// The headless monitor: the same core and the same 50 ms tick as the window, on a real port.
#pragma once

#include <ostream>

#include "cli/cli_options.h"

namespace vixa::cli {

// Exit codes of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Connects as the Connect button does, runs the scheduler until `cycles` acquisition cycles with
// a live link have ended (printing after each) or the time-out passes.
int RunMonitor(const MonitorOptions& options, std::ostream& out, std::ostream& err);
// Prints the system's serial ports, one per line.
int ListPorts(std::ostream& out);

}  // namespace vixa::cli
