#pragma once
// Pixels of the two charts. A position on them can be any number (typed in at the hidden
// entry, or from damaged map data); one far off a chart stays far off it.
#include <algorithm>

#include "platform/rounding.h"

namespace subpatrol {

// Farther off than this a chart pixel is simply not drawn.
inline constexpr double kFarOffChart = 1e6;

// The nearest whole pixel, held within reach of the chart; NaN is far off too.
inline int chartPixel(double value) {
  if (!(value > -kFarOffChart)) return roundHalfAway(-kFarOffChart);
  return roundHalfAway(std::min(value, kFarOffChart));
}

}  // namespace subpatrol
