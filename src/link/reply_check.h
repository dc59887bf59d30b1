// Why the link refused a reply: the codec's parse results only say accepted or not; this tells
// the failures apart for the link's diagnostics (a silent line, a corrupted checksum, another
// slave answering, an exception from the UPS, or bytes that do not make a frame).
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/codec.h"
#include "platform/bytes.h"

namespace vixa {

enum class ReplyFault {
  None,          // a valid answer (accepted, or a record exception that ends a download)
  NoReply,       // nothing arrived within the reply wait
  BadChecksum,   // a whole frame whose CRC / LRC does not match
  WrongAddress,  // a valid frame from another slave address
  Exception,     // a valid exception reply (function | 0x80) from this address
  Garbled,       // wrong length, missing markers, non-hex characters, wrong function or count
};

// Classifies what a reply step read (`rx`, at most `expected` bytes) for a request of `function`
// to `address`, given the status the codec's parse gave it.
ReplyFault ClassifyReply(RxStatus status, const Bytes& rx, std::size_t expected,
                         std::uint8_t address, std::uint8_t function, Framing framing);

}  // namespace vixa
