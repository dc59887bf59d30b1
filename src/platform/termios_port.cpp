#include "platform/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/baud_linux.h"
#include "platform/port_guard.h"

namespace vixa::platform {

namespace {

struct ClassicRate {
  int baud;
  speed_t code;
};

constexpr ClassicRate kClassicRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

const ClassicRate* FindClassic(int baud) {
  for (const auto& r : kClassicRates) {
    if (r.baud == baud) return &r;
  }
  return nullptr;
}

// Puts a classic rate code into `tio` for both directions. The separate input-rate field is
// cleared ("same as output"): left over from an exact rate it would keep the old input rate.
void PutClassicRate(termios& tio, speed_t code) {
  ::cfsetspeed(&tio, code);
  tio.c_cflag &= ~CIBAUD;
}

std::string ErrorText(const char* what, int err) {
  return std::string(what) + ": " + std::strerror(err);
}

// The holder's note: while a port of this program has a terminal in exclusive use, a small file
// named after the device holds its process id. The flag itself cannot say who set it; the note
// tells a flag left behind by a holder that is gone from one that another program still keeps.
// Only a privileged process can open a terminal that is still flagged, so only such a process can
// ever take one over: the notes live in /run, which only it can write, never in a directory where
// any user could plant one.
std::string HolderNotePath(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return "/run/upsvixa-port-" + std::to_string(major(st.st_rdev)) + "-" +
         std::to_string(minor(st.st_rdev)) + ".pid";
}

void WriteHolderNote(const std::string& path) {
  if (path.empty()) return;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;  // without a note a flag left behind is simply never taken over
  const std::string pid = std::to_string(::getpid()) + "\n";
  [[maybe_unused]] const ssize_t n = ::write(fd, pid.data(), pid.size());
  ::close(fd);
}

// True when the terminal's exclusive flag was set by a port of this program whose process no
// longer exists. Nobody holds the advisory lock at this point (the caller has it), so the flag
// is not in use by a live port of ours; without a note it may be another program's.
bool ExclusiveLeftByDeadHolder(const std::string& notePath) {
  if (notePath.empty()) return false;
  const int fd = ::open(notePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char buf[32] = {};
  const ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return false;
  long pid = 0;
  for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) {
    pid = pid * 10 + (buf[i] - '0');
    if (pid > 1L << 30) return false;
  }
  if (pid <= 0 || pid == ::getpid()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

bool IsClassicBaud(int baud) { return FindClassic(baud) != nullptr; }

TermiosPort::~TermiosPort() { Close(); }

bool TermiosPort::Open(const std::string& name, int baud) {
  Close();
  if (name.empty() || baud <= 0) return false;
  int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;  // missing, no permission, or held exclusively by someone else
  auto fail = [fd]() {
    UnguardPortFd(fd);
    ::close(fd);
    return false;
  };
  termios tio{};
  if (!::isatty(fd) || ::tcgetattr(fd, &tio) != 0) return fail();
  // In use elsewhere: another holder of the advisory lock, or a terminal already switched to
  // exclusive use (a privileged process may open it even then, so ask explicitly). The lock is
  // taken before exclusivity is set so that a failed attempt never clears someone else's flag.
  // A flag that a port of this program left behind when its process died (killed outright) is
  // not a holder: it is taken over.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail();
  const std::string note = HolderNotePath(fd);
  int exclusive = 0;
  if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0 &&
      !ExclusiveLeftByDeadHolder(note)) {
    return fail();
  }
  // Guarded before the flag is set, so a signal from here on never leaves it behind.
  GuardPortFd(fd, note);
  if (::ioctl(fd, TIOCEXCL) != 0) return fail();
  auto failExclusive = [fd, &fail]() {
    ::ioctl(fd, TIOCNXCL);
    return fail();
  };

  ::cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  // A classic rate goes in with the rest; otherwise the line starts at 9600 and is switched to
  // the exact rate right after.
  const ClassicRate* classic = FindClassic(baud);
  PutClassicRate(tio, classic ? classic->code : B9600);
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) return failExclusive();
  if (!classic && SetExactBaud(fd, baud) != 0) return failExclusive();

  // Modem control lines: a pseudo-terminal has none and says so with ENOTTY or EINVAL.
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (::ioctl(fd, TIOCMBIS, &lines) != 0 && errno != ENOTTY && errno != EINVAL) {
    return failExclusive();
  }
  WriteHolderNote(note);
  fd_ = fd;
  note_ = note;
  baud_ = baud;
  rx_.clear();
  return true;
}

void TermiosPort::Close() {
  if (fd_ < 0) return;
  // Clear exclusive use: the flag belongs to the terminal and would outlive this descriptor if
  // something else keeps the terminal open. The lock goes with the descriptor.
  UnguardPortFd(fd_);
  ::ioctl(fd_, TIOCNXCL);
  if (!note_.empty()) ::unlink(note_.c_str());
  ::close(fd_);
  fd_ = -1;
  note_.clear();
  rx_.clear();
}

void TermiosPort::SetBaud(int baud) {
  if (baud <= 0) throw PortError("invalid baud rate " + std::to_string(baud));
  if (fd_ >= 0) ApplyBaud(baud);
  baud_ = baud;
}

void TermiosPort::ApplyBaud(int baud) {
  if (const ClassicRate* classic = FindClassic(baud)) {
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) throw PortError(ErrorText("read port settings", errno));
    PutClassicRate(tio, classic->code);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) throw PortError(ErrorText("set baud rate", errno));
  } else if (int err = SetExactBaud(fd_, baud); err != 0) {
    throw PortError(ErrorText("set baud rate", err));
  }
}

