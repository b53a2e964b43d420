#pragma once
// The area chart (command key Q): the map square the submarine is in, with its coast and
// shoal, the submarine's track and, at low difficulty, the vessels in the square. The
// world runs on behind it; on a change of square the chart of the new one is drawn.
#include "state/game.h"

namespace subpatrol {

// Pixel of a position within its square: 5000 units span 319 pixels across and 199 up,
// north up.
struct AreaPixel {
  int x, y;
  bool operator==(const AreaPixel&) const = default;
};
AreaPixel areaChartPosition(float x, float y);

// The chart of the current square without a track. False when the square has no landmark.
bool drawAreaChart(Game& game);

// The screen of the key Q; it ends in the control room or in the screen of a command key.
[[noreturn]] void areaChart(Game& game);

}  // namespace subpatrol
