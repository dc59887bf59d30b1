// Frame codec throughput: requests built and responses parsed per second, in both framings.
// The data block (80 registers, function 0x03) is the frame the acquisition cycle exchanges most.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "link/codec.h"

namespace {

using vixa::Bytes;
using vixa::Framing;

// The same address builds each frame and is the address the parsers expect, so changing it in one
// place changes both.
constexpr std::uint8_t kAddress = 1;
constexpr std::uint16_t kDataStart = 1;

// The argument of each registration is a Framing value cast to int; it is cast back here.
Framing FramingArg(const benchmark::State& state) { return static_cast<Framing>(state.range(0)); }

void SetFramingLabel(benchmark::State& state) {
  state.SetLabel(FramingArg(state) == Framing::Rtu ? "RTU" : "ASCII");
}

// A response of `count` registers as the UPS would send it.
Bytes BlockResponse(std::uint8_t function, std::uint16_t count, Framing framing) {
  // Address, function, then a byte count of two per register. The counts used here fit in one
  // byte: 80 gives 160 and 120 gives 240.
  Bytes pdu{kAddress, function, static_cast<std::uint8_t>(2 * count)};
  for (std::uint16_t i = 0; i < count; ++i) {
    // The values differ from register to register, so the parser decodes varied data. For example,
    // i = 1 gives 0x1357 + 97 = 0x13B8.
    const auto word = static_cast<std::uint16_t>(0x1357 + 97 * i);
    // Each register goes out high byte first.
    pdu.push_back(static_cast<std::uint8_t>(word >> 8));
    pdu.push_back(static_cast<std::uint8_t>(word & 0xFF));
  }
  return vixa::EncodeFrame(pdu, framing);
}

void BM_BuildDataRequest(benchmark::State& state) {
  const Framing framing = FramingArg(state);
  const std::uint16_t count = 80;
  for (auto _ : state) {
    Bytes frame = vixa::BuildReadRequest(kAddress, vixa::kFuncReadData, kDataStart, count, framing);
    // These two calls keep the built frame from being optimised away, so the build is really
    // timed.
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  // Each iteration builds one request, so items per second reads as requests per second.
  state.SetItemsProcessed(state.iterations());
  SetFramingLabel(state);
}
BENCHMARK(BM_BuildDataRequest)
    ->Arg(static_cast<int>(Framing::Ascii))
    ->Arg(static_cast<int>(Framing::Rtu));

// Parsing a read-block reply of `count` registers of `function`.
void ParseBlockResponse(benchmark::State& state, std::uint8_t function, std::uint16_t count) {
  const Framing framing = FramingArg(state);
  // The reply is encoded once, outside the loop, so only parsing is timed.
  const Bytes rx = BlockResponse(function, count, framing);
  for (auto _ : state) {
    vixa::BlockReply reply = vixa::ParseReadResponse(rx, kAddress, function, count, framing);
    // A refused reply would time an error path instead, so the run stops and is marked.
    if (reply.status != vixa::RxStatus::Accepted) {
      state.SkipWithError("reply not accepted");
      break;
    }
    benchmark::DoNotOptimize(reply.words.data());
  }
  state.SetItemsProcessed(state.iterations());
  // The byte count uses the encoded frame, so an ASCII reply counts more bytes than the same RTU
  // reply.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rx.size()));
  SetFramingLabel(state);
}

void BM_ParseDataResponse(benchmark::State& state) {
  ParseBlockResponse(state, vixa::kFuncReadData, 80);
}
BENCHMARK(BM_ParseDataResponse)
    ->Arg(static_cast<int>(Framing::Ascii))
    ->Arg(static_cast<int>(Framing::Rtu));

// The largest block of the cycle: 120 status registers from 3071.
void BM_ParseLargestStatusResponse(benchmark::State& state) {
  ParseBlockResponse(state, vixa::kFuncReadStatus, 120);
}
BENCHMARK(BM_ParseLargestStatusResponse)
    ->Arg(static_cast<int>(Framing::Ascii))
    ->Arg(static_cast<int>(Framing::Rtu));

void BM_ParseSCodeResponse(benchmark::State& state) {
  const Framing framing = FramingArg(state);
  // A byte count of 0x48 (72) matches the 72 bytes the next line appends.
  Bytes pdu{kAddress, vixa::kFuncSCode, 0x48};
  for (int i = 0; i < 72; ++i) pdu.push_back(static_cast<std::uint8_t>(i * 7));
  const Bytes rx = vixa::EncodeFrame(pdu, framing);
  for (auto _ : state) {
    vixa::SCodeReply reply = vixa::ParseSCodeResponse(rx, kAddress, framing);
    if (reply.status != vixa::RxStatus::Accepted) {
      state.SkipWithError("reply not accepted");
      break;
    }
    benchmark::DoNotOptimize(reply.record);
  }
  state.SetItemsProcessed(state.iterations());
  SetFramingLabel(state);
}
BENCHMARK(BM_ParseSCodeResponse)
    ->Arg(static_cast<int>(Framing::Ascii))
    ->Arg(static_cast<int>(Framing::Rtu));

// UPS side: a request decoded and its 80-register reply encoded.
void BM_UpsServeDataRequest(benchmark::State& state) {
  const Framing framing = FramingArg(state);
  const Bytes request =
      vixa::BuildReadRequest(kAddress, vixa::kFuncReadData, kDataStart, 80, framing);
  for (auto _ : state) {
    auto pdu = vixa::DecodeFrame(request, framing);
    if (!pdu) {
      state.SkipWithError("request not decoded");
      break;
    }
    // Byte 1 of the decoded request is used as the function code, in the same
    // address-then-function order that BlockResponse writes.
    Bytes reply = BlockResponse((*pdu)[1], 80, framing);
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetItemsProcessed(state.iterations());
  SetFramingLabel(state);
}
BENCHMARK(BM_UpsServeDataRequest)
    ->Arg(static_cast<int>(Framing::Ascii))
    ->Arg(static_cast<int>(Framing::Rtu));

}  // namespace

BENCHMARK_MAIN();
