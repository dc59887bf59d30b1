#include "sim_frames.h"

#include <algorithm>

#include "sim_ups.h"

namespace vixa::sim {

namespace {

bool IsAsciiBody(std::uint8_t b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f') || b == '\r';
}

}  // namespace

void RequestAssembler::Reset() {
  state_ = State::Idle;
  buf_.clear();
}

std::int64_t RequestAssembler::PartialDeadlineUs() const {
  if (state_ == State::Idle) return -1;
  return lastUs_ + (state_ == State::Ascii ? kAsciiGapUs : rtuGapUs_);
}

std::vector<Bytes> RequestAssembler::Quiet(std::int64_t nowUs) {
  std::vector<Bytes> out;
  if (state_ == State::Idle || nowUs < PartialDeadlineUs()) return out;
  // A partial RTU frame is handed on: with an unknown function code silence is its only end,
  // and its CRC decides. A partial ASCII frame is noise.
  if (state_ == State::Rtu && !buf_.empty()) out.push_back(buf_);
  Reset();
  return out;
}

std::vector<Bytes> RequestAssembler::Feed(const std::uint8_t* data, std::size_t n,
                                          std::int64_t nowUs) {
  std::vector<Bytes> out = Quiet(nowUs);
  for (std::size_t i = 0; i < n; ++i) Take(data[i], out);
  lastUs_ = nowUs;
  return out;
}

void RequestAssembler::Take(std::uint8_t b, std::vector<Bytes>& out) {
  switch (state_) {
    case State::Idle:
      if (b == ':') {
        state_ = State::Ascii;
        buf_.assign(1, b);
      } else {
        state_ = State::Rtu;
        buf_.clear();
        TakeRtu(b, out);
      }
      return;
    case State::Ascii:
      if (b == '\n') {
        buf_.push_back(b);
        out.push_back(buf_);
        Reset();
      } else if (b == ':') {
        buf_.assign(1, b);  // a new start: the frame before it was cut short
      } else if (IsAsciiBody(b) && buf_.size() < kMaxFrame) {
        buf_.push_back(b);
      } else {
        // Not ASCII after all (an RTU frame to address 0x3A starts with ':'): take it as RTU.
        Bytes held;
        held.swap(buf_);
        state_ = State::Rtu;
        for (std::uint8_t h : held) TakeRtu(h, out);
        TakeRtu(b, out);
      }
      return;
    case State::Rtu:
      TakeRtu(b, out);
      return;
  }
}

void RequestAssembler::TakeRtu(std::uint8_t b, std::vector<Bytes>& out) {
  state_ = State::Rtu;
  buf_.push_back(b);
  const std::size_t expected = ups_.ExpectedRtuLength(buf_.data(), buf_.size());
  if (expected > 0 && buf_.size() >= expected) {
    out.push_back(buf_);
    Reset();
  } else if (buf_.size() >= kMaxFrame) {
    Reset();
  }
}

int RequestFunction(const Bytes& frame) {
  if (frame.empty()) return -1;
  const auto pdu = DecodeFrame(frame, frame[0] == ':' ? Framing::Ascii : Framing::Rtu);
  if (!pdu || pdu->size() < 2) return -1;
  return (*pdu)[1];
}

std::size_t ReplyLengthFor(const Bytes& frame) {
  if (frame.empty()) return 0;
  const Framing framing = frame[0] == ':' ? Framing::Ascii : Framing::Rtu;
  const auto pdu = DecodeFrame(frame, framing);
  if (!pdu || pdu->size() < 2) return 0;
  const bool rtu = framing == Framing::Rtu;
  switch ((*pdu)[1]) {
    case kFuncReadData:
    case kFuncReadStatus:
    case kFuncReadSettings:
    case kFuncModuleData:
      if (pdu->size() < 6) return rtu ? 5 : 11;
      return ReadResponseLength(static_cast<std::uint16_t>(((*pdu)[4] << 8) | (*pdu)[5]), framing);
    case kFuncWriteOne:
      return WriteOneResponseLength(framing);
    case kFuncCtrlCmd:
      return CtrlCmdResponseLength(framing);
    case kFuncHislog:
      return HislogResponseLength(framing);
    case kFuncSCode:
      return SCodeResponseLength(framing);
    default:
      return rtu ? 5 : 11;
  }
}

Bytes LineGarbage(std::size_t replyLength, int senderBaud, int receiverBaud, SimRng& rng) {
  if (senderBaud <= 0) senderBaud = 9600;
  if (receiverBaud <= 0) receiverBaud = 9600;
  // Fewer bytes than the reply: the program reads at most the reply's length, so a longer burst
  // would look like a frame of the right length.
  const int lo = std::min(senderBaud, receiverBaud);
  const int hi = std::max(senderBaud, receiverBaud);
  std::size_t n = replyLength * static_cast<std::size_t>(lo) / static_cast<std::size_t>(hi);
  if (replyLength <= 1) n = 2;
  else n = std::clamp<std::size_t>(n, 1, replyLength - 1);
  Bytes out(n);
  for (auto& b : out) {
    do {
      b = static_cast<std::uint8_t>(rng.Next() & 0xFF);
    } while (b == ':' || b == '\r' || b == '\n');
  }
  return out;
}

std::optional<Bytes> AnswerOnLine(SimUps& ups, const Bytes& frame, int lineBaud, SimRng& noise) {
  if (lineBaud <= 0 || ups.AcceptsBaud(lineBaud)) return ups.HandleFrame(frame);
  // The request was sent at another rate than the UPS holds: it heard noise, and what the
  // other side reads back is noise too (or nothing).
  if (ups.WrongRate() == WrongRateReply::Nothing) return std::nullopt;
  const std::size_t len = ReplyLengthFor(frame);
  if (len == 0) return std::nullopt;
  return LineGarbage(len, ups.HeldBaud(), lineBaud, noise);
}

}  // namespace vixa::sim
