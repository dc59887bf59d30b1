// The headless monitor: the same core and the same 50 ms tick as the window, on a real port or,
// in tests, on the simulated UPS in virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace vixa {
class MainForm;
class SerialPort;
}  // namespace vixa

namespace vixa::cli {

// Exit codes of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNotTaken = 3;  // settings --set: a register did not take its value
                                         // (or was echoed without a read back)

// The time source of the monitor's loop: the steady clock with poll() on the real port, virtual
// time that moves the simulated line in tests.
class MonitorClock {
 public:
  virtual ~MonitorClock() = default;
  virtual std::int64_t NowMs() = 0;
  // Returns at `deadlineMs`. A clock over a real port takes in port data as it arrives
  // (form.PumpComPort1()) so that the notifications come when the bytes do.
  virtual void WaitUntil(std::int64_t deadlineMs, MainForm& form) = 0;
};

// The steady clock over the real port (poll() on its descriptor).
std::unique_ptr<MonitorClock> MakeSteadyClock();

// What the monitor runs on.
struct MonitorIo {
  SerialPort& port;
  MonitorClock& clock;
  std::function<std::vector<std::string>()> enumPorts;
  // When the command's --timeout runs out (clock.NowMs()), set by ConnectForm; -1 none. Every
  // RunTicks ends by then, so the time-out holds for the command as a whole.
  std::int64_t deadlineMs = -1;
};

// Creates the form in the options' language and connects as the Connect button does with the
// options' choices; the command's time-out starts here (io.deadlineMs). kExitOk when the port is open; otherwise the exit code (kExitUsage for an
// address the connect refused), the messages written to `err`.
int ConnectForm(MainForm& form, const MonitorOptions& options, MonitorIo& io, std::ostream& err);
// Runs the 50 ms tick until `done` holds, the time-out (or the command's deadline) passes, the
// port closes or the line hangs up or fails, writing the form's messages and every link loss to
// `err` ("link lost: ..." for the line). True when `done` held.
// `afterTick`, when given, runs after every tick (the monitor's slower timers count on it).
bool RunTicks(MainForm& form, MonitorIo& io, double timeoutSeconds,
              const std::function<bool()>& done, std::ostream& err,
              const std::function<void()>& afterTick = {});

// How a RunTicks that did not reach its goal ended, to follow "no acquisition cycle" and the
// like: " within the time-out", ": link lost" (the line hung up or failed) or "" (the port
// closed).
std::string WaitEndText(const MainForm& form);

// Connects as the Connect button does, runs the scheduler until `cycles` acquisition cycles with
// a live link have ended (printing after each) or the time-out passes. The power-flow diagram
// runs every 100 ms and the alarm check every second as in the window; each newly raised UPS
// event is written to `err` as it happens ("yyyy-mm-dd hh:mm:ss <event>"), and sounded with
// `beep`. A lost link is reported
// when it happens; a run that ends short says why, from the link's own counts.
int RunMonitor(const MonitorOptions& options, MonitorIo io, std::ostream& out, std::ostream& err);
// The same on the system's serial port named in `options`, in real time.
int RunMonitor(const MonitorOptions& options, std::ostream& out, std::ostream& err);
// Prints the system's serial ports, one per line.
int ListPorts(std::ostream& out);

}  // namespace vixa::cli
