/*
 * Parses the arguments of the password command into PasswordOptions, then gets any secrets still
 * to be asked and writes every given one to the settings file. The kOptions table ties each option
 * to a member pointer into PasswordOptions and to its setter, so parsing, asking and storing all
 * walk the same table; the NUT user and password are handled beside it. ParsePasswordOptions
 * checks every value given on the command line and leaves `asked` in table order. RunPassword then
 * fills the asked values into a copy of the options and stores them, stopping at the first failed
 * write.
 */
#include "cli/password_command.h"

#include <algorithm>
#include <iostream>
#include <string_view>
#include <unistd.h>

#include "cli/monitor.h"
#include "cli/nut_server.h"
#include "platform/secret_input.h"
#include "texts/branding.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa::cli {

namespace {

// One stored password per option: its option, its field in the options, its settings key and
// the setter that stores it.
struct PasswordOption {
  std::string_view option;
  // A member pointer, so one loop can read or set any option's value through `o.*field`.
  std::optional<std::string> PasswordOptions::*field;
  std::string_view key;
  // A plain function pointer: each lambda in the table captures nothing, so it converts to this.
  bool (*store)(AppSettings&, std::string_view);
};

const PasswordOption kOptions[] = {
    {"--service", &PasswordOptions::service, ini::kServicePasswordKey,
     [](AppSettings& s, std::string_view v) { return s.SetUniversalServicePassword(v); }},
    {"--default-user", &PasswordOptions::defaultUser, ini::kDefaultUserPasswordKey,
     [](AppSettings& s, std::string_view v) { return s.SetDefaultUserPassword(v); }},
    {"--rated-code", &PasswordOptions::ratedCode, ini::kRatedPageCodeKey,
     [](AppSettings& s, std::string_view v) {
       return s.SetPageAccessCode(CodedPage::RatedSettings, v);
     }},
    {"--calibration-code", &PasswordOptions::calibrationCode, ini::kCalibrationPageCodeKey,
     [](AppSettings& s, std::string_view v) {
       return s.SetPageAccessCode(CodedPage::Calibration, v);
     }},
    {"--remote-code", &PasswordOptions::remoteCode, ini::kRemoteControlPageCodeKey,
     [](AppSettings& s, std::string_view v) {
       return s.SetPageAccessCode(CodedPage::RemoteControl, v);
     }},
};

// Linear search of the table. It returns nullptr for --ini, --stdin and the NUT options, which are
// not in the table.
const PasswordOption* FindOption(std::string_view option) {
  for (const PasswordOption& o : kOptions)
    if (o.option == option) return &o;
  return nullptr;
}

constexpr std::string_view kNutPasswordOption = "--nut-password";

// True when the option at `i` is followed by its value rather than by the next option.
bool ValueFollows(const std::vector<std::string>& args, std::size_t i) {
  // A following argument that starts with "--" counts as the next option, so ["--service",
  // "--stdin"] asks for the service password instead of storing "--stdin". An empty next argument
  // counts as a value.
  return i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
}

bool Storable(const std::string& secret) { return StoredFormOf(secret).has_value(); }

std::string NotStorable(std::string_view option) {
  return std::string(option) + " must be a non-empty text of characters the settings file can hold";
}

// Overwrites a secret's bytes before its memory is given back.
void Wipe(std::string& secret) {
  // Overwrites the contents with zero bytes before clearing, so the secret's characters are not
  // left in the buffer.
  secret.assign(secret.size(), '\0');
  secret.clear();
}

}  // namespace

SecretReader TerminalSecretReader() {
  // Opens the controlling terminal for each prompt and closes it after that read. With no terminal
  // it returns nullopt, and RunPassword reports that.
  return [](const std::string& prompt) -> std::optional<std::string> {
    const int fd = platform::OpenControllingTerminal();
    if (fd < 0) return std::nullopt;
    auto line = platform::ReadSecretLine(fd, prompt);
    ::close(fd);
    return line;
  };
}

