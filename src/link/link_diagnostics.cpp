/*
 * Each reply step becomes one ReplyFault, counted in two tallies per outcome: the total since the
 * connection was made, and the failures since the last good reply, which a good reply zeroes.
 * MainFault, DamagedSinceGood and DamagedDominates read only the since-good tally. Reason builds
 * the one-line text from them, with the link-loss line in front once any loss was counted.
 * CountLinkLoss freezes the good-cycle count, so the loss text gives the cycles completed before
 * that loss.
 */
#include "link/link_diagnostics.h"

#include "texts/link_texts.h"

namespace vixa {

namespace {

// Puts `count` in place of the first "{}".
std::string WithCount(std::string s, int count) {
  // Only the first "{}" is filled, so a text with two keeps the second for a later call; Reason
  // relies on this to put two counts into the damaged text.
  const auto at = s.find("{}");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(count));
  return s;
}

std::string WithCount(const LocalText& text, int lang, int count) {
  return WithCount(std::string(text.Str(lang)), count);
}

// None has no text, so Reason adds no fault part when nothing failed since the last good reply.
const LocalText* FaultText(ReplyFault f) {
  switch (f) {
    case ReplyFault::NoReply: return &LinkNoReplyText;
    case ReplyFault::BadChecksum: return &LinkBadChecksumText;
    case ReplyFault::WrongAddress: return &LinkWrongAddressText;
    case ReplyFault::Exception: return &LinkExceptionText;
    case ReplyFault::Garbled: return &LinkGarbledText;
    case ReplyFault::None: break;
  }
  return nullptr;
}

}  // namespace

void LinkDiagnostics::NoteReply(RxStatus status, const Bytes& rx, std::size_t expected,
                                std::uint8_t address, std::uint8_t function, Framing framing) {
  CountReply(ClassifyReply(status, rx, expected, address, function, framing));
}

void LinkDiagnostics::CountReply(ReplyFault outcome) {
  // The total counts good replies too; the since-good tally only ever holds failures.
  ++total_[Index(outcome)];
  if (outcome == ReplyFault::None) {
    sinceGood_.fill(0);
  } else {
    ++sinceGood_[Index(outcome)];
  }
}

void LinkDiagnostics::CountLinkLoss() {
  ++linkLosses_;
  goodCyclesAtLoss_ = goodCycles_;
}

ReplyFault LinkDiagnostics::MainFault() const {
  static constexpr ReplyFault kByWeight[] = {ReplyFault::WrongAddress, ReplyFault::Exception,
                                             ReplyFault::BadChecksum, ReplyFault::Garbled,
                                             ReplyFault::NoReply};
  ReplyFault best = ReplyFault::None;
  int most = 0;
  // The strict comparison keeps the earlier entry on a tie: with 3 no-replies and 3 bad checksums,
  // BadChecksum wins. When every count is zero, None is returned.
  for (ReplyFault f : kByWeight) {
    if (CountSinceGood(f) > most) {
      most = CountSinceGood(f);
      best = f;
    }
  }
  return best;
}

int LinkDiagnostics::DamagedSinceGood() const {
  return CountSinceGood(ReplyFault::BadChecksum) + CountSinceGood(ReplyFault::Garbled);
}

bool LinkDiagnostics::DamagedDominates() const {
  const int damaged = DamagedSinceGood();
  // Example: 2 bad checksums, 1 garbled and 3 no-replies give damaged 3, which is not below 3;
  // NoReply leads the single faults, so damage dominates.
  if (damaged == 0 || damaged < CountSinceGood(ReplyFault::NoReply)) return false;
  const ReplyFault main = MainFault();
  if (main == ReplyFault::NoReply) return true;
  return (main == ReplyFault::BadChecksum || main == ReplyFault::Garbled) &&
         CountSinceGood(ReplyFault::BadChecksum) > 0 && CountSinceGood(ReplyFault::Garbled) > 0;
}

std::string LinkDiagnostics::LinkLostReason(int lang) const {
  return WithCount(LinkLostText, lang, goodCyclesAtLoss_);
}

std::string LinkDiagnostics::Reason(int lang) const {
  std::string reason = linkLosses_ > 0 ? LinkLostReason(lang) : std::string();
  if (DamagedDominates()) {
    if (!reason.empty()) reason += LinkReasonSeparator.Str(lang);
    std::string damaged = WithCount(LinkDamagedText, lang, DamagedSinceGood());
    // The first call filled the damaged count into the first placeholder; this one puts the
    // unanswered count into the next.
    reason += WithCount(damaged, CountSinceGood(ReplyFault::NoReply));
    return reason;
  }
  const ReplyFault fault = MainFault();
  if (const LocalText* text = FaultText(fault)) {
    if (!reason.empty()) reason += LinkReasonSeparator.Str(lang);
    reason += WithCount(*text, lang, CountSinceGood(fault));
  }
  return reason;
}

}  // namespace vixa
