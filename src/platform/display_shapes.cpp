// Ellipses and flood fill.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

constexpr int kLargestRadius = 32767;

struct Radii {
  int horizontal;
  int vertical;
};

// An aspect of 1 or less squeezes the vertical radius; above 1 the given radius is the
// vertical one and the horizontal radius shrinks. The aspect is a single-precision number,
// as every real of the game is, and the squeezed radius is rounded half to even.
Radii ellipseRadii(int radius, float aspect) {
  const double squeezed = aspect <= 1.0f ? radius * double{aspect} : radius / double{aspect};
  const int other = static_cast<int>(std::nearbyint(squeezed));
  return aspect <= 1.0f ? Radii{radius, other} : Radii{other, radius};
}

// One quarter of an ellipse, traced from the end of the horizontal radius (rx, 0) to the
// top (0, ry): each step goes to whichever of the neighbours up-left, up and left lies
// nearest the ellipse by its equation. A radius of 0 gives a straight stroke.
template <typename Visit>
void traceQuarterEllipse(Radii r, Visit visit) {
  const long long rx2 = 1LL * r.horizontal * r.horizontal, ry2 = 1LL * r.vertical * r.vertical;
  auto miss = [&](long long x, long long y) { return std::llabs(ry2 * x * x + rx2 * y * y - rx2 * ry2); };
  int x = r.horizontal, y = 0;
  visit(x, y);
  while (x > 0 || y < r.vertical) {
    int nextX = x, nextY = y;
    long long nearest = -1;
    auto consider = [&](int toX, int toY) {
      if (toX < 0 || toY > r.vertical) return;
      const long long m = miss(toX, toY);
      if (nearest >= 0 && m >= nearest) return;
      nearest = m;
      nextX = toX;
      nextY = toY;
    };
    consider(x - 1, y + 1);
    consider(x, y + 1);
    consider(x - 1, y);
    x = nextX;
    y = nextY;
    visit(x, y);
  }
}

// One eighth of a round circle, stepped up from (r, 0) to the diagonal. x moves in once
// x^2 + y^2 - r^2 reaches 2x - r, where a midpoint test would wait for x: the old
// interpreter's circles sit a fraction of a pixel inside the true one, and so do ours.
template <typename Visit>
void traceEighthCircle(int r, Visit visit) {
  long long excess = 0;  // x^2 + y^2 - r^2
  for (int x = r, y = 0; x >= y;) {
    visit(x, y);
    ++y;
    excess += 2LL * y - 1;
    if (excess >= 2LL * x - r) {
      excess -= 2LL * x - 1;
      --x;
    }
  }
}

}  // namespace

void Display::drawCircle(int cx, int cy, int radius, int colour, double aspect) {
  if (radius < 0 || radius > kLargestRadius || !(aspect > 0.0) || !std::isfinite(aspect)) {
    illegalFunctionCall();
  }
  const int c = useColour(colour);
  auto plotMirrored = [&](int dx, int dy) {
    for (const int sx : {-1, 1}) {
      for (const int sy : {-1, 1}) plotFar(1LL * cx + sx * dx, 1LL * cy + sy * dy, c);
    }
  };
  const auto single = static_cast<float>(std::min(aspect, double{FLT_MAX}));
  if (single == 1.0f) {  // a round circle had its own routine
    traceEighthCircle(radius, [&](int x, int y) {
      plotMirrored(x, y);
      plotMirrored(y, x);
    });
  } else {
    traceQuarterEllipse(ellipseRadii(radius, single), plotMirrored);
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
    return inRaster(px, py) && !seen[static_cast<std::size_t>(py * kWidth + px)] && pixel(px, py) != border;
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
