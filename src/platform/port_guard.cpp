#include "platform/port_guard.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>

namespace vixa::platform {

namespace {

constexpr int kSlots = 16;
std::atomic<int> g_fds[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                  -1, -1, -1, -1, -1, -1, -1, -1};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = static_cast<int>(sizeof kSignals / sizeof kSignals[0]);
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_installed{false};

// Note path of each slot, written before its descriptor is published.
constexpr std::size_t kNoteMax = 128;
char g_notes[kSlots][kNoteMax];

}  // namespace

void ReleaseGuardedPorts() {
  for (int i = 0; i < kSlots; ++i) {
    const int fd = g_fds[i].exchange(-1);
    if (fd < 0) continue;
    ::ioctl(fd, TIOCNXCL);
    if (g_notes[i][0] != '\0') ::unlink(g_notes[i]);
    ::close(fd);
  }
}

namespace {

void OnSignal(int sig) {
  const int saved = errno;
  ReleaseGuardedPorts();
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != sig) continue;
    ::sigaction(sig, &g_previous[i], nullptr);
    break;
  }
  // Delivered again once this handler returns, now to the handling the program had before.
  ::raise(sig);
  errno = saved;
}

}  // namespace

void GuardPortFd(int fd, const std::string& notePath) {
  if (fd < 0) return;
  static std::atomic<bool> claiming[kSlots] = {};
  for (int i = 0; i < kSlots; ++i) {
    // A slot is claimed first, so its note is complete before the descriptor shows.
    if (g_fds[i].load() != -1 || claiming[i].exchange(true)) continue;
    if (g_fds[i].load() != -1) {
      claiming[i] = false;
      continue;
    }
    const bool fits = notePath.size() < kNoteMax;
    for (std::size_t k = 0; k < kNoteMax; ++k) {
      g_notes[i][k] = fits && k < notePath.size() ? notePath[k] : '\0';
    }
    g_fds[i].store(fd);
    claiming[i] = false;
    return;
  }
}

void UnguardPortFd(int fd) {
  if (fd < 0) return;
  for (auto& slot : g_fds) {
    int expected = fd;
    if (slot.compare_exchange_strong(expected, -1)) return;
  }
}

void InstallPortSignalGuard() {
  if (g_installed.exchange(true)) return;
  for (int i = 0; i < kSignalCount; ++i) {
    const int sig = kSignals[i];
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0) continue;
    const bool termination = sig == SIGINT || sig == SIGTERM || sig == SIGHUP;
    // A program started with the signal ignored (nohup, a background job) keeps it ignored.
    if (termination && current.sa_handler == SIG_IGN && !(current.sa_flags & SA_SIGINFO)) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    if (::sigaction(sig, &action, &g_previous[i]) != 0) g_previous[i] = current;
  }
}

}  // namespace vixa::platform
