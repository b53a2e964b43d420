#pragma once
// A captured rectangle of the raster: its size and the colour index of every pixel.
#include <cstdint>
#include <vector>

namespace subpatrol {

struct Sprite {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, top row first
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// How a stamped sprite meets the screen.
enum class StampMode { Xor, Pset, Preset, Or, And };

}  // namespace subpatrol
