#include "cli/password_command.h"

#include "cli/monitor.h"
#include "texts/branding.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"

namespace vixa::cli {

std::optional<PasswordOptions> ParsePasswordOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  PasswordOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a != "--service" && a != "--default-user" && a != "--ini") {
      error = "unknown option: " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--ini") {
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
    (a == "--service" ? o.service : o.defaultUser) = v;
  }
  if (!o.service && !o.defaultUser) {
    error = "password needs --service TEXT or --default-user TEXT";
    return std::nullopt;
  }
  return o;
}

int RunPassword(const PasswordOptions& options, const std::string& executablePath,
                std::ostream& out, std::ostream& err) {
  const std::string path =
      options.iniPath.empty() ? SettingsFilePathBeside(executablePath) : options.iniPath;
  AppSettings settings(path, kStartCustomerIndex);
  if (options.service) {
    if (!settings.SetUniversalServicePassword(*options.service)) {
      err << "upsvixa-cli: cannot write " << path << '\n';
      return kExitFailed;
    }
    out << "[Passwords] ServicePassword stored in " << path << '\n';
  }
  if (options.defaultUser) {
    if (!settings.SetDefaultUserPassword(*options.defaultUser)) {
      err << "upsvixa-cli: cannot write " << path << '\n';
      return kExitFailed;
    }
    out << "[Passwords] DefaultUserPassword stored in " << path << '\n';
  }
  return kExitOk;
}

}  // namespace vixa::cli
