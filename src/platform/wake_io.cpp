/*
 * Implements the wake event on a Linux eventfd, plus poll-based waits and single non-blocking
 * transfers. The eventfd counter is the event: non-zero means set, so Set adds to it, Reset drains
 * it and IsSet polls it without waiting. WaitFd polls the event and the target descriptor
 * together, so another thread can end a wait with Set.
 */
#include "platform/wake_io.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vixa::platform {

WakeEvent::WakeEvent() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw std::runtime_error("cannot create an event");
}

WakeEvent::~WakeEvent() {
  if (fd_ >= 0) ::close(fd_);
}

void WakeEvent::Set() {
  const std::uint64_t one = 1;
  // The counter only grows while set; a full counter (never reached) still reads as set.
  [[maybe_unused]] const auto n = ::write(fd_, &one, sizeof one);
}

void WakeEvent::Reset() {
  std::uint64_t value = 0;
  // An eventfd read returns the whole counter and zeroes it; the loop ends when the non-blocking
  // read finds nothing left.
  while (::read(fd_, &value, sizeof value) > 0) {
  }
}

bool WakeEvent::IsSet() const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0;
}

WaitEnd WaitFd(int fd, bool forWrite, const WakeEvent& wake, int timeoutMs) {
  // The event is first in the array, so it is checked before the descriptor. POLLERR and POLLHUP
  // on fd are reported even though only POLLIN or POLLOUT is requested, and they end up as Ready.
  pollfd p[2] = {{wake.Handle(), POLLIN, 0},
                 {fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0}};
  for (;;) {
    const int n = ::poll(p, 2, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return WaitEnd::Failed;
    if (n == 0) return WaitEnd::TimedOut;
    if (p[0].revents != 0) return WaitEnd::Woken;
    return WaitEnd::Ready;
  }
}

long ReadSome(int fd, std::uint8_t* buffer, std::size_t max) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, max);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) {
      errno = EIO;
      return -1;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

long WriteSome(int fd, const std::uint8_t* data, std::size_t length) {
  for (;;) {
    const ssize_t n = ::write(fd, data, length);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

void DiscardInput(int fd) { ::tcflush(fd, TCIFLUSH); }
void DiscardOutput(int fd) { ::tcflush(fd, TCOFLUSH); }

}  // namespace vixa::platform
