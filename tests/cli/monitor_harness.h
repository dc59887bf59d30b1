// The headless monitor run in process: the command line as upsvixa-cli parses it, the monitor's
// loop on the simulated UPS over the in-process port, and a virtual clock that moves the line.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calibrate_command.h"
#include "cli/cli_options.h"
#include "cli/monitor.h"
#include "cli/settings_command.h"
#include "sim_port.h"
#include "sim_ups.h"

namespace vixa::test {

// Virtual time: waiting moves the simulated line (and the UPS's clock) on to the deadline.
// `onWait` runs before each wait, for tests that change the UPS during a run.
class VirtualClock : public cli::MonitorClock {
 public:
  explicit VirtualClock(sim::SimPort& port) : port_(port) {}
  std::int64_t NowMs() override { return port_.NowMs(); }
  void WaitUntil(std::int64_t deadlineMs, MainForm&) override {
    if (onWait) onWait();
    if (deadlineMs > port_.NowMs()) port_.Advance(deadlineMs - port_.NowMs());
  }
  std::function<void()> onWait;

 private:
  sim::SimPort& port_;
};

struct CliResult {
  int rc = -1;
  std::string out;
  std::string err;
};

class InProcessCli {
 public:
  explicit InProcessCli(const sim::SimUpsConfig& config = {}) : ups(config) {}

  // Runs `upsvixa-cli monitor --port SIM1 <args>`, exit code as the program gives it.
  CliResult Monitor(std::vector<std::string> args) {
    args.insert(args.begin(), {"monitor", "--port", sim::SimPort::kDefaultName});
    return Run(args);
  }
  // Runs `upsvixa-cli settings --port SIM1 <args>`.
  CliResult Settings(std::vector<std::string> args) {
    args.insert(args.begin(), {"settings", "--port", sim::SimPort::kDefaultName});
    return Run(args);
  }
  // Runs `upsvixa-cli calibrate --port SIM1 <args>`.
  CliResult Calibrate(std::vector<std::string> args) {
    args.insert(args.begin(), {"calibrate", "--port", sim::SimPort::kDefaultName});
    return Run(args);
  }
  // Runs the command line `args` (without the program name) as the program would.
  CliResult Run(const std::vector<std::string>& args) {
    CliResult r;
    std::string error;
    const auto cmd = cli::ParseCommandLine(args, error);
    if (!cmd ||
        (cmd->kind != cli::ParsedCommand::Monitor && cmd->kind != cli::ParsedCommand::Settings &&
         cmd->kind != cli::ParsedCommand::Calibrate)) {
      r.err = error;
      r.rc = cli::kExitUsage;
      return r;
    }
    cli::MonitorOptions options = cmd->monitor;
    if (!settingsFile.empty()) options.settingsFile = settingsFile;
    std::ostringstream out, err;
    const cli::MonitorIo io{port, clock,
                            [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; }};
    r.rc = cmd->kind == cli::ParsedCommand::Settings    ? cli::RunSettings(options, io, out, err)
           : cmd->kind == cli::ParsedCommand::Calibrate ? cli::RunCalibrate(options, io, out, err)
                                                        : cli::RunMonitor(options, io, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  // The settings file the program would find beside itself (passwords, the audit beside it).
  std::string settingsFile;
  sim::SimUps ups;
  sim::SimPort port{ups};
  VirtualClock clock{port};
};

}  // namespace vixa::test
