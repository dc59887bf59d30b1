// libFuzzer target for every parser of the frame codec, in both framings.
//
// Build: cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DUPSVIXA_FUZZ=ON \
//          -DUPSVIXA_GUI=OFF -DUPSVIXA_TESTS=OFF -DUPSVIXA_BENCH=OFF
//        cmake --build build-fuzz --target codec_fuzz
// Run:   build-fuzz/codec_fuzz -max_total_time=60
//
// Besides memory errors (AddressSanitizer), the target aborts when a parser breaks one of its
// promises: an accepted block carries exactly the requested words, a decoded request re-encodes
// to the frame it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/codec.h"

namespace {

using vixa::Bytes;
using vixa::Framing;
using vixa::RxStatus;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameIgnoringHexCase(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto upper = [](std::uint8_t c) {
      return static_cast<std::uint8_t>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

void ParseBlock(const Bytes& rx, std::uint8_t address, std::uint8_t function, std::uint16_t count,
                Framing framing) {
  const vixa::BlockReply r = vixa::ParseReadResponse(rx, address, function, count, framing);
  Require(r.status != RxStatus::NoRecord);
  Require(r.status == RxStatus::Accepted ? r.words.size() == count : r.words.empty());
  if (r.status == RxStatus::Accepted)
    Require(rx.size() == vixa::ReadResponseLength(count, framing));
}

void RunAll(const Bytes& rx, std::uint8_t address, Framing framing) {
  const std::uint8_t functions[] = {vixa::kFuncReadData, vixa::kFuncReadStatus,
                                    vixa::kFuncReadSettings, vixa::kFuncModuleData};
  // Counts the program uses, plus the count that makes this input the expected length, so the
  // checks past the length test are reached.
  const std::size_t perWord = framing == Framing::Rtu ? 2 : 4;
  const std::size_t overhead = framing == Framing::Rtu ? 5 : 11;
  const std::uint16_t fitting = rx.size() >= overhead && rx.size() - overhead < 0x10000 * perWord
                                    ? static_cast<std::uint16_t>((rx.size() - overhead) / perWord)
                                    : 0;
  for (std::uint8_t fn : functions) {
    for (std::uint16_t n : {std::uint16_t{80}, std::uint16_t{120}, fitting}) {
      ParseBlock(rx, address, fn, n, framing);
    }
  }

  const vixa::HislogReply h = vixa::ParseHislogResponse(rx, address, framing);
  if (h.status == RxStatus::Accepted) Require(rx.size() == vixa::HislogResponseLength(framing));
  const vixa::SCodeReply s = vixa::ParseSCodeResponse(rx, address, framing);
  if (s.status == RxStatus::Accepted) Require(rx.size() == vixa::SCodeResponseLength(framing));
  const RxStatus w = vixa::ParseWriteOneResponse(rx, address, framing);
  if (w == RxStatus::Accepted) Require(rx.size() == vixa::WriteOneResponseLength(framing));

  if (auto pdu = vixa::DecodeFrame(rx, framing)) {
    Require(pdu->size() >= 2);
    const Bytes again = vixa::EncodeFrame(*pdu, framing);
    Require(framing == Framing::Rtu ? again == rx : SameIgnoringHexCase(again, rx));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes rx(data, data + size);
  // Address 1 is the usual setting; the frame's own address reaches the checks past it.
  const std::uint8_t ownRtu = size > 0 ? data[0] : 1;
  const std::uint8_t ownAscii =
      size > 2 ? static_cast<std::uint8_t>(vixa::HexValue(static_cast<char>(data[1])) << 4 |
                                           vixa::HexValue(static_cast<char>(data[2])))
               : 1;
  RunAll(rx, 1, Framing::Rtu);
  if (ownRtu != 1) RunAll(rx, ownRtu, Framing::Rtu);
  RunAll(rx, 1, Framing::Ascii);
  if (ownAscii != 1) RunAll(rx, ownAscii, Framing::Ascii);
  return 0;
}
