// The document-saving program run before a PC shutdown: asks the desktop's application windows
// to close as a logout would, and records what closed in CLOSEAPP.INI beside itself.
//
//   CLOSEAPP.EXE [--wait SECONDS] [--ini PATH]
//
// Exit code 0 when the record is written (also when nothing was open), 1 without a display or
// when the record cannot be written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "closeapp/close_windows.h"

int main(int argc, char** argv) {
  int waitSeconds = 30;
  std::string ini;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--wait" && i + 1 < argc) {
      waitSeconds = std::atoi(argv[++i]);
      if (waitSeconds < 0 || waitSeconds > 600) waitSeconds = 30;
    } else if (a == "--ini" && i + 1 < argc) {
      ini = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--wait SECONDS] [--ini PATH]\n", argv[0]);
      return 2;
    }
  }
  if (ini.empty()) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    ini = ((ec ? std::filesystem::path(".") : exe.parent_path()) / "CLOSEAPP.INI").string();
  }
  // The monitor's own windows stay: it is the one shutting the PC down.
  const auto result = vixa::closeapp::CloseApplications("", {"upsvixa"}, waitSeconds * 1000);
  if (!result.error.empty()) {
    // No desktop to close anything on (a service without a display): nothing to record.
    std::fprintf(stderr, "CLOSEAPP: %s\n", result.error.c_str());
    return 1;
  }
  for (const auto& a : result.leftOpen)
    std::fprintf(stderr, "CLOSEAPP: left open: %s (%s)\n", a.title.c_str(), a.wmClass.c_str());
  return vixa::closeapp::WriteCloseRecord(ini, result.closed) ? 0 : 1;
}