std::optional<PasswordOptions> ParsePasswordOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  PasswordOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --stdin may stand anywhere among the arguments, because it only changes how asked values are
    // read.
    if (a == "--stdin") {
      o.fromStdin = true;
      continue;
    }
    if (a == kNutPasswordOption && !ValueFollows(args, i)) {
      o.asked.push_back(a);
      continue;
    }
    // --nut-user always takes the next argument, even one starting with "--", and an empty value
    // is refused. --nut-password reaches this point only when a value follows.
    if (a == "--nut-user" || a == kNutPasswordOption) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for " + a;
        return std::nullopt;
      }
      (a == "--nut-user" ? o.nutUser : o.nutPassword) = args[++i];
      if (a == kNutPasswordOption) o.onCommandLine.push_back(a);
      continue;
    }
    const PasswordOption* option = FindOption(a);
    // --ini is the only option outside the table that gets past this check.
    if (option == nullptr && a != "--ini") {
      error = "unknown option: " + a;
      return std::nullopt;
    }
    // A table option given several times without a value is pushed several times. The reordering
    // below keeps it only once.
    if (option != nullptr && !ValueFollows(args, i)) {
      o.asked.push_back(a);
      continue;
    }
    // Only --ini can fail here: a table option reaches this line only when ValueFollows has
    // already seen a following argument.
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (option == nullptr) {
      if (v.empty()) {
        error = "--ini needs a file name";
        return std::nullopt;
      }
      o.iniPath = v;
      continue;
    }
    // A password that cannot be stored would silently give the default back when read.
    if (!StoredFormOf(v)) {
      error = NotStorable(a);
      return std::nullopt;
    }
    // A later value for the same option replaces the earlier one, and both uses are still listed
    // for the warning.
    o.*(option->field) = v;
    o.onCommandLine.push_back(a);
  }
  // --nut-user alone asks for the NUT user's password.
  const bool nutAsked =
      std::find(o.asked.begin(), o.asked.end(), kNutPasswordOption) != o.asked.end();
  if (o.nutUser && !o.nutPassword && !nutAsked) o.asked.push_back(std::string(kNutPasswordOption));
  if (!o.nutUser && (o.nutPassword || nutAsked)) {
    error = "--nut-password goes with --nut-user NAME";
    return std::nullopt;
  }
  // Passwords are asked in a fixed order: that of the options table, then the NUT password.
  std::vector<std::string> ordered;
  // Rebuilds `asked` in table order. For example, "--remote-code --service" asks for --service
  // first.
  for (const PasswordOption& option : kOptions)
    if (std::find(o.asked.begin(), o.asked.end(), option.option) != o.asked.end())
      ordered.emplace_back(option.option);
  // Queues the NUT password whenever a user has no password yet, so RunPassword can always
  // dereference nutPassword once nutUser is set.
  if (o.nutUser && !o.nutPassword) ordered.emplace_back(kNutPasswordOption);
  o.asked = ordered;
  if (o.nutPassword && !StoredFormOf(*o.nutPassword)) {
    error = "--nut-password must be a non-empty text of characters the settings file can hold";
    return std::nullopt;
  }
  if (o.nutUser && o.nutUser->find_first_of(" \t=[]\"") != std::string::npos) {
    error = "--nut-user must be a name without spaces, '=', brackets or quotes";
    return std::nullopt;
  }
  // Fails when nothing would be stored or asked; --stdin or --ini alone count for nothing.
  bool any = o.nutUser.has_value() || !o.asked.empty();
  for (const PasswordOption& option : kOptions) any = any || (o.*(option.field)).has_value();
  if (!any) {
    error =
        "password needs --service, --default-user, --rated-code, --calibration-code, "
        "--remote-code or --nut-user NAME";
    return std::nullopt;
  }
  return o;
}

int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::ostream& out, std::ostream& err) {
  return RunPassword(options, executablePath, std::cin, TerminalSecretReader(), out, err);
}

int RunPassword(const PasswordOptions& given, const std::string& executablePath, std::istream& in,
                const SecretReader& terminal, std::ostream& out, std::ostream& err) {
  // Warnings come before any prompt, once for each command-line secret.
  for (const std::string& option : given.onCommandLine)
    err << "upsvixa-cli: warning: the secret of " << option
        << " on the command line shows in the process list; leave the value out to be asked "
           "for it, or give --stdin\n";
  // A copy, because the asked values are filled in while `given` stays const.
  PasswordOptions options = given;
  for (const std::string& option : options.asked) {
    std::string secret;
    if (options.fromStdin) {
      // Reads one line per asked option, in the `asked` order. A trailing carriage return from
      // CRLF input is dropped.
      if (!std::getline(in, secret)) {
        err << "upsvixa-cli: standard input ended before the password for " << option << '\n';
        return kExitUsage;
      }
      if (!secret.empty() && secret.back() == '\r') secret.pop_back();
    } else {
      auto first = terminal("New password for " + option + ": ");
      if (!first) {
        err << "upsvixa-cli: no terminal to ask for the password for " << option
            << "; give --stdin to read it from standard input\n";
        return kExitUsage;
      }
      auto again = terminal("Again: ");
      // A missing second entry counts as a mismatch, and both entries are wiped before returning.
      const bool same = again && *again == *first;
      if (again) Wipe(*again);
      if (!same) {
        Wipe(*first);
        err << "upsvixa-cli: the two entries for " << option << " differ; nothing stored\n";
        return kExitUsage;
      }
      secret = std::move(*first);
    }
    // Asked values are checked here; values from the command line were already checked while
    // parsing.
    if (!Storable(secret)) {
      err << "upsvixa-cli: " << NotStorable(option) << '\n';
      return kExitUsage;
    }
    if (option == kNutPasswordOption) {
      options.nutPassword = std::move(secret);
    } else {
      // Non-null: apart from --nut-password, `asked` holds only table options.
      options.*(FindOption(option)->field) = std::move(secret);
    }
  }
  const std::string path =
      options.iniPath.empty() ? SettingsFilePathBeside(executablePath) : options.iniPath;
  AppSettings settings(path, kStartCustomerIndex);
  // Stores in table order and stops at the first failing setter. Setters already called are not
  // undone, and the NUT user comes last.
  for (const PasswordOption& option : kOptions) {
    const std::optional<std::string>& value = options.*(option.field);
    if (!value) continue;
    if (!option.store(settings, *value)) {
      err << "upsvixa-cli: cannot write " << path << '\n';
      return kExitFailed;
    }
    out << "[Passwords] " << option.key << " stored in " << path << '\n';
  }
  if (options.nutUser) {
    if (!StoreNutUser(settings, *options.nutUser, *options.nutPassword)) {
      err << "upsvixa-cli: cannot write " << path << '\n';
      return kExitFailed;
    }
    out << "[" << kNutUsersSection << "] " << *options.nutUser << " stored in " << path << '\n';
  }
  return kExitOk;
}

}  // namespace vixa::cli
