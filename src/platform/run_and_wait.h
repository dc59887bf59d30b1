// Starts a program and watches it without blocking: the program and its arguments are an
// argument vector handed to the system as they are (no shell, nothing in them is interpreted),
// its standard input is /dev/null and it inherits no descriptor beyond the standard three.
// The caller polls; a program that outlives its time limit is left running and no longer
// watched (it is reaped quietly when it ends).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vixa::platform {

class RunAndWait {
 public:
  enum class State {
    Idle,        // nothing started yet
    NotStarted,  // the program could not be started (see Error())
    Running,
    Exited,      // ended by itself; ExitCode() holds its code (128 + signal when killed)
    TimedOut,    // still running when the time limit passed; left alone
  };

  RunAndWait() = default;
  ~RunAndWait();
  RunAndWait(const RunAndWait&) = delete;
  RunAndWait& operator=(const RunAndWait&) = delete;

  // Starts `argv` (argv[0] is the program's path; searched in PATH only when it holds no '/').
  // `limitMs` < 0: no time limit. `nowMs` is the caller's clock, the same as for Poll.
  State Start(const std::vector<std::string>& argv, std::int64_t limitMs, std::int64_t nowMs);
  // Looks whether the program has ended, or its time is up, without waiting.
  State Poll(std::int64_t nowMs);

  State Current() const { return state_; }
  // The program's exit code; 0 when it could not be started or did not end in time.
  int ExitCode() const { return exitCode_; }
  const std::string& Error() const { return error_; }
  pid_t Pid() const { return pid_; }

 private:
  void LeaveRunning();

  State state_ = State::Idle;
  pid_t pid_ = -1;
  int exitCode_ = 0;
  std::int64_t deadlineMs_ = -1;
  std::string error_;
};

// Reaps programs that were left running and have ended since; Poll calls it too.
void ReapLeftPrograms();

}  // namespace vixa::platform
