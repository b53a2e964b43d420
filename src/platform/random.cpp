#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace subpatrol {
namespace {

constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ULL;

// SplitMix64's finaliser: small, fast and well distributed.
std::uint64_t mixed(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void Random::seed(double seed) {
  const double bounded = std::isfinite(seed) ? std::clamp(std::trunc(seed), -1e15, 1e15) : 0.0;
  const auto whole = static_cast<std::int64_t>(bounded);
  // Mixed, so that neighbouring seeds start far apart instead of one step along the same sequence.
  state_ = mixed(static_cast<std::uint64_t>(whole) * kStep + 0x853C49E6748FEA9BULL);
}

double Random::next() {
  state_ += kStep;
  return static_cast<double>(mixed(state_) >> 40) / 16777216.0;  // the top 24 bits
}

}  // namespace subpatrol
