// upsvixa-cli command: one button of the remote control page, clicked as the page would after
// the page's access code was taken.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

struct CommandOptions {
  MonitorOptions monitor;  // port, link options, language, time-out, settings file
  std::string name;        // the button's control name
  std::string module;      // --module N|all (the module command only)
  std::string action;      // --action TEXT, an action name in any language
  bool list = false;
};

// Parses the arguments after "command". The access code comes from --password or, without it,
// from UPSVIXA_PASSWORD.
std::optional<CommandOptions> ParseCommandOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// Prints every command name with its caption in the options' language (English unless chosen).
int ListCommands(const CommandOptions& options, std::ostream& out);

// Connects, waits for the first acquisition cycle, opens the page with the access code, clicks
// the button and waits for the reply step. 0 when the UPS echoed the command; 3 when the click
// sent nothing (battery not ready, bypass caption) or no echo came; 2 for bad arguments or a
// wrong access code; 1 for a failed connect or a time-out. The command is recorded in
// SettingsAudit.csv beside the settings file.
int RunCommand(const CommandOptions& options, MonitorIo io, std::ostream& out, std::ostream& err);
// The same on the system's serial port, in real time.
int RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
