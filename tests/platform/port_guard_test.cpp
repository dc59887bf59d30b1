// A program ended by a signal while it holds the port: the exclusive flag must not outlive it,
// and a flag it could not clear (killed outright) must not lock the port out for good. A port
// still held by a live process stays refused.
//
// Each case forks a holder that opens the pseudo-terminal's slave side through TermiosPort and
// reports readiness on a pipe. The test keeps the slave open itself (slaveKeep), as the
// simulated UPS does, so the flag would stay on the terminal after the holder is gone; it reads
// the flag with TIOCGEXCL, which tells the state even to a privileged user whose opens bypass it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/port_guard.h"
#include "platform/pty.h"
#include "platform/termios_port.h"
#include "serial_test_support.h"

namespace vixa::platform {
namespace {

using testing::PtyTest;
using testing::WaitReadable;

enum class HolderKind {
  GuardedPort,    // TermiosPort with the signal guard, as the front ends run it
  UnguardedPort,  // TermiosPort without the guard
  ForeignFlag,    // another program: exclusive flag only, no lock, no note
};

struct Holder {
  pid_t pid = -1;
  int go = -1;  // write end: a holder that crashes itself does so once told to
};

// Forks a holder of `path`; returns once it holds the port (or failed to).
Holder StartHolder(const std::string& path, HolderKind kind, bool crashItself = false) {
  int ready[2];
  int go[2];
  if (::pipe(ready) != 0) return {};
  if (::pipe(go) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    ::close(go[1]);
    rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    char ok = 0;
    TermiosPort* port = nullptr;
    if (kind == HolderKind::ForeignFlag) {
      const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      ok = fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 1 : 0;
    } else {
      if (kind == HolderKind::GuardedPort) {
        InstallPortSignalGuard();
      } else {
        // The guard may already be in this process (inherited from the test): undo it.
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
      }
      port = new TermiosPort;
      ok = port->Open(path, 9600) ? 1 : 0;
    }
    [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
    if (crashItself) {
      char goByte = 0;
      [[maybe_unused]] ssize_t m = ::read(go[0], &goByte, 1);
      std::abort();
    }
    for (;;) ::pause();
  }
  ::close(ready[1]);
  ::close(go[0]);
  char ok = 0;
  const bool told = WaitReadable(ready[0], testing::kWaitMs) && ::read(ready[0], &ok, 1) == 1;
  ::close(ready[0]);
  EXPECT_TRUE(told && ok == 1) << "the holder could not take the port";
  return {pid, go[1]};
}

// Sends `sig` (unless the holder ends itself) and returns the wait status.
int EndHolder(const Holder& h, int sig) {
  if (sig != 0) {
    ::kill(h.pid, sig);
  } else {
    const char goByte = 1;
    [[maybe_unused]] ssize_t n = ::write(h.go, &goByte, 1);
  }
  ::close(h.go);
  int status = 0;
  ::waitpid(h.pid, &status, 0);
  return status;
}

int ExclusiveFlag(int fd) {
  int exclusive = -1;
  EXPECT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
  return exclusive;
}

struct EndCase {
  const char* name;
  HolderKind kind;
  int sig;          // sent by the test; 0: the holder aborts by itself
  int endsWith;     // the signal the holder must die of
  bool flagLeft;    // exclusive flag still set afterwards
  bool reopenable;  // a new Open succeeds afterwards (for a privileged user where that differs)
};

class PortGuardTest : public PtyTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PortGuardTest, HolderEndedBySignal) {
  const EndCase& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps SIGSEGV for its own report and ends the process with exit status 1.
  if (c.sig == SIGSEGV) GTEST_SKIP() << "AddressSanitizer owns SIGSEGV in this build";
#endif
  const bool privileged = ::geteuid() == 0;
  const Holder h = StartHolder(pty_.slavePath, c.kind, c.sig == 0);
  ASSERT_GT(h.pid, 0);
  ASSERT_EQ(ExclusiveFlag(pty_.slaveKeep), 1) << "the holder has the port in exclusive use";

  const int status = EndHolder(h, c.sig);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.endsWith) << "the signal takes its normal course";
  EXPECT_EQ(ExclusiveFlag(pty_.slaveKeep), c.flagLeft ? 1 : 0);

  TermiosPort port;
  // Without privilege a set flag refuses every open, left behind or not.
  const bool expectOpen = c.flagLeft && !privileged ? false : c.reopenable;
  EXPECT_EQ(port.Open(pty_.slavePath, 9600), expectOpen);
  if (port.IsOpen()) {
    EXPECT_EQ(ExclusiveFlag(pty_.slaveKeep), 1);
    port.Close();
    EXPECT_EQ(ExclusiveFlag(pty_.slaveKeep), 0);
  } else {
    ::ioctl(pty_.slaveKeep, TIOCNXCL);  // leave a clean terminal for the next case
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PortGuardTest,
    ::testing::Values(
        EndCase{"Terminate", HolderKind::GuardedPort, SIGTERM, SIGTERM, false, true},
        EndCase{"Interrupt", HolderKind::GuardedPort, SIGINT, SIGINT, false, true},
        EndCase{"HangUp", HolderKind::GuardedPort, SIGHUP, SIGHUP, false, true},
        EndCase{"SegmentationFault", HolderKind::GuardedPort, SIGSEGV, SIGSEGV, false, true},
        EndCase{"Abort", HolderKind::GuardedPort, 0, SIGABRT, false, true},
        // Without the guard the flag outlives its holder: the cases above show the guard at work.
        EndCase{"TerminateUnguarded", HolderKind::UnguardedPort, SIGTERM, SIGTERM, true, true},
        // No handler runs on SIGKILL: the flag stays, but its holder's note shows it is gone.
        EndCase{"Killed", HolderKind::GuardedPort, SIGKILL, SIGKILL, true, true},
        // A flag some other program left cannot be told from one it still uses: refused.
        EndCase{"ForeignFlagLeftBehind", HolderKind::ForeignFlag, SIGKILL, SIGKILL, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class LiveHolderTest : public PtyTest {};

// A live holder keeps the port; once it is terminated the port is free again.
TEST_F(LiveHolderTest, KeepsThePortUntilItIsTerminated) {
  InstallPortSignalGuard();  // this process's own handlers must not disturb a refused open
  const Holder h = StartHolder(pty_.slavePath, HolderKind::GuardedPort);
  ASSERT_GT(h.pid, 0);
  TermiosPort port;
  EXPECT_FALSE(port.Open(pty_.slavePath, 9600));
  EXPECT_EQ(ExclusiveFlag(pty_.slaveKeep), 1) << "a refused open leaves the holder's flag";
  const int status = EndHolder(h, SIGTERM);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(port.Open(pty_.slavePath, 9600));
}

}  // namespace
}  // namespace vixa::platform
