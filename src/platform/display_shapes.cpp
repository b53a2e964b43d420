// Ellipses and flood fill.
#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/game_error.h"
#include "platform/rounding.h"

namespace subpatrol {
namespace {

constexpr int kLargestRadius = 32767;

struct Radii {
  int horizontal;
  int vertical;
};

// An aspect of 1 or less squeezes the vertical radius; above 1 the given radius is the
// vertical one and the horizontal radius shrinks.
Radii ellipseRadii(int radius, double aspect) {
  if (aspect <= 1.0) return {radius, roundHalfAway(radius * aspect)};
  return {roundHalfAway(radius / aspect), radius};
}

}  // namespace

void Display::drawCircle(int cx, int cy, int radius, int colour, double aspect) {
  if (radius < 0 || radius > kLargestRadius || !(aspect > 0.0) || !std::isfinite(aspect)) {
    illegalFunctionCall();
  }
  const int c = useColour(colour);
  const auto [rx, ry] = ellipseRadii(radius, aspect);
  if (rx == 0 || ry == 0) {  // squeezed flat: a straight stroke
    plotLine(cx - rx, cy - ry, cx + rx, cy + ry);
    moveTo(cx, cy);
    return;
  }
  auto plotFour = [&](int x, int y) {
    plot(cx + x, cy + y, c);
    plot(cx - x, cy + y, c);
    plot(cx + x, cy - y, c);
    plot(cx - x, cy - y, c);
  };
  // Midpoint ellipse: region 1 steps x while the slope is shallow, region 2 steps y.
  const double rx2 = double(rx) * rx, ry2 = double(ry) * ry;
  int x = 0, y = ry;
  double p = ry2 - rx2 * ry + rx2 / 4;
  while (ry2 * x < rx2 * y) {
    plotFour(x, y);
    ++x;
    if (p < 0) {
      p += 2 * ry2 * x + ry2;
    } else {
      --y;
      p += 2 * ry2 * x - 2 * rx2 * y + ry2;
    }
  }
  p = ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1.0) * (y - 1.0) - rx2 * ry2;
  while (y >= 0) {
    plotFour(x, y);
    --y;
    if (p > 0) {
      p += rx2 - 2 * rx2 * y;
    } else {
      ++x;
      p += 2 * ry2 * x - 2 * rx2 * y + rx2;
    }
  }
  moveTo(cx, cy);
}

void Display::floodFill(int x, int y, int fillColour, int borderColour) {
  const int fill = useColour(fillColour);
  const int border = borderColour == -1 ? 3 : borderColour;
  if (border < 0 || border > 3) illegalFunctionCall();
  moveTo(x, y);
  if (!inRaster(x, y) || pixel(x, y) == border) return;
  // Scanline fill over the 4-connected region of pixels that are not the border colour.
  std::vector<bool> seen(static_cast<std::size_t>(kWidth * kHeight), false);
  auto open = [&](int px, int py) {
    return inRaster(px, py) && !seen[static_cast<std::size_t>(py * kWidth + px)] &&
           pixel(px, py) != border;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (open(left - 1, sy)) --left;
    while (open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[static_cast<std::size_t>(sy * kWidth + px)] = true;
      put(px, sy, fill);
      if (open(px, sy - 1)) stack.emplace_back(px, sy - 1);
      if (open(px, sy + 1)) stack.emplace_back(px, sy + 1);
    }
  }
}

}  // namespace subpatrol
