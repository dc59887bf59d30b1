// upsvixa-cli password: sets the universal service password, the default user password and the
// page access codes of the fixed-code variant kept in the settings file ([Passwords]
// ServicePassword, DefaultUserPassword, RatedPageCode, CalibrationPageCode,
// RemoteControlPageCode, all stored scrambled), and the users of the NUT network face of
// `serve` ([NutUsers], the password stored the same way).
#pragma once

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
};

// Parses the arguments after "password". On error returns nullopt and sets `error`.
std::optional<PasswordOptions> ParsePasswordOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// Stores the given passwords; `executablePath` locates VIXA.ini when no --ini is given.
// Returns the exit code (kExitOk, kExitFailed).
int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
