/*
 * Turns an exception that escapes a command into one "internal error" line and exit code
 * kExitFailed. RunGuarded catches what the command throws; the terminate handler covers failures
 * outside it and releases the guarded ports before exiting.
 */
#include "cli/guarded_run.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "cli/monitor.h"
#include "platform/port_guard.h"

namespace vixa::cli {

namespace {

constexpr const char* kPrefix = "upsvixa-cli: internal error: ";

// What escaped, as text.
std::string EscapedText(const std::exception_ptr& escaped) {
  try {
    if (escaped) std::rethrow_exception(escaped);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

[[noreturn]] void OnTerminate() {
  const std::string line = kPrefix + EscapedText(std::current_exception()) + "\n";
  // Writes straight to descriptor 2, and the result of the write is ignored.
  [[maybe_unused]] const ssize_t n = ::write(2, line.data(), line.size());
  platform::ReleaseGuardedPorts();
  // _Exit runs no destructors or exit handlers, so the guarded ports are released explicitly just
  // before it.
  std::_Exit(kExitFailed);
}

}  // namespace

int RunGuarded(const std::function<int()>& command, std::ostream& err) {
  try {
    return command();
  } catch (...) {
    err << kPrefix << EscapedText(std::current_exception()) << '\n';
    err.flush();
    return kExitFailed;
  }
}

void InstallTerminateHandler() { std::set_terminate(OnTerminate); }

}  // namespace vixa::cli
