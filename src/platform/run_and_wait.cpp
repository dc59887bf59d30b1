/*
 * Spawns a program directly from an argument vector and tracks it through non-blocking waitpid
 * calls. Start sets stdin to /dev/null, closes every descriptor from 3 up, and gives the child its
 * own process group, an empty signal mask and default signal actions. Poll reaps the left-over
 * programs first, then checks this object's child, then its deadline. A child that times out, or
 * whose object is destroyed or restarted while it runs, goes into a process-wide static list.
 * ReapLeftPrograms drains that list as those children end.
 */
#include "platform/run_and_wait.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace vixa::platform {

namespace {

// Programs whose time limit passed: still ours to reap, so they do not linger as zombies.
std::vector<pid_t>& LeftPrograms() {
  static std::vector<pid_t> left;
  return left;
}

int CodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // For example, a child killed by SIGTERM (15) reports 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

}  // namespace

void ReapLeftPrograms() {
  auto& left = LeftPrograms();
  for (auto it = left.begin(); it != left.end();) {
    int status = 0;
    const pid_t r = ::waitpid(*it, &status, WNOHANG);
    // ECHILD means the process can no longer be waited for by us, so it is dropped just like a
    // reaped one.
    if (r == *it || (r < 0 && errno == ECHILD)) {
      it = left.erase(it);
    } else {
      ++it;
    }
  }
}

RunAndWait::~RunAndWait() {
  if (state_ == State::Running) LeaveRunning();
}

void RunAndWait::LeaveRunning() {
  if (pid_ > 0) LeftPrograms().push_back(pid_);
}

RunAndWait::State RunAndWait::Start(const std::vector<std::string>& argv, std::int64_t limitMs,
                                    std::int64_t nowMs) {
  // A child still running from an earlier Start is handed to the left-over list before its pid is
  // overwritten.
  if (state_ == State::Running) LeaveRunning();
  pid_ = -1;
  exitCode_ = 0;
  error_.clear();
  // For example, a limit of 5000 at now 1000 gives a deadline of 6000; any negative limit stores
  // -1, meaning no deadline.
  deadlineMs_ = limitMs < 0 ? -1 : nowMs + limitMs;
  if (argv.empty() || argv[0].empty()) {
    error_ = "no program given";
    return state_ = State::NotStarted;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Only the standard descriptors go to the program (no port, no socket of ours).
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own process group: a Ctrl-C meant for us does not reach it, nor ours it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                      POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attr, 0);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);

  pid_t pid = -1;
  const bool search = argv[0].find('/') == std::string::npos;
  // posix_spawn reports failure through its return value, not errno, which is why rc goes to
  // strerror.
  const int rc = search ? ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ)
                        : ::posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error_ = std::strerror(rc);
    return state_ = State::NotStarted;
  }
  pid_ = pid;
  return state_ = State::Running;
}

RunAndWait::State RunAndWait::Poll(std::int64_t nowMs) {
  ReapLeftPrograms();
  if (state_ != State::Running) return state_;
  int status = 0;
  const pid_t r = ::waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    exitCode_ = CodeOf(status);
    return state_ = State::Exited;
  }
  // EINTR keeps the state Running and falls through to the deadline check.
  if (r < 0 && errno != EINTR) {
    // Someone else reaped it: it has ended, its code is unknown.
    return state_ = State::Exited;
  }
  // A timed-out child keeps exitCode_ at 0 and is no longer polled here.
  if (deadlineMs_ >= 0 && nowMs >= deadlineMs_) {
    LeaveRunning();
    return state_ = State::TimedOut;
  }
  return state_;
}

}  // namespace vixa::platform
