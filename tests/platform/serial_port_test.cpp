/*
 * Tests TermiosPort on the slave side of a pseudo-terminal pair from PtyTest, while the test plays
 * the far end through the master. Bytes written to the master are taken into the port's receive
 * buffer by Pump and handed out later by Read; Write sends them to the master. The tests cover the
 * raw line settings, transfers both ways, write time-outs, the receive buffer limit, purging,
 * closing and reopening, and a hang-up. They also cover names that are refused and devices already
 * held by another user, either through flock or through exclusive terminal mode.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/pty.h"
#include "platform/termios_port.h"
#include "serial_test_support.h"
#include "support/scratch_dir.h"

namespace vixa::platform {
namespace {

using testing::DrainMaster;
using testing::PtyTest;
using testing::PumpUntil;
using testing::ReadMaster;
using testing::ReadPort;
using testing::ToBytes;
using testing::WaitReadable;
using testing::WriteMaster;

// Returns all 256 byte values from 0 to 255 in order, including the control characters a cooked
// line would translate or act on.
Bytes AllByteValues() {
  Bytes b;
  for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
  return b;
}

// Every test starts with the port already open at 9600 on a fresh pseudo-terminal. The ASSERT in
// SetUp ends the test if that open fails.
class OpenPortTest : public PtyTest {
 protected:
  void SetUp() override {
    PtyTest::SetUp();
    ASSERT_TRUE(port_.Open(pty_.slavePath, 9600));
  }
  TermiosPort port_;
};

TEST_F(OpenPortTest, LineIsRaw8N1WithoutFlowControlAndNonBlocking) {
  termios tio{};
  ASSERT_EQ(::tcgetattr(pty_.slaveKeep, &tio), 0);
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // With VMIN and VTIME both 0, a read on the line returns at once with whatever is there,
  // possibly nothing.
  EXPECT_EQ(tio.c_cc[VMIN], 0);
  EXPECT_EQ(tio.c_cc[VTIME], 0);
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_GE(port_.Handle(), 0);
  EXPECT_NE(::fcntl(port_.Handle(), F_GETFL) & O_NONBLOCK, 0);
}

TEST_F(OpenPortTest, EveryByteValueCrossesBothWaysUnchanged) {
  const Bytes all = AllByteValues();
  port_.Write(all);
  EXPECT_EQ(ReadMaster(pty_.master, all.size()), all);
  WriteMaster(pty_.master, all);
  EXPECT_EQ(ReadPort(port_, all.size()), all);
  // Draining the master after both transfers shows the slave echoed none of the input back.
  EXPECT_TRUE(DrainMaster(pty_.master).empty()) << "nothing may be echoed back";
}

TEST_F(OpenPortTest, WriteLargerThanTheLineBufferWaitsForTheOtherSide) {
  // 300000 bytes is more than the line buffers hold, so Write has to wait while the reader thread
  // empties the master. The pattern i * 7 + i / 251 makes lost or reordered chunks show up in the
  // comparison.
  Bytes big(300000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  Bytes got;
  std::thread reader([&] { got = ReadMaster(pty_.master, big.size(), 20000); });
  EXPECT_NO_THROW(port_.Write(big));
  reader.join();
  EXPECT_EQ(got, big);
}

TEST_F(OpenPortTest, WriteGivesUpAfterTheTimeOutWhenNobodyTakesTheData) {
  // With nothing reading the master, 2 MiB fills the line and Write throws PortError. Purge and
  // DrainMaster then clear both sides before the "ok" exchange.
  port_.SetWriteTimeout(0, 50);
  Bytes big(2 * 1024 * 1024, 0x55);
  EXPECT_THROW(port_.Write(big), PortError);
  // The port is still usable: purge what is queued and talk again.
  port_.Purge();
  DrainMaster(pty_.master);
  port_.Write(ToBytes("ok"));
  EXPECT_EQ(ReadMaster(pty_.master, 2), ToBytes("ok"));
}

TEST_F(OpenPortTest, ReadReturnsAtOnceWithNothingWhenNothingArrived) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(port_.Read(100).empty());
  EXPECT_TRUE(port_.Read(100).empty());
  // Generous bound: a read that waited for data (a read time-out) would take far longer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // With nothing pending, Pump reports zero bytes, no line feed and no failure.
  const PortEvents ev = port_.Pump();
  EXPECT_EQ(ev.received, 0u);
  EXPECT_FALSE(ev.lfSeen);
  EXPECT_FALSE(ev.failed);
}

TEST_F(OpenPortTest, ReadHandsOutAtMostMaxBytesInArrivalOrder) {
  WriteMaster(pty_.master, ToBytes("0123456789"));
  ASSERT_EQ(PumpUntil(port_, 10).received, 10u);
  EXPECT_EQ(port_.Read(4), ToBytes("0123"));
  // Read(0) takes nothing and leaves "456789" in place for the next Read.
  EXPECT_EQ(port_.Read(0), Bytes{});
  EXPECT_EQ(port_.Read(100), ToBytes("456789"));
  EXPECT_TRUE(port_.Read(100).empty());
}

TEST_F(OpenPortTest, PurgeDiscardsTakenInAndPendingInput) {
  WriteMaster(pty_.master, ToBytes("abc"));
  // "abc" has been pumped into the port's buffer, while "def" stays unread in the device. Purge
  // must drop both, so only "ghi" arrives afterwards.
  ASSERT_EQ(PumpUntil(port_, 3).received, 3u);  // in the port's receive buffer
  WriteMaster(pty_.master, ToBytes("def"));
  ASSERT_TRUE(WaitReadable(port_.Handle(), testing::kWaitMs));  // waiting in the device
  port_.Purge();
  EXPECT_TRUE(port_.Read(100).empty());
  WriteMaster(pty_.master, ToBytes("ghi"));
  EXPECT_EQ(ReadPort(port_, 3), ToBytes("ghi"));
  EXPECT_TRUE(port_.Read(100).empty());
}

TEST_F(OpenPortTest, PumpReportsCountAndLineFeed) {
  struct Case {
    std::string data;
    bool lf;
  };
  for (const Case& c :
       {Case{"abc", false}, Case{":0103\r\n", true}, Case{"\n", true}, Case{"\r", false},
        Case{"x\ny\nz", true}, Case{std::string(5000, 'q'), false}}) {
    SCOPED_TRACE(c.data.substr(0, 16));
    WriteMaster(pty_.master, ToBytes(c.data));
    const PortEvents ev = PumpUntil(port_, c.data.size());
    EXPECT_EQ(ev.received, c.data.size());
    EXPECT_EQ(ev.lfSeen, c.lf);
    EXPECT_FALSE(ev.failed);
    EXPECT_EQ(port_.Read(c.data.size() + 10), ToBytes(c.data)) << "pumped bytes are kept for Read";
  }
}

TEST_F(OpenPortTest, ReceiveBufferKeepsTheNewestBytesWhenNobodyReads) {
  // The writer runs on its own thread because the master cannot take kRxBufferLimit + 1000 bytes
  // at once. Because 1000 is not a multiple of 253, the last kRxBufferLimit bytes of the i % 253
  // pattern differ from the first ones. A buffer that kept the oldest bytes would therefore fail
  // the std::equal check.
  const std::size_t total = TermiosPort::kRxBufferLimit + 1000;
  Bytes data(total);
  for (std::size_t i = 0; i < total; ++i) data[i] = static_cast<std::uint8_t>(i % 253);
  std::thread writer([&] { WriteMaster(pty_.master, data); });
  EXPECT_EQ(PumpUntil(port_, total).received, total);
  writer.join();
  const Bytes kept = port_.Read(total);
  ASSERT_EQ(kept.size(), TermiosPort::kRxBufferLimit);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), data.end() - kept.size()));
}

TEST_F(OpenPortTest, CloseEndsUseAndTheSamePortOpensAgain) {
  port_.Close();
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(port_.Handle(), -1);
  port_.Close();  // no effect when closed
  int exclusive = -1;
  // TIOCGEXCL on the kept slave reading 0 shows that Close ended exclusive mode on the line.
  ASSERT_EQ(::ioctl(pty_.slaveKeep, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0) << "exclusive use must end with the port";
  ASSERT_TRUE(port_.Open(pty_.slavePath, 9600));
  port_.Write(ToBytes("again"));
  EXPECT_EQ(ReadMaster(pty_.master, 5), ToBytes("again"));
}

TEST_F(OpenPortTest, OpeningAnotherDeviceReleasesTheFirst) {
  Pty second = OpenPty();
  // Opening the second pseudo-terminal must release the first. Otherwise the separate port below
  // would be refused as busy, as BusyPortTest shows for a held device.
  ASSERT_TRUE(port_.Open(second.slavePath, 9600));
  TermiosPort other;
  EXPECT_TRUE(other.Open(pty_.slavePath, 9600));
  other.Close();
  port_.Close();
  ClosePty(second);
}

TEST_F(OpenPortTest, DeviceThatVanishesFailsEveryOperationWithoutHanging) {
  WriteMaster(pty_.master, ToBytes("partial"));
  ASSERT_TRUE(WaitReadable(port_.Handle(), testing::kWaitMs));
  ::close(pty_.master);
  pty_.master = -1;

  EXPECT_TRUE(port_.Pump().failed);
  EXPECT_THROW(port_.Read(100), PortError);
  EXPECT_THROW(port_.Write(ToBytes(":010300010001FA\r\n")), PortError);
  EXPECT_THROW(port_.Write(Bytes(100000, 0x41)), PortError);
  EXPECT_THROW(port_.Purge(), PortError);
  EXPECT_TRUE(port_.Pump().failed) << "the failure is reported again, not just once";
  EXPECT_TRUE(port_.IsOpen()) << "the owner decides when to close";
  port_.Close();
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_EQ(port_.Handle(), -1);
  port_.Close();
}

// A reply taken in just before the line hung up is still handed out; only then does Read fail.
TEST_F(OpenPortTest, BytesTakenInBeforeAHangUpAreStillReadThenReadFails) {
  WriteMaster(pty_.master, ToBytes("reply"));
  ASSERT_TRUE(WaitReadable(port_.Handle(), testing::kWaitMs));
  // The five bytes reach the port's buffer before the hang-up. Read serves them in order and
  // throws only once that buffer is empty.
  ASSERT_EQ(port_.Pump().received, 5u);
  ::close(pty_.master);
  pty_.master = -1;

  EXPECT_TRUE(port_.Pump().failed);
  EXPECT_EQ(port_.Read(3), ToBytes("rep"));
  EXPECT_EQ(port_.Read(100), ToBytes("ly"));
  EXPECT_THROW(port_.Read(100), PortError);
}

TEST(ClosedPortTest, OperationsOnAClosedPortFailCleanly) {
  TermiosPort port;
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Handle(), -1);
  EXPECT_THROW(port.Write(ToBytes("x")), PortError);
  EXPECT_THROW(port.Read(10), PortError);
  EXPECT_THROW(port.Purge(), PortError);
  // On a port that was never opened, Write, Read and Purge throw. Pump reports nothing and no
  // failure, and Close does nothing.
  const PortEvents ev = port.Pump();
  EXPECT_EQ(ev.received, 0u);
  EXPECT_FALSE(ev.failed);
  port.Close();
}

// ---- opening that must fail ----

TEST(OpenFailureTest, NamesThatAreNoSerialDeviceAreRefused) {
  vixa::test::ScratchDir dir("upsvixa-serial");
  const std::string file = dir.File("plain");
  std::FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Tries a missing device, an empty name, /dev/null (no terminal), a plain file and a directory.
  // Each must be refused and leave the port closed with handle -1.
  for (const std::string& name : {std::string("/dev/upsvixa-no-such-port"), std::string(""),
                                  std::string("/dev/null"), file, dir.Path().string()}) {
    TermiosPort port;
    EXPECT_FALSE(port.Open(name, 9600)) << name;
    EXPECT_FALSE(port.IsOpen()) << name;
    EXPECT_EQ(port.Handle(), -1) << name;
  }
}

// Another program (or another port object) holding the device in one of the usual ways.
struct Holder {
  const char* name;
  // The value -2 is a marker that tells the test to open its own TermiosPort as the holder. -1
  // means the holder could not take the device.
  std::function<int(const std::string& path)> take;  // returns the holder's descriptor
};

class BusyPortTest : public PtyTest, public ::testing::WithParamInterface<Holder> {};

TEST_P(BusyPortTest, PortInUseIsRefusedAndTheHolderKeepsIt) {
  TermiosPort holderPort;
  int holder = GetParam().take(pty_.slavePath);
  if (holder == -2) {
    ASSERT_TRUE(holderPort.Open(pty_.slavePath, 9600));
    holder = holderPort.Handle();
  }
  ASSERT_GE(holder, 0);
  int exclusiveBefore = 0;
  // The holder's exclusive-mode flag is read before and after the refused open, to show that the
  // refusal left it unchanged.
  ASSERT_EQ(::ioctl(holder, TIOCGEXCL, &exclusiveBefore), 0);

  TermiosPort port;
  EXPECT_FALSE(port.Open(pty_.slavePath, 9600));
  EXPECT_FALSE(port.IsOpen());
  int exclusiveAfter = 0;
  ASSERT_EQ(::ioctl(holder, TIOCGEXCL, &exclusiveAfter), 0);
  EXPECT_EQ(exclusiveAfter, exclusiveBefore) << "a refused open must not touch the holder's use";

  // Once the holder lets go, the same open succeeds: it was refused because of the holder.
  if (holderPort.IsOpen()) {
    // A TermiosPort holder is released with Close. A raw descriptor first has exclusive mode
    // cleared with TIOCNXCL and is then closed, which also drops any flock.
    holderPort.Close();
  } else {
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
  }
  EXPECT_TRUE(port.Open(pty_.slavePath, 9600));
}

INSTANTIATE_TEST_SUITE_P(
    Holders, BusyPortTest,
    ::testing::Values(Holder{"TermiosPort", [](const std::string&) { return -2; }},
                      Holder{"LockOnly",
                             [](const std::string& path) {
                               int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                               // LOCK_NB makes flock fail at once if the lock is taken. The
                               // descriptor is then closed and -1 returned.
                               if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                                 ::close(fd);
                                 return -1;
                               }
                               return fd;
                             }},
                      Holder{"ExclusiveOnly",
                             [](const std::string& path) {
                               int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                               // TIOCEXCL puts the line in exclusive mode for this descriptor,
                               // without any flock.
                               if (fd >= 0 && ::ioctl(fd, TIOCEXCL) != 0) {
                                 ::close(fd);
                                 return -1;
                               }
                               return fd;
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vixa::platform
