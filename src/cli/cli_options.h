// Command line of the headless front end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/password_command.h"
#include "cli/settings_set.h"

namespace vixa::cli {

enum class OutputFormat { Text, Json };

// Options of `monitor`, of `settings` (which takes all but --cycles) and of `calibrate`.
struct MonitorOptions {
  std::string port;
  int proto = 0;                  // ComboBoxProto item: 0 ASCII, 1 RTU
  std::string addressText = "1";  // passed to EditUpsAddr as typed
  int baudItem = 7;               // ComboBox1 item: 0..6 fixed rates, 7 automatic search
  int typeItem = 0;               // ComboBoxUpsType item: 0 automatic, 1..9 types 0..8
  int cycles = 1;
  double timeoutSeconds = 30;
  OutputFormat format = OutputFormat::Text;
  int language = -1;  // -1: the language the GUI would pick
  // monitor: sound the raised UPS events on the PC speaker or sound card.
  bool beep = false;
  // settings and calibrate: the values to write (--set NAME=VALUE, in the order given) and the
  // access code that opens the pages for them (--password, else UPSVIXA_PASSWORD).
  std::vector<SetRequest> sets;
  std::string password;
  // The settings file (VIXA.ini) whose passwords apply; the settings audit is kept beside it.
  // The program puts it beside itself; empty: no file, the default passwords, no audit.
  std::string settingsFile;
};

struct ParsedCommand {
  enum Kind { Ports, Monitor, Settings, Calibrate, Password, Help } kind = Help;
  MonitorOptions monitor;
  PasswordOptions password;
};

// Parses argv (without the program name). On error returns nullopt and sets `error`.
// `settings --set` takes its access code from --password or, without it, from the environment
// variable UPSVIXA_PASSWORD.
std::optional<ParsedCommand> ParseCommandLine(const std::vector<std::string>& args,
                                              std::string& error);

// The link options (--port, --proto, --addr, --baud, --type, --timeout, --lang, ...) that the
// other commands pass on, parsed as `monitor` parses them; `command` names the command in the
// messages ("logo needs --port DEV").
std::optional<ParsedCommand> ParseLinkOptions(const std::string& command,
                                              const std::vector<std::string>& options,
                                              std::string& error);

// --password VALUE: a non-empty text, else false with the message in `error`.
bool TakePasswordOption(const std::string& value, std::string& password, std::string& error);
// Without --password the access code comes from UPSVIXA_PASSWORD; without that, false and
// "`who` needs --password TEXT or UPSVIXA_PASSWORD in the environment".
bool PasswordFromEnvironment(const std::string& who, std::string& password, std::string& error);

const char* UsageText();

}  // namespace vixa::cli
