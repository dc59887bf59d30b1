// upsvixa-cli password: sets the universal service password, the default user password and the
// page access codes of the fixed-code variant kept in the settings file ([Passwords]
// ServicePassword, DefaultUserPassword, RatedPageCode, CalibrationPageCode,
// RemoteControlPageCode, all stored scrambled), and the users of the NUT network face of
// `serve` ([NutUsers], the password stored the same way).
//
// A password option given without a value (the last argument, or one followed by another
// option), and --nut-user NAME without --nut-password, asks for the new password: on the
// terminal with echo off (typed twice), or with --stdin one line of standard input for each, in
// the order --service, --default-user, --rated-code, --calibration-code, --remote-code, then the
// NUT user's password. A value on the command line is still taken, with a warning: other users
// see it in the process list.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vixa::cli {

struct PasswordOptions {
  std::optional<std::string> service;      // --service TEXT
  std::optional<std::string> defaultUser;  // --default-user TEXT
  std::optional<std::string> ratedCode;        // --rated-code TEXT
  std::optional<std::string> calibrationCode;  // --calibration-code TEXT
  std::optional<std::string> remoteCode;       // --remote-code TEXT
  std::optional<std::string> nutUser;          // --nut-user NAME
  std::optional<std::string> nutPassword;      // --nut-password TEXT (with --nut-user)
  std::string iniPath;                     // --ini PATH; empty: VIXA.ini beside the program
  bool fromStdin = false;                  // --stdin
  std::vector<std::string> asked;          // options whose value is to be asked, in asking order
  std::vector<std::string> onCommandLine;  // options whose secret was given on the command line
};

// Reads one password typed on the terminal without echo (the prompt shown); nullopt when there is
// no terminal or the input ended.
using SecretReader = std::function<std::optional<std::string>(const std::string& prompt)>;
// The controlling terminal, echo off.
SecretReader TerminalSecretReader();

// Parses the arguments after "password". On error returns nullopt and sets `error`.
std::optional<PasswordOptions> ParsePasswordOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// Stores the given passwords; `executablePath` locates VIXA.ini when no --ini is given.
// Returns the exit code (kExitOk, kExitFailed).
// Passwords to ask come from `in` (--stdin) or from `terminal`. Exit codes: kExitOk,
// kExitFailed (file not written), kExitUsage (a password could not be had or is not storable).
int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::ostream& out, std::ostream& err);
int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::istream& in, const SecretReader& terminal, std::ostream& out,
                std::ostream& err);

}  // namespace vixa::cli
