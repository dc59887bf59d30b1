#include "platform/pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include "platform/baud_linux.h"
#include "serial_test_support.h"

namespace vixa::platform {
namespace {

using testing::DrainMaster;
using testing::PtyTest;
using testing::ReadMaster;
using testing::ToBytes;
using testing::WaitReadable;
using testing::WriteMaster;

TEST_F(PtyTest, OpensAPairWithANonBlockingMasterAndATerminalSlave) {
  ASSERT_GE(pty_.master, 0);
  ASSERT_GE(pty_.slaveKeep, 0);
  EXPECT_EQ(pty_.slavePath.rfind("/dev/pts/", 0), 0u) << pty_.slavePath;
  EXPECT_TRUE(::isatty(pty_.slaveKeep));
  EXPECT_NE(::fcntl(pty_.master, F_GETFL) & O_NONBLOCK, 0);
  // Nothing sent yet: the master reads "try again", not end of file or an error.
  std::uint8_t byte;
  EXPECT_EQ(::read(pty_.master, &byte, 1), -1);
  EXPECT_EQ(errno, EAGAIN);
}

TEST_F(PtyTest, SlaveLineIsRawFromTheStart) {
  // CR, LF, interrupt, XOFF and a high byte pass through unchanged and are not echoed back.
  const Bytes sent = {'a', '\r', '\n', 0x03, 0x13, 0xFF};
  WriteMaster(pty_.master, sent);
  Bytes got;
  while (got.size() < sent.size() && WaitReadable(pty_.slaveKeep, testing::kWaitMs)) {
    std::uint8_t buf[64];
    ssize_t n = ::read(pty_.slaveKeep, buf, sizeof buf);
    if (n <= 0) break;
    got.insert(got.end(), buf, buf + n);
  }
  EXPECT_EQ(got, sent);
  EXPECT_TRUE(DrainMaster(pty_.master).empty());
}

TEST_F(PtyTest, ClosePtyReleasesBothSidesAndMayBeRepeated) {
  Pty copy = pty_;
  ClosePty(pty_);
  EXPECT_EQ(pty_.master, -1);
  EXPECT_EQ(pty_.slaveKeep, -1);
  EXPECT_EQ(::fcntl(copy.master, F_GETFD), -1);
  EXPECT_EQ(::fcntl(copy.slaveKeep, F_GETFD), -1);
  ClosePty(pty_);
  EXPECT_EQ(PtyBaud(pty_), 0);
}

// What the slave's user sets is what the master reports: the master's rate queries are answered
// with the slave's settings. The kept slave descriptor reports the same, being the same line.
struct SetBy {
  const char* how;
  int baud;
  bool exact;  // through the arbitrary-rate interface, else classic termios codes
};

class PtyBaudTest : public PtyTest, public ::testing::WithParamInterface<SetBy> {};

TEST_P(PtyBaudTest, MasterAndKeptSlaveReportTheRateTheOtherSideSet) {
  const SetBy& p = GetParam();
  int other = ::open(pty_.slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);
  if (p.exact) {
    ASSERT_EQ(SetExactBaud(other, p.baud), 0);
  } else {
    termios tio{};
    ASSERT_EQ(::tcgetattr(other, &tio), 0);
    ASSERT_EQ(::cfsetspeed(&tio, p.baud == 1200 ? B1200 : B19200), 0);
    ASSERT_EQ(::tcsetattr(other, TCSANOW, &tio), 0);
  }
  EXPECT_EQ(GetExactBaud(pty_.master), p.baud);
  EXPECT_EQ(GetExactBaud(pty_.slaveKeep), p.baud);
  EXPECT_EQ(GetExactBaud(other), p.baud);
  EXPECT_EQ(PtyBaud(pty_), p.baud);

  // The master alone is enough: without the kept slave descriptor the answer is the same.
  ::close(pty_.slaveKeep);
  pty_.slaveKeep = -1;
  EXPECT_EQ(PtyBaud(pty_), p.baud);
  ::close(other);
}

INSTANTIATE_TEST_SUITE_P(Rates, PtyBaudTest,
                         ::testing::Values(SetBy{"classic", 1200, false},
                                           SetBy{"classic", 19200, false},
                                           SetBy{"exact", 14400, true}, SetBy{"exact", 28800, true},
                                           SetBy{"exact", 1200, true}),
                         [](const auto& info) {
                           return std::string(info.param.how) + std::to_string(info.param.baud);
                         });

TEST(ExactBaudTest, RefusesNonTerminalsAndNonPositiveRates) {
  int fd = ::open("/dev/null", O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_NE(SetExactBaud(fd, 9600), 0);
  EXPECT_EQ(GetExactBaud(fd), -1);
  ::close(fd);
  Pty pty = OpenPty();
  EXPECT_EQ(SetExactBaud(pty.slaveKeep, 0), EINVAL);
  EXPECT_EQ(SetExactBaud(pty.slaveKeep, -9600), EINVAL);
  ClosePty(pty);
}

}  // namespace
}  // namespace vixa::platform
