// Small seeded pseudo-random generator for the simulated UPS (splitmix64). Its own arithmetic
// rather than the standard distributions, whose results differ between library versions: the same
// seed gives the same demo run everywhere.
#pragma once

#include <cstdint>

namespace vixa::sim {

class SimRng {
 public:
  explicit SimRng(std::uint64_t seed = 1) : state_(seed) {}

  void Seed(std::uint64_t seed) { state_ = seed; }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [lo, hi).
  double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi].
  int Between(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

}  // namespace vixa::sim
