#include <gtest/gtest.h>
#include <termios.h>

#include "platform/baud_linux.h"
#include "platform/pty.h"
#include "platform/termios_port.h"
#include "serial_test_support.h"

namespace vixa::platform {
namespace {

using testing::PtyTest;

TEST(ClassicBaudTest, KnowsWhichRatesHaveATermiosCode) {
  struct Case {
    int baud;
    bool classic;
  };
  for (Case c : {Case{1200, true}, Case{2400, true}, Case{4800, true}, Case{9600, true},
                 Case{14400, false}, Case{19200, true}, Case{38400, true}, Case{28800, false},
                 Case{115200, true}, Case{0, false}, Case{-9600, false}}) {
    EXPECT_EQ(IsClassicBaud(c.baud), c.classic) << c.baud;
  }
}

// Every rate the monitoring link offers, classic or not, is what the line ends up with exactly.
class PortBaudTest : public PtyTest, public ::testing::WithParamInterface<int> {};

TEST_P(PortBaudTest, SetBaudWhileOpenReachesTheLineExactly) {
  TermiosPort port;
  const int other = GetParam() == 9600 ? 19200 : 9600;
  ASSERT_TRUE(port.Open(pty_.slavePath, other));
  ASSERT_EQ(PtyBaud(pty_), other);
  port.SetBaud(GetParam());
  EXPECT_EQ(PtyBaud(pty_), GetParam());
  EXPECT_EQ(port.Baud(), GetParam());
}

TEST_P(PortBaudTest, OpenAtARateSetsItExactly) {
  // The previous user of the line left an exact rate behind; the open replaces it both ways.
  ASSERT_EQ(SetExactBaud(pty_.slaveKeep, GetParam() == 14400 ? 28800 : 14400), 0);
  TermiosPort port;
  ASSERT_TRUE(port.Open(pty_.slavePath, GetParam()));
  EXPECT_EQ(PtyBaud(pty_), GetParam());
  EXPECT_EQ(GetExactInputBaud(pty_.slaveKeep), GetParam());
}

INSTANTIATE_TEST_SUITE_P(LinkRates, PortBaudTest,
                         ::testing::Values(1200, 2400, 4800, 9600, 14400, 19200, 38400, 28800,
                                           250000));

TEST_F(PtyTest, BaudSearchOrderSwitchesBetweenClassicAndExactRatesCleanly) {
  // The automatic search walks this order and wraps; a leftover "exact rate" mark from 14400
  // must not survive the switch to a classic rate and the other way round.
  TermiosPort port;
  ASSERT_TRUE(port.Open(pty_.slavePath, 9600));
  for (int round = 0; round < 2; ++round) {
    struct Step {
      int baud;
      speed_t code;  // classic code the line must carry, 0 for an exact rate
    };
    for (Step s : {Step{9600, B9600}, Step{14400, 0}, Step{4800, B4800}, Step{19200, B19200},
                   Step{2400, B2400}, Step{1200, B1200}, Step{38400, B38400}}) {
      port.SetBaud(s.baud);
      EXPECT_EQ(PtyBaud(pty_), s.baud) << "round " << round;
      EXPECT_EQ(GetExactInputBaud(pty_.slaveKeep), s.baud) << "input rate, round " << round;
      termios tio{};
      ASSERT_EQ(::tcgetattr(pty_.slaveKeep, &tio), 0);
      if (s.code != 0) {
        EXPECT_EQ(::cfgetospeed(&tio), s.code) << s.baud;
        EXPECT_EQ(::cfgetispeed(&tio), s.code) << s.baud;
      }
    }
  }
}

TEST_F(PtyTest, ExactRateKeepsTheLineSettings) {
  TermiosPort port;
  ASSERT_TRUE(port.Open(pty_.slavePath, 9600));
  termios before{};
  ASSERT_EQ(::tcgetattr(pty_.slaveKeep, &before), 0);
  port.SetBaud(14400);
  termios after{};
  ASSERT_EQ(::tcgetattr(pty_.slaveKeep, &after), 0);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cflag & ~(CBAUD | CIBAUD), before.c_cflag & ~(CBAUD | CIBAUD));
  EXPECT_EQ(after.c_cc[VMIN], 0);
  EXPECT_EQ(after.c_cc[VTIME], 0);
}

TEST_F(PtyTest, RateSetWhileClosedIsKeptAndInvalidRatesAreRefused) {
  TermiosPort port;
  port.SetBaud(14400);  // closed: nothing to apply yet
  EXPECT_EQ(port.Baud(), 14400);
  EXPECT_THROW(port.SetBaud(0), PortError);
  EXPECT_THROW(port.SetBaud(-1200), PortError);
  EXPECT_FALSE(port.Open(pty_.slavePath, 0));
  ASSERT_TRUE(port.Open(pty_.slavePath, 1200));
  EXPECT_THROW(port.SetBaud(0), PortError);
  EXPECT_EQ(PtyBaud(pty_), 1200) << "a refused rate must leave the line alone";
}

}  // namespace
}  // namespace vixa::platform
