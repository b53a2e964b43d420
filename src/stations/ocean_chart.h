#pragma once
// The ocean chart (command key C): the whole sea on one screen with its islands, the grid
// of the map squares, the submarine's track and, at low difficulty, the tender and the
// other ships. The world runs on behind it. A hidden entry, "Z" and the access code,
// moves the submarine to typed coordinates.
#include <array>

#include "state/game.h"

namespace subpatrol {

// An island as the chart draws it: centre pixel, and the radius and aspect of its ellipse
// (as drawCircle takes them).
struct ChartIsland {
  int x, y, radius;
  double aspect;
};

// The twelve islands of the sea; each is the landmark of one map square.
inline constexpr std::array<ChartIsland, 12> kChartIslands{{
    {19, 35, 5, 0.9},
    {170, 37, 5, 0.9},
    {208, 22, 6, 1.5},
    {38, 80, 10, 0.9},
    {162, 75, 13, 1.5},
    {208, 85, 5, 0.9},
    {48, 134, 5, 0.9},
    {209, 113, 5, 0.9},
    {269, 128, 6, 1.5},
    {95, 174, 13, 1.5},
    {214, 168, 9, 0.9},
    {287, 174, 15, 0.9},
}};

struct ChartPixel {
  int x, y;
  bool operator==(const ChartPixel&) const = default;
};

// Where a world point (x east, y north) lies on the chart, north up. A point far off the
// sea lies far off the chart.
ChartPixel oceanChartPosition(float x, float y);

// The screen of the key C; it ends in the control room or in the screen of a command key.
[[noreturn]] void oceanChart(Game& game);

}  // namespace subpatrol
