#pragma once
// The game's uniform random numbers: the same seed gives the same sequence everywhere.
#include <cstdint>

namespace subpatrol {

class Random {
 public:
  void seed(double seed);
  // Uniform in [0, 1), in steps of 2^-24 so that the value is exact as a single-precision real.
  double next();

 private:
  std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

}  // namespace subpatrol
