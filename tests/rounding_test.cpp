#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace subpatrol {
namespace {

// Reals beyond the int range, infinities and NaN turn into the nearest end of the range
// (NaN into 0) instead of undefined behaviour; whole numbers in range are unchanged.
TEST(Rounding, HoldsEveryRealInTheIntRange) {
  const struct {
    double value;
    int rounded;  // halves away from zero
    int floored;  // INT
  } cases[] = {
      {2.5, 3, 2},
      {-2.5, -3, -3},
      {-0.4, 0, -1},
      {2147483646.6, INT_MAX, 2147483646},
      {-2147483648.4, INT_MIN, INT_MIN},
      {1e30, INT_MAX, INT_MAX},
      {-1e30, INT_MIN, INT_MIN},
      {INFINITY, INT_MAX, INT_MAX},
      {-INFINITY, INT_MIN, INT_MIN},
      {NAN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfAway(c.value), c.rounded) << c.value;
    EXPECT_EQ(intFloor(c.value), c.floored) << c.value;
  }
}

}  // namespace
}  // namespace subpatrol
