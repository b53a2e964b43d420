#pragma once
// Where the 320 x 200 picture goes in the window, and how it is scaled. The monitors the
// game was made for showed those 200 lines over a 4:3 screen, so pixels are 1.2 times
// taller than wide.
#include "window_options.h"

namespace subpatrol {

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The largest 4:3 rectangle that fits an output of the given size, centred; the rest is
// border.
PictureRect pictureRect(int outputWidth, int outputHeight);

// The picture's place and how it gets there: first each pixel becomes a block of
// blockWidth x blockHeight screen pixels, then that image is stretched to `rect`
// (smoothly in the sharp mode, by repeating pixels in the nearest mode; not at all when
// the blocks are the rectangle, as in the whole-multiple mode).
struct PicturePlacement {
  PictureRect rect;
  int blockWidth = 1;
  int blockHeight = 1;
  bool operator==(const PicturePlacement&) const = default;
};

PicturePlacement placePicture(int outputWidth, int outputHeight, const Scaling& scaling);

// The height of a pixel `factor` screen pixels wide, as near 1.2 times its width as whole
// pixels allow: 1, 2, 4, 5, 6, 7, 8, 10 ...
int wholePixelHeight(int factor);

// The first window: a whole multiple of 320 x 240 (or, in the whole-multiple mode, of the
// blocks) that fits the desktop's free area, at least the smallest window.
WindowSize firstWindowSize(int desktopWidth, int desktopHeight, const Scaling& scaling);

}  // namespace subpatrol
