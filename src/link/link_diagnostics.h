// The link's own counts of how its replies went, and the one-line reason they give when the link
// fails: a service engineer facing a silent RS-485 line learns whether nothing answers, the line
// corrupts the checksums, another slave answers, the UPS refuses with exceptions, or the rate or
// framing is wrong.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/codec.h"
#include "link/reply_check.h"
#include "platform/bytes.h"

namespace vixa {

class LinkDiagnostics {
 public:
  // Forgets every count (a new connection).
  void Reset() { *this = LinkDiagnostics(); }

  // One reply step: classifies what was read and counts it.
  void NoteReply(RxStatus status, const Bytes& rx, std::size_t expected, std::uint8_t address,
                 std::uint8_t function, Framing framing);
  void CountReply(ReplyFault outcome);
  // An acquisition cycle ended with the link up.
  void CountGoodCycle() { ++goodCycles_; }
  // The link supervision declared the link lost.
  void CountLinkLoss();

  // Replies of `outcome` since the connection was made (None: the good replies).
  int Count(ReplyFault outcome) const { return total_[Index(outcome)]; }
  // Failed replies of `outcome` since the last good reply.
  int CountSinceGood(ReplyFault outcome) const { return sinceGood_[Index(outcome)]; }
  int GoodReplies() const { return Count(ReplyFault::None); }
  int GoodCycles() const { return goodCycles_; }
  int LinkLosses() const { return linkLosses_; }
  // Good cycles that had ended when the link was last lost.
  int GoodCyclesAtLoss() const { return goodCyclesAtLoss_; }

  // The failure the replies since the last good one show most often (None if there is none).
  // Ties go to the more telling one: wrong address, exception, bad checksum, garbled, no reply.
  ReplyFault MainFault() const;
  // True when line noise explains the failures better than any one fault: damaged replies (bad
  // checksum or garbled) since the last good one are at least as many as the unanswered
  // requests, and either silence leads the single faults or both kinds of damage occur. A noisy
  // line corrupts some replies and, by corrupting requests, leaves others unanswered; a wrong
  // rate gives garbled replies only and a bad checksum alone keeps its own name.
  bool DamagedDominates() const;
  // Replies since the last good one that arrived damaged (bad checksum or garbled).
  int DamagedSinceGood() const;

  // One line in `lang`: the last link loss, if any, then the damaged and unanswered counts when
  // damage dominates, else the main fault with its count. Empty when nothing failed.
  std::string Reason(int lang) const;
  // "Link lost after N good cycles" in `lang`.
  std::string LinkLostReason(int lang) const;

 private:
  static std::size_t Index(ReplyFault f) { return static_cast<std::size_t>(f); }
  static constexpr std::size_t kOutcomes = static_cast<std::size_t>(ReplyFault::Garbled) + 1;

  std::array<int, kOutcomes> total_{};
  std::array<int, kOutcomes> sinceGood_{};
  int goodCycles_ = 0;
  int linkLosses_ = 0;
  int goodCyclesAtLoss_ = 0;
};

}  // namespace vixa
