#pragma once
// How the game turns reals into whole numbers.
#include <climits>
#include <cmath>

namespace subpatrol {

// A whole-numbered real as an int. Beyond the int range it is held at the nearer end, and
// NaN gives 0: a state field set to any number at all must never turn into undefined
// behaviour on its way to a pixel or a read-out.
inline int saturatedInt(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

// A real used as a pixel coordinate, colour, scale or index: nearest whole number,
// halves away from zero (0.5 gives 1, -2.5 gives -3).
inline int roundHalfAway(double value) { return saturatedInt(std::round(value)); }

// INT in a formula: rounds down.
inline int intFloor(double value) { return saturatedInt(std::floor(value)); }

}  // namespace subpatrol
