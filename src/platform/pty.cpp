#include "platform/pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/baud_linux.h"

namespace vixa::platform {

namespace {

[[noreturn]] void Fail(Pty& pty, const char* what) {
  std::string text = std::string("pseudo-terminal: ") + what + ": " + std::strerror(errno);
  ClosePty(pty);
  throw std::runtime_error(text);
}

}  // namespace

Pty OpenPty() {
  Pty pty;
  pty.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty.master < 0) Fail(pty, "open");
  if (::grantpt(pty.master) != 0) Fail(pty, "grant");
  if (::unlockpt(pty.master) != 0) Fail(pty, "unlock");
  char name[128];
  if (::ptsname_r(pty.master, name, sizeof name) != 0) Fail(pty, "slave name");
  pty.slavePath = name;

  int flags = ::fcntl(pty.master, F_GETFL);
  if (flags < 0 || ::fcntl(pty.master, F_SETFL, flags | O_NONBLOCK) != 0) {
    Fail(pty, "non-blocking");
  }
  // Terminal settings made through the master apply to the slave's line: raw from the start, so
  // nothing is echoed or translated before the slave's user sets its own mode.
  termios tio{};
  if (::tcgetattr(pty.master, &tio) != 0) Fail(pty, "get settings");
  ::cfmakeraw(&tio);
  if (::tcsetattr(pty.master, TCSANOW, &tio) != 0) Fail(pty, "set settings");

  pty.slaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (pty.slaveKeep < 0) Fail(pty, "open slave");
  return pty;
}

void ClosePty(Pty& pty) {
  if (pty.slaveKeep >= 0) ::close(pty.slaveKeep);
  if (pty.master >= 0) ::close(pty.master);
  pty.slaveKeep = -1;
  pty.master = -1;
}

int PtyBaud(const Pty& pty) {
  // Rate queries on the master are answered with the slave's settings, so the master alone
  // tells what the slave's user has set; the kept slave descriptor is the fallback.
  for (int fd : {pty.master, pty.slaveKeep}) {
    if (fd < 0) continue;
    int baud = GetExactBaud(fd);
    if (baud > 0) return baud;
  }
  return 0;
}

}  // namespace vixa::platform
