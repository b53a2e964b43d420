#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace subpatrol {

void Random::seed(double seed) {
  const double bounded = std::isfinite(seed) ? std::clamp(std::trunc(seed), -1e15, 1e15) : 0.0;
  const auto whole = static_cast<std::int64_t>(bounded);
  state_ = static_cast<std::uint64_t>(whole) * 0x9E3779B97F4A7C15ULL + 0x853C49E6748FEA9BULL;
}

double Random::next() {
  // SplitMix64: small, fast and well distributed.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 40) / 16777216.0;
}

}  // namespace subpatrol
