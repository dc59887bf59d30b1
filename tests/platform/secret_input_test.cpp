// Reading a password from a terminal: nothing typed comes back as echo, the terminal's settings
// are restored afterwards, and input that ends early gives no password.
#include "platform/secret_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace vixa::platform {
namespace {

// A pseudo-terminal in the usual cooked mode with echo on: the test types on the master side,
// the reader reads the slave side.
struct Terminal {
  int master = -1;
  int slave = -1;
  Terminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (slave >= 0 && ::tcgetattr(slave, &tio) == 0) {
      tio.c_lflag |= ECHO | ICANON;
      ::tcsetattr(slave, TCSANOW, &tio);
    }
  }
  ~Terminal() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  // What the terminal shows until `until` appears in it or the deadline passes.
  std::string ShownUntil(const std::string& until, std::chrono::milliseconds limit) const {
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (shown.find(until) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char buf[256];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      shown.append(buf, static_cast<std::size_t>(n));
    }
    return shown;
  }
  bool Type(const std::string& text) const {
    return ::write(master, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  bool Echoes() const {
    termios tio{};
    return ::tcgetattr(slave, &tio) == 0 && (tio.c_lflag & ECHO) != 0;
  }
};

TEST(SecretInput, TypedPasswordIsNotEchoedAndTheTerminalIsRestored) {
  Terminal t;
  ASSERT_GE(t.slave, 0);
  std::optional<std::string> got;
  std::thread reader([&] { got = ReadSecretLine(t.slave, "New password: "); });
  const std::string prompt = t.ShownUntil("New password: ", std::chrono::seconds(3));
  EXPECT_EQ(prompt, "New password: ");
  ASSERT_TRUE(t.Type("s3cr3t-Pw\n"));
  reader.join();
  EXPECT_EQ(got, std::optional<std::string>("s3cr3t-Pw"));
  // Only the line end the reader writes itself; the typed text never shows.
  const std::string after = t.ShownUntil("\n", std::chrono::seconds(3));
  EXPECT_EQ(after.find("s3cr3t"), std::string::npos) << after;
  EXPECT_NE(after.find('\n'), std::string::npos);
  EXPECT_TRUE(t.Echoes());
}

TEST(SecretInput, NoTerminalOrEndedInputGivesNoPassword) {
  // A pipe is no terminal.
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  EXPECT_EQ(ReadSecretLine(p[0], "x: "), std::nullopt);
  ::close(p[0]);
  ::close(p[1]);
  EXPECT_EQ(ReadSecretLine(-1, "x: "), std::nullopt);

  // End of input (Ctrl-D) before the line ends.
  Terminal t;
  ASSERT_GE(t.slave, 0);
  std::optional<std::string> got = std::string("unset");
  std::thread reader([&] { got = ReadSecretLine(t.slave, "pw: "); });
  t.ShownUntil("pw: ", std::chrono::seconds(3));
  ASSERT_TRUE(t.Type("part\x04"));
  ASSERT_TRUE(t.Type("\x04"));
  reader.join();
  EXPECT_EQ(got, std::nullopt);
  EXPECT_TRUE(t.Echoes());
}

}  // namespace
}  // namespace vixa::platform
