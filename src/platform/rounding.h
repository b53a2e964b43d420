#pragma once
// How the game turns reals into whole numbers.
#include <cmath>

namespace subpatrol {

// A real used as a pixel coordinate, colour, scale or index: nearest whole number,
// halves away from zero (0.5 gives 1, -2.5 gives -3).
inline int roundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

// INT in a formula: rounds down.
inline int intFloor(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace subpatrol
