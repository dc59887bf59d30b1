// The in-process simulated line: reply timing in virtual time, port semantics, held rate.
#include <gtest/gtest.h>

#include <cmath>

#include "link/codec.h"
#include "sim_port.h"

namespace vixa::sim {
namespace {

// Line time in microseconds at ten bit times per byte, rounded to the nearest microsecond. For
// example, an 8-byte RTU read request at 9600 baud takes 8 × 1e7 / 9600 ≈ 8333.3, so 8333 µs.
std::int64_t LineUs(std::size_t bytes, int baud) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(bytes) * 1e7 / baud));
}

struct TimingCase {
  Framing framing;
  int baud;
};

// The reply's last byte lands after three spans: the request's own line time, the fixed processing
// delay, then the reply's line time. For RTU at 9600 with 80 registers, that is 8333 +
// kProcessingUs + 171875 µs, since the reply is 165 bytes.
TEST(SimPortTiming, ReplyArrivesAfterRequestProcessingAndItsOwnLineTime) {
  const TimingCase cases[] = {{Framing::Ascii, 9600}, {Framing::Rtu, 9600},
                              {Framing::Ascii, 1200}, {Framing::Rtu, 38400},
                              {Framing::Rtu, 14400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + (c.framing == Framing::Rtu ? " RTU" : " ASCII"));
    SimUps ups;
    SimPort port(ups);
    ASSERT_TRUE(port.Open(SimPort::kDefaultName, c.baud));
    const Bytes request = BuildReadRequest(1, kFuncReadData, 1, 80, c.framing);
    const std::size_t replyLength = ReadResponseLength(80, c.framing);
    port.Write(request);
    const std::int64_t lastByte =
        LineUs(request.size(), c.baud) + SimPort::kProcessingUs + LineUs(replyLength, c.baud);
    EXPECT_EQ(port.LastArrivalUs(), lastByte);

    // One microsecond short of the last byte, every byte but the final one has arrived. In ASCII
    // that final byte is the line feed, so the frame end is not yet reported.
    port.AdvanceUs(lastByte - 1);
    PortEvents ev = port.Pump();
    EXPECT_EQ(ev.received, replyLength - 1);
    if (c.framing == Framing::Ascii) {  // RTU data may hold 0x0A
      EXPECT_FALSE(ev.lfSeen);
    }
    port.AdvanceUs(1);
    ev = port.Pump();
    EXPECT_EQ(ev.received, 1u);
    if (c.framing == Framing::Ascii) {
      EXPECT_TRUE(ev.lfSeen);
    }
    // Pump reports only bytes it has not reported before, so an immediate second call counts none.
    EXPECT_EQ(port.Pump().received, 0u);

    const Bytes rx = port.Read(replyLength);
    EXPECT_EQ(ParseReadResponse(rx, 1, kFuncReadData, 80, c.framing).status, RxStatus::Accepted);
    // The one Read drained the whole reply, leaving nothing queued.
    EXPECT_TRUE(port.Read(100).empty());
  }
}

// At the moment processing ends, the first reply byte is still on the line. The full reply is only
// readable once its whole line time has also passed.
TEST(SimPortTiming, NothingBeforeTheProcessingDelay) {
  SimUps ups;
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 19200));
  const Bytes request = BuildReadRequest(1, kFuncReadStatus, 81, 80, Framing::Rtu);
  port.Write(request);
  port.AdvanceUs(LineUs(request.size(), 19200) + SimPort::kProcessingUs);
  EXPECT_TRUE(port.Read(500).empty());
  port.AdvanceUs(LineUs(ReadResponseLength(80, Framing::Rtu), 19200));
  EXPECT_EQ(port.Read(500).size(), ReadResponseLength(80, Framing::Rtu));
}

// Advance counts milliseconds. The 100 ms here covers the ASCII write-one exchange, whose reply is
// 17 bytes. Read takes in bytes that Pump has not reported yet.
TEST(SimPortTiming, ReadSeesArrivedBytesBeforePumpReportsThem) {
  SimUps ups;
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 9600));
  port.Write(BuildWriteOneRequest(1, 301, 1, Framing::Ascii));
  port.Advance(100);
  const Bytes rx = port.Read(17);
  EXPECT_EQ(ParseWriteOneResponse(rx, 1, Framing::Ascii), RxStatus::Accepted);
  const PortEvents ev = port.Pump();
  EXPECT_EQ(ev.received, 17u);  // taken in by the read, reported now
  EXPECT_TRUE(ev.lfSeen);
}

