// Arbitrary-rate terminal settings (termios2 with BOTHER). Deliberately free of <termios.h>:
// the kernel's terminal definitions used here would clash with it.
#include "platform/baud_linux.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>

namespace vixa::platform {

int SetExactBaud(int fd, int baud) {
  if (baud <= 0) return EINVAL;
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return errno;
  // Output rate field and input rate field both say "rate given in c_ospeed / c_ispeed".
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ospeed = static_cast<speed_t>(baud);
  tio.c_ispeed = static_cast<speed_t>(baud);
  if (ioctl(fd, TCSETS2, &tio) != 0) return errno;
  return 0;
}

// The kernel fills c_ospeed and c_ispeed for classic rate codes as well, so these fields answer
// for both kinds of rate.
int GetExactBaud(int fd) {
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return -1;
  return static_cast<int>(tio.c_ospeed);
}

int GetExactInputBaud(int fd) {
  struct termios2 tio {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return -1;
  return static_cast<int>(tio.c_ispeed);
}

}  // namespace vixa::platform
