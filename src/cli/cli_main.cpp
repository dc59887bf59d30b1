// upsvixa-cli: the headless front end.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/calibrate_command.h"
#include "cli/cli_options.h"
#include "cli/control_command.h"
#include "cli/flash_command.h"
#include "cli/guarded_run.h"
#include "cli/logo_command.h"
#include "cli/history_command.h"
#include "cli/monitor.h"
#include "cli/serve_command.h"
#include "cli/settings_command.h"
#include "cli/snapshot_command.h"
#include "platform/ini_file.h"
#include "platform/input_file.h"
#include "platform/port_guard.h"
#include "platform/process_hardening.h"
#include "shell/app_settings.h"

namespace {

std::string ExecutablePath(const char* argv0) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : exe.string();
}

// VIXA.ini beside the program for the commands that use it. A name that is no regular file, or
// a file over the profile cap, is left alone and the defaults apply: said once on stderr, as the
// window says it once at start.
std::string SettingsFileOf(const std::string& exe) {
  const std::string path = vixa::SettingsFilePathBeside(exe);
  vixa::platform::IniFile file(path);
  if (file.NotRegularFile()) {
    std::cerr << "upsvixa-cli: " << path
              << " is not a regular file; the default settings are used and nothing is saved "
                 "to it\n";
  } else if (file.TooLarge()) {
    std::cerr << "upsvixa-cli: " << path << " is larger than "
              << vixa::platform::SizeText(vixa::platform::kIniFileMaxBytes)
              << "; the default settings are used and nothing is saved to it\n";
  }
  return path;
}

// Parses the command line and runs the command it names.
int Dispatch(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!args.empty() && args[0] == "command") {
    const auto c =
        vixa::cli::ParseCommandOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!c) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    if (c->list) return vixa::cli::ListCommands(*c, std::cout);
    vixa::platform::InstallPortSignalGuard();
    auto options = *c;
    options.monitor.settingsFile = SettingsFileOf(ExecutablePath(argv[0]));
    // A command that asks for confirmation asks on a terminal only.
    return vixa::cli::RunCommand(options, std::cout, std::cerr,
                                 ::isatty(0) != 0 ? &std::cin : nullptr);
  }
  if (!args.empty() && args[0] == "serve") {
    const auto o =
        vixa::cli::ParseServeOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!o) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    // Crashes still release the port; SIGTERM and SIGINT end the loop and close it normally.
    vixa::platform::InstallPortSignalGuard();
    auto options = *o;
    const std::string exe = ExecutablePath(argv[0]);
    options.monitor.settingsFile = SettingsFileOf(exe);
    return vixa::cli::RunServe(options, std::filesystem::path(exe).parent_path().string(),
                               std::cerr);
  }
  if (!args.empty() && args[0] == "logo") {
    auto l =
        vixa::cli::ParseLogoOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!l) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    vixa::platform::InstallPortSignalGuard();
    l->monitor.settingsFile = SettingsFileOf(ExecutablePath(argv[0]));
    return vixa::cli::RunLogo(*l, std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "flash") {
    auto f =
        vixa::cli::ParseFlashOptions(std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!f) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    vixa::platform::InstallPortSignalGuard();
    const std::string exe = ExecutablePath(argv[0]);
    f->settingsFile = SettingsFileOf(exe);
    // The kernel files lie beside the program unless a directory is given.
    if (f->kernelDir.empty()) f->kernelDir = std::filesystem::path(exe).parent_path().string();
    return vixa::cli::RunFlash(*f, std::cout, std::cerr, ::isatty(2) != 0);
  }
  if (!args.empty() && args[0] == "snapshot") {
    const auto o = vixa::cli::ParseSnapshotOptions(
        std::vector<std::string>(args.begin() + 1, args.end()), error);
    if (!o) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    if (o->action == vixa::cli::SnapshotOptions::Show)
      return vixa::cli::RunSnapshotShow(*o, std::cout, std::cerr);
    vixa::platform::InstallPortSignalGuard();
    if (o->action == vixa::cli::SnapshotOptions::Restore) {
      auto options = *o;
      // VIXA.ini beside the program: its passwords apply and the audit is kept beside it.
      options.monitor.settingsFile = SettingsFileOf(ExecutablePath(argv[0]));
      return vixa::cli::RunSnapshotRestore(options, std::cin, std::cout, std::cerr);
    }
    return vixa::cli::RunSnapshotSave(*o, std::cerr);
  }
  if (!args.empty() && (args[0] == "history" || args[0] == "scode")) {
    const auto kind =
        args[0] == "history" ? vixa::cli::RecordKind::History : vixa::cli::RecordKind::SCode;
    const auto h = vixa::cli::ParseHistoryOptions(
        std::vector<std::string>(args.begin() + 1, args.end()), error, kind);
    if (!h) {
      std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
      return vixa::cli::kExitUsage;
    }
    if (!h->analyse.empty())
      return vixa::cli::RunSCodeAnalyseInput(*h, std::cin, std::cout, std::cerr);
    vixa::platform::InstallPortSignalGuard();
    return vixa::cli::RunHistory(*h, std::cout, std::cerr);
  }
  const auto cmd = vixa::cli::ParseCommandLine(args, error);
  if (!cmd) {
    std::cerr << "upsvixa-cli: " << error << '\n' << vixa::cli::UsageText();
    return vixa::cli::kExitUsage;
  }
  switch (cmd->kind) {
    case vixa::cli::ParsedCommand::Ports:
      return vixa::cli::ListPorts(std::cout);
    case vixa::cli::ParsedCommand::Monitor:
      // Ctrl-C, a kill or a hang-up must not leave the port in exclusive use.
      vixa::platform::InstallPortSignalGuard();
      return vixa::cli::RunMonitor(cmd->monitor, std::cout, std::cerr);
    case vixa::cli::ParsedCommand::Settings: {
      vixa::platform::InstallPortSignalGuard();
      // VIXA.ini beside the program, as the desktop program keeps it; the audit goes there too.
      auto options = cmd->monitor;
      options.settingsFile = SettingsFileOf(ExecutablePath(argv[0]));
      return vixa::cli::RunSettings(options, std::cout, std::cerr);
    }
    case vixa::cli::ParsedCommand::Calibrate: {
      vixa::platform::InstallPortSignalGuard();
      auto options = cmd->monitor;
      options.settingsFile = SettingsFileOf(ExecutablePath(argv[0]));
      return vixa::cli::RunCalibrate(options, std::cout, std::cerr);
    }
    case vixa::cli::ParsedCommand::Password: {
      // VIXA.ini beside the program (the desktop program sits in the same folder).
      SettingsFileOf(ExecutablePath(argv[0]));
      return vixa::cli::RunPassword(cmd->password, ExecutablePath(argv[0]), std::cout,
                                    std::cerr);
    }
    case vixa::cli::ParsedCommand::Help:
    default:
      std::cout << vixa::cli::UsageText();
      return args.empty() ? vixa::cli::kExitUsage : vixa::cli::kExitOk;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Passwords and access codes given to a command must never end up in a core file.
  vixa::platform::DisableCoreDumps();
  vixa::cli::InstallTerminateHandler();
  return vixa::cli::RunGuarded([&] { return Dispatch(argc, argv); }, std::cerr);
}