// After 10 ms, nothing is in flight: the request has passed, and no reply is due until silence
// ends it. The exception reply is 5 bytes, carrying 0x07 | 0x80 and the illegal-function code.
TEST(SimPortTiming, PartialRtuFrameIsEndedBySilence) {
  SimUps ups;
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 9600));
  // A function the UPS does not know: only silence ends the frame; it gets an exception.
  Bytes pdu{1, 0x07};
  port.Write(EncodeFrame(pdu, Framing::Rtu));
  port.Advance(10);
  EXPECT_EQ(port.BytesInFlight(), 0u);
  port.Advance(100);
  const Bytes rx = port.Read(100);
  ASSERT_EQ(rx.size(), 5u);
  EXPECT_EQ(rx[1], 0x87);
  EXPECT_EQ(rx[2], kExceptionIllegalFunction);
}

// After 60 ms, only part of the 165-byte reply has arrived. Purge drops those bytes but not the
// ones still on the wire. What comes later is therefore non-empty but shorter than a full reply.
TEST(SimPortLine, PurgeDropsArrivedBytesButNotThoseStillOnTheWay) {
  SimUps ups;
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 9600));
  port.Write(BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Rtu));
  port.Advance(60);  // part of the 165-byte reply has arrived
  port.Purge();
  EXPECT_TRUE(port.Read(500).empty());
  port.Advance(500);
  const Bytes rest = port.Read(500);
  EXPECT_FALSE(rest.empty());
  EXPECT_LT(rest.size(), ReadResponseLength(80, Framing::Rtu));
}

// The port is named COM3, so opening COM4 fails. While closed, Write, Read and Purge throw, but
// Pump does not report a failure. SetBaud rejects -1 even on a port that was never opened.
TEST(SimPortLine, OpenCloseAndFailures) {
  SimUps ups;
  SimPort port(ups, "COM3");
  EXPECT_FALSE(port.Open("COM4", 9600));
  EXPECT_FALSE(port.IsOpen());
  EXPECT_THROW(port.Write({1, 2, 3}), PortError);
  EXPECT_THROW(port.Read(1), PortError);
  EXPECT_THROW(port.Purge(), PortError);
  EXPECT_FALSE(port.Pump().failed);
  EXPECT_THROW(port.SetBaud(-1), PortError);  // refused open or not

  port.SetOpenFailure(SimPort::OpenFailure::InUse);
  EXPECT_FALSE(port.Open("COM3", 9600));
  port.SetOpenFailure(SimPort::OpenFailure::Missing);
  EXPECT_FALSE(port.Open("COM3", 9600));
  port.SetOpenFailure(SimPort::OpenFailure::None);
  ASSERT_TRUE(port.Open("COM3", 9600));
  EXPECT_TRUE(port.IsOpen());
  EXPECT_EQ(port.Baud(), 9600);
  port.SetBaud(38400);
  EXPECT_EQ(port.Baud(), 38400);
  EXPECT_THROW(port.SetBaud(0), PortError);

  // Closing drops what is on the way.
  port.Write(BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Rtu));
  // Close drops the reply already on its way, so a reopened port reads nothing even after a full
  // second.
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  ASSERT_TRUE(port.Open("COM3", 38400));
  port.Advance(1000);
  EXPECT_TRUE(port.Read(500).empty());

  // The device vanishes.
  port.Unplug();
  // After Unplug, Pump reports a failure and Write throws. Reopening keeps failing until Replug.
  EXPECT_TRUE(port.Pump().failed);
  EXPECT_THROW(port.Write({1}), PortError);
  port.Close();
  EXPECT_FALSE(port.Open("COM3", 9600));
  port.Replug();
  EXPECT_TRUE(port.Open("COM3", 9600));
}

