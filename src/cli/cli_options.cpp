/*
 * Turns upsvixa-cli's argument words into a ParsedCommand. ParseCommandLine handles help, ports
 * and password itself and passes monitor, settings and calibrate to ParseMonitorOptions, which
 * other commands also reach through ParseLinkOptions for their link options. The first bad word
 * stops parsing: `error` gets a one-line message and the result is empty. An access code is taken
 * only when a --set is given, from --password or else from UPSVIXA_PASSWORD.
 */
#include "cli/cli_options.h"

#include <cstdlib>

namespace vixa::cli {

namespace {

// Accepts only a decimal text wholly inside [lo, hi]. The empty check comes first because strtol
// reads "" as 0 with `end` already at the terminator, which would pass. Trailing characters fail,
// so "8x" is refused, and an overflowing text clamps to LONG_MAX, which lies above every hi used
// here. `out` is written only on success.
bool ParseInt(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

// The text is one string literal, so the pointer stays valid for the whole run and must not be
// freed.
const char* UsageText() {
  return "usage:\n"
         "  upsvixa-cli ports\n"
         "  upsvixa-cli monitor --port DEV [--proto ascii|rtu] [--addr N]\n"
         "      [--baud auto|1200|2400|4800|9600|14400|19200|38400] [--type auto|0..8]\n"
         "      [--cycles N] [--timeout S] [--format text|json] [--lang cn|en|cht] [--beep]\n"
         "  upsvixa-cli settings --port DEV [--proto ascii|rtu] [--addr N]\n"
         "      [--baud auto|1200|2400|4800|9600|14400|19200|38400] [--type auto|0..8]\n"
         "      [--timeout S] [--format text|json] [--lang cn|en|cht]\n"
         "      [--password TEXT --set NAME=VALUE [--set NAME=VALUE ...]]\n"
         "      (the access code may come from UPSVIXA_PASSWORD instead of --password)\n"
         "  upsvixa-cli calibrate --port DEV [--proto ascii|rtu] [--addr N]\n"
         "      [--baud auto|1200|2400|4800|9600|14400|19200|38400] [--type auto|0..8]\n"
         "      [--timeout S] [--lang cn|en|cht] [--password TEXT]\n"
         "      --set NAME=VALUE [--set NAME=VALUE ...]\n"
         "      (NAME: a measured-value entry of the calibration page, e.g. EditModMsrInvVoltA;\n"
         "      the access code may come from UPSVIXA_PASSWORD instead of --password)\n"
         "  upsvixa-cli command NAME --port DEV [--proto ascii|rtu] [--addr N] [--baud ...]\n"
         "      [--type auto|0..8] [--timeout S] [--lang cn|en|cht] [--password TEXT] [--yes]\n"
         "      [--module N|all --action TEXT]   (ButtonModOnOffDone only)\n"
         "      (NAME also MuteOn, MuteOff, ManualBypassOn, ManualBypassOff; --yes answers the\n"
         "      question of a command that cannot be taken back, needed without a terminal)\n"
         "  upsvixa-cli command --list [--lang cn|en|cht]\n"
         "  upsvixa-cli serve --port DEV [--proto ascii|rtu] [--addr N] [--baud ...]\n"
         "      [--type auto|0..8] [--lang cn|en|cht] [--shutdown] [--nut-listen [ADDR:PORT]]\n"
         "      [--metrics-listen ADDR:PORT]\n"
         "      (runs until SIGTERM or SIGINT; --shutdown powers this host off on a mains\n"
         "      failure or a low battery as set in [ShutEvents] of VIXA.ini; --nut-listen serves\n"
         "      the UPS as \"vixa\" to NUT clients, default 127.0.0.1:3493; --metrics-listen\n"
         "      serves Prometheus text at /metrics)\n"
         "  upsvixa-cli flash --port DEV --file APP.bin [--dsp F28035|F2812|F28232|F28335|F28062]\n"
         "      [--baud RATE] [--erase all|program] [--keys K0,..,K7] [--ids I0,..,I7]\n"
         "      [--kernel-dir DIR] [--password TEXT]\n"
         "      (the password may come from UPSVIXA_PASSWORD instead of --password)\n"
         "  upsvixa-cli logo --port DEV [--proto ascii|rtu] [--addr N] [--baud ...]\n"
         "      [--type auto|0..8] [--timeout S] [--lang cn|en|cht] --file PICTURE.logo\n"
         "      [--password TEXT]   (or UPSVIXA_PASSWORD)\n"
         "  upsvixa-cli history --port DEV [--proto ascii|rtu] [--addr N] [--baud ...]\n"
         "      [--type auto|0..8] [--timeout S] [--lang cn|en|cht] [--out FILE|-]\n"
         "      [--format csv|json]\n"
         "  upsvixa-cli scode --port DEV [--proto ascii|rtu] [--addr N] [--baud ...]\n"
         "      [--type auto|0..8] [--timeout S] [--lang cn|en|cht] [--out FILE|-]\n"
         "  upsvixa-cli scode --analyse FILE|- [--type auto|0..8] [--lang cn|en|cht]\n"
         "  upsvixa-cli snapshot save FILE --port DEV [--proto ascii|rtu] [--addr N]\n"
         "      [--baud ...] [--type auto|0..8] [--timeout S] [--lang cn|en|cht] [--with-history]\n"
         "  upsvixa-cli snapshot show FILE [--format text|json] [--lang cn|en|cht]\n"
         "      [--type auto|0..8]   (FILE: .csv, .xlsx, or a legacy .xls workbook)\n"
         "  upsvixa-cli snapshot restore FILE.xlsx --port DEV [--proto ascii|rtu] [--addr N]\n"
         "      [--baud ...] [--type auto|0..8] [--timeout S] [--password TEXT] [--yes]\n"
         "  upsvixa-cli password [--service] [--default-user] [--rated-code]\n"
         "      [--calibration-code] [--remote-code] [--nut-user NAME] [--stdin] [--ini PATH]\n"
         "      (asks each new password on the terminal without echo, or with --stdin reads one\n"
         "      line of standard input for each, in the order --service, --default-user,\n"
         "      --rated-code, --calibration-code, --remote-code, NUT user; a value after the\n"
         "      option, or --nut-password TEXT, is still taken but shows in the process list)\n"
         "  --password TEXT shows in the process list too: scripts can put the access code in\n"
         "  the environment variable UPSVIXA_PASSWORD instead.\n";
}

namespace {
// Declared ahead so ParseCommandLine and ParseLinkOptions can call it. The definition further down
// lies in the same file's unnamed namespace.
std::optional<ParsedCommand> ParseMonitorOptions(const std::string& command,
                                                 const std::vector<std::string>& args,
                                                 std::string& error);
}  // namespace

std::optional<ParsedCommand> ParseCommandLine(const std::vector<std::string>& args,
                                              std::string& error) {
  ParsedCommand cmd;
  // With no words at all the result is Help too; Dispatch then prints the usage and returns
  // kExitUsage rather than kExitOk.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    cmd.kind = ParsedCommand::Help;
    return cmd;
  }
  if (args[0] == "ports") {
    if (args.size() > 1) {
      error = "ports takes no arguments";
      return std::nullopt;
    }
    cmd.kind = ParsedCommand::Ports;
    return cmd;
  }
  if (args[0] == "password") {
    const auto password =
        ParsePasswordOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!password) return std::nullopt;
    cmd.kind = ParsedCommand::Password;
    cmd.password = *password;
    return cmd;
  }
  // Dispatch in cli_main handles command, serve, logo, flash, snapshot, history and scode before
  // calling this, so only these three words remain valid here.
  if (args[0] != "monitor" && args[0] != "settings" && args[0] != "calibrate") {
    error = "unknown command: " + args[0];
    return std::nullopt;
  }
  return ParseMonitorOptions(args[0], std::vector<std::string>(args.begin() + 1, args.end()),
                             error);
}

// The command word only picks the kind and the options allowed. Any name other than settings or
// calibrate parses as Monitor, with --beep and --cycles allowed and --set and --password refused.
std::optional<ParsedCommand> ParseLinkOptions(const std::string& command,
                                              const std::vector<std::string>& options,
                                              std::string& error) {
  return ParseMonitorOptions(command, options, error);
}

// An empty text is refused rather than stored, so an empty access code can never reach the access
// check; `password` is left as it was.
bool TakePasswordOption(const std::string& value, std::string& password, std::string& error) {
  if (value.empty()) {
    error = "--password needs a non-empty text";
    return false;
  }
  password = value;
  return true;
}

// An unset variable and an empty one are both treated as absent. `who` only names the option in
// the message, e.g. "--set needs --password TEXT or UPSVIXA_PASSWORD in the environment".
bool PasswordFromEnvironment(const std::string& who, std::string& password, std::string& error) {
  const char* env = std::getenv("UPSVIXA_PASSWORD");
  if (env == nullptr || *env == '\0') {
    error = who + " needs --password TEXT or UPSVIXA_PASSWORD in the environment";
    return false;
  }
  password = env;
  return true;
}

namespace {

// The options of monitor, settings and calibrate, and the link options every other command
// passes on (`command` names it in messages; only settings and calibrate take --set).
std::optional<ParsedCommand> ParseMonitorOptions(const std::string& command,
                                                 const std::vector<std::string>& args,
                                                 std::string& error) {
  ParsedCommand cmd;
  // calibrate counts as settings below, so it takes --set and --password and refuses --beep and
  // --cycles.
  const bool calibrate = command == "calibrate";
  // calibrate takes the options of settings --set.
  const bool settings = command == "settings" || calibrate;
  cmd.kind = calibrate  ? ParsedCommand::Calibrate
             : settings ? ParsedCommand::Settings
                        : ParsedCommand::Monitor;
  MonitorOptions& o = cmd.monitor;
  bool passwordGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --help anywhere returns at once, before later words are checked and before the --port
    // requirement.
    if (a == "--help" || a == "-h") {
      cmd.kind = ParsedCommand::Help;
      return cmd;
    }
    // --beep is the only option without a value. Under settings it falls through, takes the next
    // word as a value and ends at "unknown option".
    if (a == "--beep" && !settings) {
      o.beep = true;
      continue;
    }
    // Every other option needs a following word, so a lone last option such as "--port" gives
    // "missing value for --port".
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    // The pre-increment consumes the value, so it is never read as an option on the next pass.
    const std::string& v = args[++i];
    long n = 0;
    if (a == "--port") {
      o.port = v;
    } else if (a == "--proto") {
      if (v == "ascii") {
        o.proto = 0;
      } else if (v == "rtu") {
        o.proto = 1;
      } else {
        error = "--proto must be ascii or rtu";
        return std::nullopt;
      }
    } else if (a == "--addr") {
      // Checked by the connect step itself, with its own message.
      o.addressText = v;
    } else if (a == "--baud") {
      static const char* const kRates[] = {"1200",  "2400",  "4800", "9600",
                                           "14400", "19200", "38400"};
      // Reset first so an unmatched value fails even after an earlier valid --baud. The index
      // follows kRates with 7 for auto; "9600" gives 3.
      o.baudItem = -1;
      if (v == "auto") o.baudItem = 7;
      for (int k = 0; k < 7; ++k) {
        if (v == kRates[k]) o.baudItem = k;
      }
      if (o.baudItem < 0) {
        error = "--baud must be auto or one of 1200 2400 4800 9600 14400 19200 38400";
        return std::nullopt;
      }
    } else if (a == "--type") {
      if (v == "auto") {
        o.typeItem = 0;
      } else if (ParseInt(v, 0, 8, n)) {
        // typeItem is shifted by one so that 0 stays auto: "--type 0" gives 1 and "--type 8" gives
        // 9.
        o.typeItem = static_cast<int>(n) + 1;
      } else {
        error = "--type must be auto or 0..8";
        return std::nullopt;
      }
    } else if (a == "--cycles" && !settings) {
      if (!ParseInt(v, 1, 1000000, n)) {
        error = "--cycles must be a positive integer";
        return std::nullopt;
      }
      // The cap of 1000000 keeps the narrowing cast to int exact.
      o.cycles = static_cast<int>(n);
    } else if (a == "--set" && settings) {
      // Repeated --set options accumulate in order; RunCalibrate later pairs them by index with
      // its rows.
      const auto request = ParseSetArgument(v);
      if (!request) {
        error = "--set needs NAME=VALUE";
        return std::nullopt;
      }
      o.sets.push_back(*request);
    } else if (a == "--password" && settings) {
      if (!TakePasswordOption(v, o.password, error)) return std::nullopt;
      passwordGiven = true;
    } else if (a == "--timeout") {
      // strtod accepts forms like "0.5" or "1e3". `!(t > 0)` also rejects NaN, and the one-year
      // cap of 31536000 seconds rejects "inf".
      char* end = nullptr;
      const double t = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !(t > 0) || t > 86400 * 365) {
        error = "--timeout must be a positive number of seconds";
        return std::nullopt;
      }
      o.timeoutSeconds = t;
    } else if (a == "--format") {
      if (v == "text") {
        o.format = OutputFormat::Text;
      } else if (v == "json") {
        o.format = OutputFormat::Json;
      } else {
        error = "--format must be text or json";
        return std::nullopt;
      }
    } else if (a == "--lang") {
      // The index is 0 for cn, 1 for en and 2 for cht. Without --lang the field keeps its default,
      // and RunCalibrate falls back to English for a negative value.
      if (v == "cn") {
        o.language = 0;
      } else if (v == "en") {
        o.language = 1;
      } else if (v == "cht") {
        o.language = 2;
      } else {
        error = "--lang must be cn, en or cht";
        return std::nullopt;
      }
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  // Checked after the loop so --port may come anywhere. It also applies to the commands that
  // arrive through ParseLinkOptions.
  if (o.port.empty()) {
    error = command + " needs --port DEV";
    return std::nullopt;
  }
  // calibrate exists only to write, so a run without a --set is refused before any port is
  // touched.
  if (calibrate && o.sets.empty()) {
    error = "calibrate needs --set NAME=VALUE";
    return std::nullopt;
  }
  // Only reachable for settings and calibrate, since other commands already reject --password as
  // unknown. Here it catches a settings run that only reads and has no --set.
  if (passwordGiven && o.sets.empty()) {
    error = "--password is only used with --set";
    return std::nullopt;
  }
  // The environment is read only when writes are asked for and no --password was given, so a code
  // on the command line takes precedence over UPSVIXA_PASSWORD.
  if (!o.sets.empty() && !passwordGiven && !PasswordFromEnvironment("--set", o.password, error))
    return std::nullopt;
  return cmd;
}

}  // namespace

}  // namespace vixa::cli
