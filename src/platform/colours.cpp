#include "platform/colours.h"

#include "platform/game_error.h"

namespace subpatrol {

std::array<int, 4> paletteColours(int background, int palette) {
  if (background < 0 || background > 31 || palette < 0 || palette > 1) illegalFunctionCall();
  // The bright form goes by the value given: 17 is blue with the bright palette.
  const bool bright = background >= 8;
  if (background >= 16) background -= 16;
  // Palette 0: green, red, brown; palette 1: cyan, magenta, light grey.
  if (palette == 0) {
    return bright ? std::array<int, 4>{background, 10, 12, 14} : std::array<int, 4>{background, 2, 4, 6};
  }
  return bright ? std::array<int, 4>{background, 11, 13, 15} : std::array<int, 4>{background, 3, 5, 7};
}

}  // namespace subpatrol
