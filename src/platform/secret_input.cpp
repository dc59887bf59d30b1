#include "platform/secret_input.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace vixa::platform {

namespace {

bool WriteAllTo(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int OpenControllingTerminal() { return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); }

std::optional<std::string> ReadSecretLine(int fd, std::string_view prompt, std::size_t maxBytes) {
  termios saved{};
  if (fd < 0 || ::tcgetattr(fd, &saved) != 0) return std::nullopt;
  termios quiet = saved;
  quiet.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
  quiet.c_lflag |= ICANON;
  // Echo goes off before the prompt shows, so nothing typed ahead is echoed either.
  if (::tcsetattr(fd, TCSAFLUSH, &quiet) != 0) return std::nullopt;
  WriteAllTo(fd, prompt);

  std::string line;
  bool ended = false;
  bool tooLong = false;
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of input before a line end
    if (c == '\n' || c == '\r') {
      ended = true;
      break;
    }
    if (line.size() < maxBytes) {
      line.push_back(c);
    } else {
      tooLong = true;
    }
  }
  ::tcsetattr(fd, TCSAFLUSH, &saved);
  WriteAllTo(fd, "\n");
  if (!ended || tooLong) {
    // Nothing of the secret stays in memory longer than needed.
    line.assign(line.size(), '\0');
    return std::nullopt;
  }
  return line;
}

}  // namespace vixa::platform
