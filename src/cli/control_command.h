// upsvixa-cli command: one button of the remote control page, clicked as the page would after
// the page's access code was taken.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

struct CommandOptions {
  MonitorOptions monitor;  // port, link options, language, time-out, settings file
  // The button's control name, or a toggle with its state named (MuteOn, MuteOff,
  // ManualBypassOn, ManualBypassOff).
  std::string name;
  std::string module;      // --module N|all (the module command only)
  std::string action;      // --action TEXT, an action name in any language
  bool list = false;
  bool yes = false;  // --yes: a command that asks for confirmation goes out unasked
};

// Parses the arguments after "command". The access code comes from --password or, without it,
// from UPSVIXA_PASSWORD.
std::optional<CommandOptions> ParseCommandOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// Prints every command name with its caption in the options' language (English unless chosen).
int ListCommands(const CommandOptions& options, std::ostream& out);

// Connects, waits for the first acquisition cycle, opens the page with the access code, clicks
// the button and waits for the reply step. The manual bypass toggle sends what the UPS's status
// calls for (leave the bypass while it is in it, else transfer to it); the named toggles send
// their state. The module command takes a module the page's module list offers ("all" with two
// or more) and an action offered for it. A command that cannot be taken back ("Clear All",
// "Clear History", a module's "Rectifier OFF", "Invertor OFF", "Reset All History Data") is
// asked about on `terminal` (its question on `err`) unless options.yes; without a terminal
// (null) and without --yes it is refused before anything is opened.
// 0 when the UPS echoed the command; 3 when the click sent nothing (battery not ready, a button
// the page keeps disabled) or no echo came; 2 for bad arguments, a module or action the page
// does not offer, a question refused, unanswerable or declined, or a wrong access code; 1 for a
// failed connect or a time-out. The command is recorded in SettingsAudit.csv beside the
// settings file.
int RunCommand(const CommandOptions& options, MonitorIo io, std::ostream& out, std::ostream& err,
               std::istream* terminal = nullptr);
// The same on the system's serial port, in real time.
int RunCommand(const CommandOptions& options, std::ostream& out, std::ostream& err,
               std::istream* terminal = nullptr);

}  // namespace vixa::cli
