// The programming link over a pseudo-terminal pair: the test plays the target on the master.
#include "firmware/tcomm.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/pty.h"

namespace vixa {
namespace {

using Clock = std::chrono::steady_clock;

// Collects bytes from the master until n have come or timeoutMs passes; each poll waits at most 50
// ms so the deadline is checked often, and since one read takes up to 4096 bytes the result can be
// shorter or longer than n, which callers check by size.
std::vector<std::uint8_t> ReadMaster(int master, std::size_t n, int timeoutMs = 5000) {
  std::vector<std::uint8_t> out;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (out.size() < n && Clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    std::uint8_t buf[4096];
    const ssize_t got = ::read(master, buf, sizeof buf);
    if (got > 0) out.insert(out.end(), buf, buf + got);
  }
  return out;
}

// Writes all of s, waiting up to 100 ms for the master to become writable whenever a write makes
// no progress, so a full terminal buffer delays bytes instead of losing them.
void WriteMaster(int master, const std::string& s) {
  std::size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(master, s.data() + done, s.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else {
      pollfd p{master, POLLOUT, 0};
      ::poll(&p, 1, 100);
    }
  }
}

class TCommTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pty_ = platform::OpenPty();
    comm_.SetCommName(pty_.slavePath);
    comm_.SetBaudRate(38400);
    // Each delivered chunk is kept as it came and logged as D, each report of an emptied send
    // queue as E, so order_ records the sequence of callbacks.
    comm_.OnReceiveData = [this](const std::uint8_t* b, std::uint16_t n) {
      chunks_.emplace_back(reinterpret_cast<const char*>(b), n);
      order_.push_back('D');
    };
    comm_.OnSendDataEmpty = [this] { order_.push_back('E'); };
  }
  void TearDown() override {
    // The link is closed before the terminal pair it uses.
    comm_.CloseLink();
    platform::ClosePty(pty_);
  }
  // Pumps until `done` or the time runs out.
  template <class Done>
  bool PumpUntil(Done done, int timeoutMs = 5000) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
      if (Clock::now() >= deadline) return false;
      // Waits at most 20 ms for the link to signal, then Pump hands what has come to the
      // callbacks, so done is checked between pumps.
      comm_.WaitNotification(20);
      comm_.Pump();
    }
    return true;
  }
  std::string Received() const {
    std::string all;
    for (const auto& c : chunks_) all += c;
    return all;
  }

  platform::Pty pty_;
  TComm comm_;
  std::vector<std::string> chunks_;
  std::string order_;
};

TEST_F(TCommTest, OpenFailuresCarryTheLinkMessages) {
  TComm other;
  other.SetCommName("/dev/does-not-exist-upsvixa");
  try {
    other.OpenLink();
    FAIL() << "opened a missing device";
  } catch (const ECommsError& e) {
    EXPECT_STREQ(e.what(), "Error opening serial port");
  }
  EXPECT_FALSE(other.IsOpen());

  // A second OpenLink throws but leaves the first open in place, as the write after it shows.
  comm_.OpenLink();
  try {
    comm_.OpenLink();
    FAIL() << "opened twice";
  } catch (const ECommsError& e) {
    EXPECT_STREQ(e.what(), "This serial port already opened");
  }
  // The first open keeps working.
  const std::string hello = "AB";
  ASSERT_TRUE(comm_.WriteBlock(reinterpret_cast<const std::uint8_t*>(hello.data()), 2));
  const auto got = ReadMaster(pty_.master, 2);
  EXPECT_EQ(std::string(got.begin(), got.end()), "AB");
}

TEST_F(TCommTest, WriteBlockRefusesEmptyBlocksAndAClosedLink) {
  const std::uint8_t b = 'x';
  // WriteBlock refuses before any open, a zero-length block while open, and any block after close.
  EXPECT_FALSE(comm_.WriteBlock(&b, 1));
  comm_.OpenLink();
  EXPECT_FALSE(comm_.WriteBlock(&b, 0));
  comm_.CloseLink();
  EXPECT_FALSE(comm_.WriteBlock(&b, 1));
}