void TermiosPort::SetWriteTimeout(int perByteMs, int constantMs) {
  writePerByteMs_ = std::max(0, perByteMs);
  writeConstantMs_ = std::max(0, constantMs);
}

void TermiosPort::RequireOpen(const char* operation) const {
  if (fd_ < 0) throw PortError(std::string(operation) + ": port not open");
}

void TermiosPort::Write(const Bytes& data) {
  RequireOpen("write");
  using Clock = std::chrono::steady_clock;
  const auto budget = std::chrono::milliseconds(static_cast<long long>(writePerByteMs_) *
                                                    static_cast<long long>(data.size()) +
                                                writeConstantMs_);
  const auto deadline = Clock::now() + budget;
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) throw PortError(ErrorText("write", errno));
    // Output queue full: wait until it drains or the time-out runs out.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw PortError("write time-out");
    pollfd p{fd_, POLLOUT, 0};
    int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000000)));
    if (r < 0 && errno != EINTR) throw PortError(ErrorText("write", errno));
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
      throw PortError("write: device hung up");
    }
  }
}

PortEvents TermiosPort::Pump() {
  PortEvents ev;
  if (fd_ < 0) return ev;
  std::uint8_t chunk[4096];
  // Bounded so that a peer that never stops sending cannot hold the caller here; whatever is
  // left keeps the descriptor readable and is taken at the next call.
  while (ev.received < kRxBufferLimit) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      rx_.insert(rx_.end(), chunk, chunk + n);
      ev.received += static_cast<std::size_t>(n);
      if (std::find(chunk, chunk + n, std::uint8_t{0x0A}) != chunk + n) ev.lfSeen = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      ev.failed = true;  // EIO, ENXIO, ...: the device is gone or broken
    }
    break;
  }
  if (rx_.size() > kRxBufferLimit) {
    rx_.erase(rx_.begin(), rx_.end() - static_cast<std::ptrdiff_t>(kRxBufferLimit));
  }
  if (!ev.failed) {
    // A hung-up terminal reads as "nothing there" without an error; only poll tells.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) ev.failed = true;
  }
  return ev;
}

Bytes TermiosPort::Read(std::size_t max) {
  RequireOpen("read");
  // What arrived before a hang-up is still handed out; only then does the failure show.
  if (Pump().failed && rx_.empty()) throw PortError("read: device error or hang-up");
  std::size_t n = std::min(max, rx_.size());
  Bytes out(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

void TermiosPort::Purge() {
  RequireOpen("purge");
  rx_.clear();
  if (::tcflush(fd_, TCIOFLUSH) != 0) throw PortError(ErrorText("purge", errno));
}

}  // namespace vixa::platform
