#pragma once
// Where the 320 x 200 picture goes in the window. The monitors the game was made for
// showed those 200 lines over a 4:3 screen, so pixels are 1.2 times taller than wide.

namespace subpatrol {

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle that fits an output of the given size, centred; the rest is
// border.
PictureRect pictureRect(int outputWidth, int outputHeight);

}  // namespace subpatrol
