// Line noise against the response checks: how many damaged replies the parsers accept, and how
// many wrong register values get through, at a few bit error rates in both framings.
//
// Each cycle is the set of blocks a modular UPS answers in one acquisition cycle (data block,
// three status blocks, two module data blocks). Every bit of every reply is flipped on its own
// with the given probability (seeded, so runs repeat exactly). A reply with at least one flipped
// bit is "damaged"; when the parser accepts it anyway, every word that differs from what the UPS
// sent is a wrong value on the screen.
//
// Usage: noise_bench [--cycles N] [--seed S]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "link/codec.h"

namespace {

using vixa::Bytes;
using vixa::Framing;

constexpr std::uint8_t kAddress = 1;

struct CycleBlock {
  std::uint8_t function;
  std::uint16_t count;
};

// Data 1..80, status 81..160, 161..240 and 3071..3190, module data 2000..2072 and 2073..2152.
constexpr CycleBlock kCycle[] = {
    {vixa::kFuncReadData, 80},    {vixa::kFuncReadStatus, 80},  {vixa::kFuncReadStatus, 80},
    {vixa::kFuncReadStatus, 120}, {vixa::kFuncModuleData, 73}, {vixa::kFuncModuleData, 80},
};

struct Tally {
  long long replies = 0;
  long long damaged = 0;           // replies with at least one flipped bit
  long long acceptedDamaged = 0;   // of those, accepted by the parser
  long long acceptedWrong = 0;     // of those, with at least one wrong word (a case change of a
                                   // hex digit, 'A' -> 'a', damages nothing)
  long long wrongValues = 0;       // words of accepted replies that differ from the sent ones
  long long acceptedClean = 0;     // undamaged replies accepted (must equal replies - damaged)
};

// Register contents as a UPS reports them: many zero words (absent phases, alarms off) and
// small measurements, so the hex text is full of '0' digits.
std::vector<std::uint16_t> RegisterWords(std::mt19937_64& rng, std::uint16_t count) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> small(0, 999);
  std::uniform_int_distribution<int> any(0, 0xFFFF);
  std::vector<std::uint16_t> words(count);
  for (auto& w : words) {
    const int k = kind(rng);
    w = static_cast<std::uint16_t>(k < 5 ? 0 : k < 9 ? small(rng) : any(rng));
  }
  return words;
}

Bytes Reply(std::uint8_t function, const std::vector<std::uint16_t>& words, Framing framing) {
  Bytes pdu{kAddress, function, static_cast<std::uint8_t>(2 * words.size())};
  for (std::uint16_t w : words) {
    pdu.push_back(static_cast<std::uint8_t>(w >> 8));
    pdu.push_back(static_cast<std::uint8_t>(w & 0xFF));
  }
  return vixa::EncodeFrame(pdu, framing);
}

// Flips each bit with probability `ber`; returns the number of flipped bits. The gap to the
// next flipped bit is drawn from the geometric distribution, so a clean frame costs one draw.
class Noise {
 public:
  Noise(double ber, std::uint64_t seed) : rng_(seed), gap_(ber) { next_ = gap_(rng_); }

  int Apply(Bytes& frame) {
    const long long bits = static_cast<long long>(frame.size()) * 8;
    int flipped = 0;
    while (next_ < bits - done_) {
      const long long at = done_ + next_;
      frame[static_cast<std::size_t>(at / 8)] ^= static_cast<std::uint8_t>(1u << (at % 8));
      ++flipped;
      done_ = at + 1;
      next_ = gap_(rng_);
    }
    next_ -= bits - done_;
    done_ = 0;
    return flipped;
  }

 private:
  std::mt19937_64 rng_;
  std::geometric_distribution<long long> gap_;
  long long next_ = 0;  // clean bits before the next flipped one
  long long done_ = 0;  // bits of the current frame already passed
};

Tally Run(Framing framing, double ber, long long cycles, std::uint64_t seed) {
  std::mt19937_64 values(seed);
  Noise noise(ber, seed ^ 0x9E3779B97F4A7C15ull);
  Tally t;
  for (long long c = 0; c < cycles; ++c) {
    for (const CycleBlock& b : kCycle) {
      const auto words = RegisterWords(values, b.count);
      Bytes rx = Reply(b.function, words, framing);
      const bool damaged = noise.Apply(rx) > 0;
      const vixa::BlockReply r = vixa::ParseReadResponse(rx, kAddress, b.function, b.count, framing);
      ++t.replies;
      if (damaged) ++t.damaged;
      if (r.status != vixa::RxStatus::Accepted) continue;
      if (!damaged) {
        ++t.acceptedClean;
        continue;
      }
      ++t.acceptedDamaged;
      long long wrong = 0;
      for (std::size_t i = 0; i < words.size(); ++i) wrong += r.words[i] != words[i];
      t.wrongValues += wrong;
      t.acceptedWrong += wrong > 0;
    }
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  long long cycles = 2000;
  std::uint64_t seed = 20240611;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--cycles") == 0) {
      cycles = std::atoll(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: noise_bench [--cycles N] [--seed S]\n");
      return 2;
    }
  }
  if (cycles <= 0) cycles = 1;

  std::printf("%lld acquisition cycles of %zu replies each, seed %llu\n", cycles,
              sizeof kCycle / sizeof kCycle[0], static_cast<unsigned long long>(seed));
  std::printf("%-6s %8s %9s %9s %17s %15s %13s\n", "frame", "BER", "replies", "damaged",
              "damaged accepted", "wrong replies", "wrong values");
  bool cleanLost = false;
  for (const double ber : {1e-4, 1e-3, 1e-2}) {
    for (const Framing framing : {Framing::Ascii, Framing::Rtu}) {
      const Tally t = Run(framing, ber, cycles, seed);
      std::printf("%-6s %8.0e %9lld %9lld %17lld %15lld %13lld\n",
                  framing == Framing::Rtu ? "RTU" : "ASCII", ber, t.replies, t.damaged,
                  t.acceptedDamaged, t.acceptedWrong, t.wrongValues);
      cleanLost = cleanLost || t.acceptedClean != t.replies - t.damaged;
    }
  }
  if (cleanLost) {
    std::fprintf(stderr, "noise_bench: an undamaged reply was refused\n");
    return 1;
  }
  return 0;
}