TEST_F(TCommTest, QueuedBlocksLeaveInOrderAndDrainingIsReportedOnce) {
  comm_.OpenLink();
  // The writer reports an empty queue once right after opening; that report is consumed before the
  // real test.
  ASSERT_TRUE(PumpUntil([&] { return order_ == "E"; }));  // the idle writer at start
  order_.clear();
  // The first block is larger than the terminal's buffer, so the writer is still busy with it
  // (nothing reads yet) when the second is queued: the queue empties once, after both.
  std::vector<std::uint8_t> first(200000), second(3000);
  // The two patterns differ, so swapped or misaligned blocks would not compare equal.
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<std::uint8_t>(i % 251);
  for (std::size_t i = 0; i < second.size(); ++i)
    second[i] = static_cast<std::uint8_t>(255 - i % 256);
  ASSERT_TRUE(comm_.WriteBlock(first.data(), first.size()));
  ASSERT_TRUE(comm_.WriteBlock(second.data(), second.size()));
  const auto got = ReadMaster(pty_.master, first.size() + second.size());
  ASSERT_EQ(got.size(), first.size() + second.size());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), got.begin()));
  EXPECT_TRUE(std::equal(second.begin(), second.end(),
                         got.begin() + static_cast<std::ptrdiff_t>(first.size())));
  // A single E shows the drain was reported once, after both blocks, not once per block.
  ASSERT_TRUE(PumpUntil([&] { return !order_.empty(); }));
  // Give a wrongly repeated report the time to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  comm_.Pump();
  EXPECT_EQ(order_, "E");
  EXPECT_TRUE(comm_.SendQueueEmpty());
}

TEST_F(TCommTest, APauseInTheMiddleOfAReplySplitsItIntoTwoChunks) {
  comm_.OpenLink();
  WriteMaster(pty_.master, "Flash API ");
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  WriteMaster(pty_.master, "Version 1\r\n");
  // 21 bytes are the ten of the first write plus the eleven of the second; the 250 ms gap ends the
  // first chunk before the second arrives.
  ASSERT_TRUE(PumpUntil([&] { return Received().size() == 21; }));
  ASSERT_EQ(chunks_.size(), 2u);
  EXPECT_EQ(chunks_[0], "Flash API ");
  EXPECT_EQ(chunks_[1], "Version 1\r\n");
}

TEST_F(TCommTest, LongBurstsArriveInOrderInChunksOfAtMost2048Bytes) {
  comm_.OpenLink();
  std::string burst;
  for (int i = 0; i < 7000; ++i) burst += static_cast<char>('a' + i % 26);
  WriteMaster(pty_.master, burst);
  // 7000 bytes in chunks of at most kMaxChunk need at least four chunks, each non-empty.
  ASSERT_TRUE(PumpUntil([&] { return Received().size() == burst.size(); }));
  EXPECT_EQ(Received(), burst);
  for (const auto& c : chunks_) {
    EXPECT_GE(c.size(), 1u);
    EXPECT_LE(c.size(), TComm::kMaxChunk);
  }
}

TEST_F(TCommTest, ARateSetWhileOpenAppliesAtOnce) {
  comm_.OpenLink();
  EXPECT_EQ(platform::PtyBaud(pty_), 38400);
  // Each rate is read back from the terminal at once, without closing and reopening.
  for (int rate : {56000, 128000, 256000, 115200}) {
    ASSERT_TRUE(comm_.SetBaudRate(rate)) << rate;
    EXPECT_EQ(platform::PtyBaud(pty_), rate);
  }
  // The new name leaves the open link alone: the write after it still reaches the master.
  comm_.SetCommName("/dev/elsewhere");  // only used at the next open
  const std::uint8_t b = 'A';
  ASSERT_TRUE(comm_.WriteBlock(&b, 1));
  EXPECT_EQ(ReadMaster(pty_.master, 1).size(), 1u);
}

TEST_F(TCommTest, CloseReleasesTheDeviceAndDropsUndeliveredData) {
  comm_.OpenLink();
  WriteMaster(pty_.master, "late");
  // The data has reached the link before close and the sleep gives it time to be taken in, so the
  // empty Pump and chunks_ show close discarding undelivered data, not merely that none came.
  ASSERT_TRUE(comm_.WaitNotification(2000));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  comm_.CloseLink();
  EXPECT_FALSE(comm_.IsOpen());
  EXPECT_EQ(comm_.Pump(), 0u);
  EXPECT_TRUE(chunks_.empty());
  // A second object can open the same slave, so close released the device.
  TComm again;
  again.SetCommName(pty_.slavePath);
  EXPECT_NO_THROW(again.OpenLink());
}

TEST_F(TCommTest, DestroyedMidTransferItStopsItsThreadsAndReleasesTheDevice) {
  auto busy = std::make_unique<TComm>();
  busy->SetCommName(pty_.slavePath);
  busy->OpenLink();
  // Nobody reads the master side: the writer stays blocked on a full line.
  std::vector<std::uint8_t> big(1 << 20, 0x55);
  ASSERT_TRUE(busy->WriteBlock(big.data(), big.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(busy->SendQueueEmpty());
  const auto start = Clock::now();
  // Destruction must stop the blocked writer within two seconds, after which the fixture's link
  // can open the same device.
  busy.reset();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  comm_.OpenLink();
  EXPECT_TRUE(comm_.IsOpen());
}

}  // namespace
}  // namespace vixa
