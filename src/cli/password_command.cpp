#include "cli/password_command.h"

#include <string_view>

#include "cli/monitor.h"
#include "cli/nut_server.h"
#include "texts/branding.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa::cli {

namespace {

// One stored password per option: its option, its field in the options, its settings key and
// the setter that stores it.
struct PasswordOption {
  std::string_view option;
  std::optional<std::string> PasswordOptions::*field;
  std::string_view key;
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

const PasswordOption* FindOption(std::string_view option) {
  for (const PasswordOption& o : kOptions)
    if (o.option == option) return &o;
  return nullptr;
}

}  // namespace

std::optional<PasswordOptions> ParsePasswordOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  PasswordOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--nut-user" || a == "--nut-password") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "missing value for " + a;
        return std::nullopt;
      }
      (a == "--nut-user" ? o.nutUser : o.nutPassword) = args[++i];
      continue;
    }
    const PasswordOption* option = FindOption(a);
    if (option == nullptr && a != "--ini") {
      error = "unknown option: " + a;
      return std::nullopt;
    }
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
      error = a + " must be a non-empty text of characters the settings file can hold";
      return std::nullopt;
    }
    o.*(option->field) = v;
  }
  if (o.nutUser.has_value() != o.nutPassword.has_value()) {
    error = "--nut-user NAME and --nut-password TEXT go together";
    return std::nullopt;
  }
  if (o.nutPassword && !StoredFormOf(*o.nutPassword)) {
    error = "--nut-password must be a non-empty text of characters the settings file can hold";
    return std::nullopt;
  }
  if (o.nutUser && o.nutUser->find_first_of(" \t=[]\"") != std::string::npos) {
    error = "--nut-user must be a name without spaces, '=', brackets or quotes";
    return std::nullopt;
  }
  bool any = o.nutUser.has_value();
  for (const PasswordOption& option : kOptions) any = any || (o.*(option.field)).has_value();
  if (!any) {
    error =
        "password needs --service TEXT, --default-user TEXT, --rated-code TEXT, "
        "--calibration-code TEXT, --remote-code TEXT or --nut-user NAME --nut-password TEXT";
    return std::nullopt;
  }
  return o;
}

int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::ostream& out, std::ostream& err) {
  const std::string path =
      options.iniPath.empty() ? SettingsFilePathBeside(executablePath) : options.iniPath;
  AppSettings settings(path, kStartCustomerIndex);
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
