// Capturing and stamping rectangular blocks of pixels.
#include <algorithm>

#include "platform/display.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

// Xor, Or and And combine the two-bit colours bitwise; Preset flips both bits of the sprite's
// colour, so 1 becomes 2 and 0 becomes 3, and Pset ignores the screen.
std::uint8_t combine(std::uint8_t screen, std::uint8_t sprite, StampMode mode) {
  switch (mode) {
    case StampMode::Xor: return static_cast<std::uint8_t>(screen ^ sprite);
    case StampMode::Pset: return sprite;
    case StampMode::Preset: return static_cast<std::uint8_t>(sprite ^ 3);
    case StampMode::Or: return static_cast<std::uint8_t>(screen | sprite);
    case StampMode::And: return static_cast<std::uint8_t>(screen & sprite);
  }
  return sprite;
}

}  // namespace

// Both corners must be on the raster, in either order: corners (5,2) and (2,4) give a 4 x 3 sprite
// read row by row from (2,2). The pen then moves to the first corner given.
Sprite Display::captureSprite(int x1, int y1, int x2, int y2) {
  if (!inRaster(x1, y1) || !inRaster(x2, y2)) illegalFunctionCall();
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  Sprite sprite;
  sprite.width = std::abs(x2 - x1) + 1;
  sprite.height = std::abs(y2 - y1) + 1;
  sprite.pixels.reserve(static_cast<std::size_t>(sprite.width * sprite.height));
  for (int y = top; y < top + sprite.height; ++y) {
    for (int x = left; x < left + sprite.width; ++x) {
      sprite.pixels.push_back(pixel(x, y));
    }
  }
  moveTo(x1, y1);
  return sprite;
}

void Display::stampSprite(int x, int y, const Sprite& sprite, StampMode mode) {
  // The sprite is clipped to the raster, so only pixels that land on it change; the pen moves to
  // (x, y) even when nothing is drawn.
  const int top = std::max(y, 0), bottom = std::min(y + sprite.height, kHeight);
  const int left = std::max(x, 0), right = std::min(x + sprite.width, kWidth);
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) {
      put(px, py, combine(pixel(px, py), sprite.at(px - x, py - y), mode));
    }
  }
  moveTo(x, y);
}

}  // namespace subpatrol
