// libFuzzer target for the request side of the simulated UPS: any bytes as one request frame
// (either framing), and any decoded PDU, are answered or ignored without a crash; a reply is
// always a frame the program's own decoder takes.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target sim_request_fuzz.
// Run:   build-fuzz/sim_request_fuzz -max_total_time=30
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/codec.h"
#include "sim_ups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vixa::sim::SimUps ups;
  const vixa::Bytes frame(data, data + size);
  if (auto reply = ups.HandleFrame(frame)) {
    const auto framing = !frame.empty() && frame[0] == ':' ? vixa::Framing::Ascii
                                                           : vixa::Framing::Rtu;
    if (!vixa::DecodeFrame(*reply, framing)) std::abort();
  }
  (void)ups.HandlePdu(frame);
  return 0;
}
