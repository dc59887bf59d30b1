/*
 * Carries bytes between a test and a SimUps on a virtual clock. Write stamps each request byte
 * with the time its last bit reaches the line and feeds it to a RequestAssembler. Deliver answers
 * each complete frame and queues every reply byte in inflight_ with its arrival time. AdvanceUs
 * moves the clock, closes partial frames whose silence gap has passed and may tick the UPS.
 * TakeArrived moves the bytes that are due into rx_, which Read, Purge and Pump drain. Close
 * empties both queues and resets the assembler, so a reopened port never sees a reply from before.
 */
#include "sim_port.h"

#include <algorithm>
#include <cmath>

namespace vixa::sim {

SimPort::SimPort(SimUps& ups, std::string deviceName)
    : ups_(ups), name_(std::move(deviceName)), assembler_(ups) {}

bool SimPort::Open(const std::string& name, int baud) {
  if (open_) Close();
  if (name != name_ || unplugged_ || openFailure_ != OpenFailure::None || baud <= 0) return false;
  baud_ = baud;
  open_ = true;
  return true;
}

void SimPort::Close() {
  open_ = false;
  inflight_.clear();
  rx_.clear();
  unreported_ = 0;
  unreportedLf_ = false;
  assembler_.Reset();
}

void SimPort::SetBaud(int baud) {
  if (baud <= 0) throw PortError("simulated port: invalid baud rate " + std::to_string(baud));
  baud_ = baud;
}

void SimPort::Require(const char* operation) const {
  if (!open_) throw PortError(std::string("simulated port not open: ") + operation);
  if (unplugged_) throw PortError(std::string("simulated port vanished: ") + operation);
}

std::int64_t SimPort::ByteTimeUs(std::size_t count) const {
  // Ten bits per byte, so the time is count * 10 * 1e6 / baud, rounded. For example, 4 bytes at
  // 9600 give 4e7 / 9600 = 4166.7, which rounds to 4167 us. Open and SetBaud keep baud_ positive,
  // so there is no division by zero.
  return static_cast<std::int64_t>(std::llround(static_cast<double>(count) * 1e7 / baud_));
}

void SimPort::Write(const Bytes& data) {
  Require("write");
  if (data.empty()) return;
  // A write that comes while an earlier one is still going out queues behind it, and is never
  // timed before the present.
  const std::int64_t start = std::max(nowUs_, txBusyUntilUs_);
  // A partial RTU frame ends after a silence of a few characters (at least 20 ms).
  assembler_.SetRtuGapUs(std::max<std::int64_t>(20'000, ByteTimeUs(4)));
  // Each byte reaches the UPS when its last bit is on the line.
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Byte i is complete after i + 1 byte times. At 9600 the first byte lands 1042 us after start.
    const std::int64_t at = start + ByteTimeUs(i + 1);
    for (const Bytes& frame : assembler_.Feed(&data[i], 1, at)) Deliver(frame, at);
  }
  // The next Write starts only after the last byte of this one.
  txBusyUntilUs_ = start + ByteTimeUs(data.size());
}

// The UPS's answer to one frame that was complete at `endUs`.
void SimPort::Deliver(const Bytes& frame, std::int64_t endUs) {
  ++framesWritten_;
  auto answer = AnswerOnLine(ups_, frame, baud_, noise_);
  // An empty answer means the UPS stays silent, and nothing is queued.
  if (!answer) return;
  const Bytes reply = std::move(*answer);
  // Noise from a UPS at another rate is sent at the UPS's rate.
  const int sendBaud = ups_.AcceptsBaud(baud_) ? baud_ : ups_.HeldBaud();
  std::int64_t start = endUs + processingUs_;
  // A reply never overtakes bytes already in flight, so inflight_ stays sorted by arrival time.
  if (!inflight_.empty()) start = std::max(start, inflight_.back().atUs);
  for (std::size_t i = 0; i < reply.size(); ++i) {
    const auto at = start + static_cast<std::int64_t>(
                                std::llround(static_cast<double>(i + 1) * 1e7 / sendBaud));
    inflight_.push_back({at, reply[i]});
  }
}

void SimPort::AdvanceUs(std::int64_t microseconds) {
  if (microseconds <= 0) return;
  nowUs_ += microseconds;
  // A partial frame ends when its silence gap is over, not when the test looks.
  const std::int64_t ended = assembler_.PartialDeadlineUs();
  for (const Bytes& frame : assembler_.Quiet(nowUs_)) Deliver(frame, ended);
  if (driveUpsTime_) ups_.AdvanceTime(static_cast<double>(microseconds) / 1e6);
}

std::int64_t SimPort::LastArrivalUs() const {
  return inflight_.empty() ? -1 : inflight_.back().atUs;
}

void SimPort::TakeArrived() {
  // inflight_ is sorted, so the loop can stop at the first byte that is not yet due.
  while (!inflight_.empty() && inflight_.front().atUs <= nowUs_) {
    const std::uint8_t b = inflight_.front().byte;
    inflight_.pop_front();
    rx_.push_back(b);
    ++unreported_;
    // Pump reports this LF once, then clears the flag.
    if (b == 0x0A) unreportedLf_ = true;
  }
}

Bytes SimPort::Read(std::size_t max) {
  Require("read");
  TakeArrived();
  // A max of 0, or an empty buffer, returns an empty result and leaves rx_ as it is.
  const std::size_t n = std::min(max, rx_.size());
  Bytes out(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

void SimPort::Purge() {
  Require("purge");
  TakeArrived();
  // Only bytes that have already arrived are dropped. Bytes still in flight arrive later and are
  // read as usual.
  rx_.clear();
}

PortEvents SimPort::Pump() {
  PortEvents ev;
  // On a closed port Pump reports nothing and does not throw, unlike Read and Purge.
  if (!open_) return ev;
  if (unplugged_) {
    ev.failed = true;
    return ev;
  }
  TakeArrived();
  ev.received = unreported_;
  ev.lfSeen = unreportedLf_;
  // Each arrived byte is counted in exactly one Pump result.
  unreported_ = 0;
  unreportedLf_ = false;
  return ev;
}

}  // namespace vixa::sim
