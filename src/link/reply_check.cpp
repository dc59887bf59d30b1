/*
 * Sorts a refused reply into one fault for diagnostics. Empty input means no reply. Bytes that do
 * not decode count as a bad checksum or as garble, depending on their framing. A decoded frame is
 * judged by its address and function byte.
 */
#include "link/reply_check.h"

#include <algorithm>

namespace vixa {

namespace {

constexpr std::uint8_t kExceptionFlag = 0x80;
constexpr std::size_t kRtuExceptionBytes = 5;  // address, function|0x80, code, CRC (2)

bool IsHexChar(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A frame that fails only its checksum: every marker and length in place.
bool WholeFrameApartFromCheck(const Bytes& rx, std::size_t expected, Framing framing) {
  // RTU carries no markers, so only the length counts: either the full expected reply or a
  // five-byte exception.
  if (framing == Framing::Rtu) return rx.size() == expected || rx.size() == kRtuExceptionBytes;
  const std::size_t n = rx.size();
  // An ASCII frame is ':' plus an even number of hex characters plus CR LF, so its length is odd
  // and at least nine.
  if (n < 9 || n % 2 == 0 || rx[0] != ':' || rx[n - 2] != 0x0D || rx[n - 1] != 0x0A) return false;
  return std::all_of(rx.begin() + 1, rx.end() - 2, IsHexChar);
}

}  // namespace

ReplyFault ClassifyReply(RxStatus status, const Bytes& rx, std::size_t expected,
                         std::uint8_t address, std::uint8_t function, Framing framing) {
  if (status == RxStatus::Accepted || status == RxStatus::NoRecord) return ReplyFault::None;
  if (rx.empty()) return ReplyFault::NoReply;
  const auto pdu = DecodeFrame(rx, framing);
  if (!pdu) {
    return WholeFrameApartFromCheck(rx, expected, framing) ? ReplyFault::BadChecksum
                                                           : ReplyFault::Garbled;
  }
  if (pdu->size() < 2) return ReplyFault::Garbled;
  if ((*pdu)[0] != address) return ReplyFault::WrongAddress;
  if ((*pdu)[1] == (function | kExceptionFlag)) return ReplyFault::Exception;
  return ReplyFault::Garbled;
}

}  // namespace vixa
