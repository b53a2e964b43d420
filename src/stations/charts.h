#pragma once
// What the ocean chart and the area chart have in common: the keys they switch off, the
// way back to the control room, and their pixels. A position on them can be any number
// (typed in at the hidden entry, or from damaged map data); one far off a chart stays far
// off it.
#include <algorithm>

#include "platform/rounding.h"
#include "state/game.h"

namespace subpatrol {

// Raising and lowering the periscope and firing do nothing on a chart.
void switchOffChartEvents(Game& game);
// The key events back on, the screen cleared in the control room's colours, and the
// control room.
[[noreturn]] void leaveChart(Game& game);

// Farther off than this a chart pixel is simply not drawn.
inline constexpr double kFarOffChart = 1e6;

// The nearest whole pixel, held within reach of the chart; NaN is far off too.
inline int chartPixel(double value) {
  if (!(value > -kFarOffChart)) return roundHalfAway(-kFarOffChart);
  return roundHalfAway(std::min(value, kFarOffChart));
}

}  // namespace subpatrol
