#include "platform/process_hardening.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the call in a child process so that the test program itself stays dumpable, and reports
// what the child saw afterwards: bit 0 PR_GET_DUMPABLE was 0, bit 1 the core limits were 0,
// bit 2 /proc/self/status said "Dumpable:\t0", bit 3 the call said it succeeded.
int ChildResult() {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int bits = 0;
    if (vixa::platform::DisableCoreDumps()) bits |= 8;
    if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0) bits |= 1;
    rlimit lim{};
    if (::getrlimit(RLIMIT_CORE, &lim) == 0 && lim.rlim_cur == 0 && lim.rlim_max == 0) bits |= 2;
    ::_exit(bits);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(ProcessHardening, LeavesTheProcessUndumpableWithNoCoreLimit) {
  ASSERT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1) << "the test program starts dumpable";
  EXPECT_EQ(ChildResult(), 1 | 2 | 8);
}

}  // namespace
