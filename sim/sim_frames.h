// Line-level helpers shared by the simulated UPS's carriers (SimPort, SimServer): reassembling
// request frames from a byte stream, and what a receiver at the wrong rate makes of a reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/codec.h"
#include "sim_rng.h"

namespace vixa::sim {

class SimUps;

// Cuts a received byte stream into request frames. ASCII frames run from ':' to LF. RTU frames
// are cut at the length their function code implies (SimUps::ExpectedRtuLength); a silence of
// the gap time ends a partial RTU frame (it is handed on as it is, to be checked by its CRC), so
// the assembler resynchronises after line noise. Time is in microseconds of any clock.
class RequestAssembler {
 public:
  explicit RequestAssembler(const SimUps& ups) : ups_(ups) {}

  void SetRtuGapUs(std::int64_t gapUs) { rtuGapUs_ = gapUs; }
  std::int64_t RtuGapUs() const { return rtuGapUs_; }
  // Bytes that arrived at `nowUs`; returns the frames they complete.
  std::vector<Bytes> Feed(const std::uint8_t* data, std::size_t n, std::int64_t nowUs);
  // The line has been quiet up to `nowUs`: a partial frame older than its gap is ended.
  std::vector<Bytes> Quiet(std::int64_t nowUs);
  bool Partial() const { return state_ != State::Idle; }
  // When a partial frame will be ended by silence if nothing more arrives; -1 if none.
  std::int64_t PartialDeadlineUs() const;
  void Reset();

  // Longest frame kept; beyond it the partial frame is dropped as noise.
  static constexpr std::size_t kMaxFrame = 600;
  // An ASCII frame may pause this long between characters.
  static constexpr std::int64_t kAsciiGapUs = 1'000'000;

 private:
  enum class State { Idle, Ascii, Rtu };
  void Take(std::uint8_t b, std::vector<Bytes>& out);
  void TakeRtu(std::uint8_t b, std::vector<Bytes>& out);

  const SimUps& ups_;
  State state_ = State::Idle;
  Bytes buf_;
  std::int64_t lastUs_ = 0;
  std::int64_t rtuGapUs_ = 20'000;
};

// Length of the reply a well-formed request frame asks for (what the program expects to read),
// without touching any UPS state; 0 for a frame that does not decode.
std::size_t ReplyLengthFor(const Bytes& requestFrame);
// The function code of a well-formed request frame, -1 for one that does not decode.
int RequestFunction(const Bytes& requestFrame);

// What a receiver set to `receiverBaud` sees of a reply of `replyLength` bytes sent at
// `senderBaud`: noise, about replyLength * slower rate / faster rate bytes but always fewer than
// replyLength (at least one), none of them ':' CR or LF.
Bytes LineGarbage(std::size_t replyLength, int senderBaud, int receiverBaud, SimRng& rng);

// What comes back on a line running at `lineBaud` (0: unknown, taken as right) when `frame` is
// sent to `ups`: its reply when the rate is the one it holds, else line noise or silence, as the
// UPS is configured. Nothing for no reply.
std::optional<Bytes> AnswerOnLine(SimUps& ups, const Bytes& frame, int lineBaud, SimRng& noise);

}  // namespace vixa::sim