// Advance also moves the UPS clock in step. A battery test started with the request is still
// running after 100 ms, and ends once the test's full length has passed. Elapsed confirms the
// clock moved by 0.1 s plus the test length.
TEST(SimPortLine, AdvanceDrivesTheUpsClock) {
  SimUps ups;
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 9600));
  port.Write(BuildCtrlCmdRequest(1, kCmdBattery, 0x000F, Framing::Rtu));
  port.Advance(100);
  EXPECT_EQ(ups.Status(99), 3);
  port.Advance(static_cast<std::int64_t>(kBatteryTestSeconds * 1000));
  EXPECT_EQ(ups.Status(99), 1);
  EXPECT_DOUBLE_EQ(ups.Elapsed(), 0.1 + kBatteryTestSeconds);
}

// held is the only rate the UPS answers at, with 0 taking any rate as the first case shows.
// accepted means the reply parses; anything means some bytes arrive at all.
struct RateCase {
  int held;
  int portBaud;
  WrongRateReply wrongRate;
  bool accepted;
  bool anything;
};

TEST(SimPortLine, HeldRateGarblesOrSilencesOtherRates) {
  const RateCase cases[] = {
      {0, 14400, WrongRateReply::Garbage, true, true},
      {1200, 1200, WrongRateReply::Garbage, true, true},
      {1200, 9600, WrongRateReply::Garbage, false, true},
      {19200, 4800, WrongRateReply::Garbage, false, true},
      {14400, 9600, WrongRateReply::Nothing, false, false},
  };
  for (Framing f : {Framing::Ascii, Framing::Rtu}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.held) + " held, port at " + std::to_string(c.portBaud) +
                   (f == Framing::Rtu ? " RTU" : " ASCII"));
      SimUpsConfig config;
      config.heldBaud = c.held;
      config.wrongRate = c.wrongRate;
      SimUps ups(config);
      SimPort port(ups);
      ASSERT_TRUE(port.Open(SimPort::kDefaultName, c.portBaud));
      port.Write(BuildReadRequest(1, kFuncReadData, 1, 80, f));
      port.Advance(5000);
      const Bytes rx = port.Read(1000);
      EXPECT_EQ(!rx.empty(), c.anything);
      const std::size_t expected = ReadResponseLength(80, f);
      // The parser is given at most one reply's length of bytes, so extra garbage cannot change
      // its verdict.
      const BlockReply parsed = ParseReadResponse(
          Bytes(rx.begin(), rx.begin() + static_cast<std::ptrdiff_t>(std::min(rx.size(), expected))),
          1, kFuncReadData, 80, f);
      if (c.accepted) {
        EXPECT_EQ(parsed.status, RxStatus::Accepted);
        continue;
      }
      // What a wrong-rate line gives is a frame of the wrong length or without markers: the
      // kind of reply that moves the program's baud search on.
      EXPECT_EQ(parsed.status, RxStatus::BadFrame);
      EXPECT_LT(rx.size(), expected);
      for (auto b : rx) EXPECT_TRUE(b != ':' && b != '\n');
      // A request heard at the wrong rate is never acted on, so no command is logged.
      EXPECT_TRUE(ups.Commands().empty());
    }
  }
}

// Register 301 starts at 1. A write sent at 9600 to a UPS held at 2400 leaves it unchanged and
// unlogged. The same write lands once the port is switched to 2400.
TEST(SimPortLine, WrongRateWritesDoNotLand) {
  SimUpsConfig config;
  config.heldBaud = 2400;
  SimUps ups(config);
  SimPort port(ups);
  ASSERT_TRUE(port.Open(SimPort::kDefaultName, 9600));
  port.Write(BuildWriteOneRequest(1, 301, 8, Framing::Rtu));
  port.Advance(1000);
  EXPECT_EQ(ups.Setting(301), 1);
  EXPECT_TRUE(ups.Writes().empty());
  port.SetBaud(2400);
  port.Write(BuildWriteOneRequest(1, 301, 8, Framing::Rtu));
  port.Advance(1000);
  EXPECT_EQ(ups.Setting(301), 8);
}

}  // namespace
}  // namespace vixa::sim
