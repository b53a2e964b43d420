/*
 * Works out where and how large the game's picture sits in a window or on a screen, and how big a
 * new window should first be. The smooth modes fill a centred 4:3 rectangle. The whole-number mode
 * scales each frame pixel by a factor across and by wholePixelHeight(factor) down, and steps the
 * factor down until the picture fits.
 */
#include "desktop/picture_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/host.h"

namespace subpatrol {
namespace {

// Room left on the desktop for the window's title bar and frame, and for window managers
// that place a new window lower than the middle.
constexpr int kDecorationHeight = 64;
constexpr int kDecorationWidth = 16;

PictureRect centred(int outputWidth, int outputHeight, int width, int height) {
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// The largest whole multiple, at most `wanted`, whose picture fits the output; at least 1.
int fittingFactor(int outputWidth, int outputHeight, int wanted) {
  int factor = std::max(1, wanted);
  // Stops at 1 even when a factor of 1 does not fit, so the picture may then overflow the output.
  while (factor > 1 &&
         (Frame::kWidth * factor > outputWidth || Frame::kHeight * wholePixelHeight(factor) > outputHeight)) {
    --factor;
  }
  return factor;
}

}  // namespace

PictureRect pictureRect(int outputWidth, int outputHeight) {
  // Output no wider than 4:3 is limited by its width. For 1920x1080, 5760 > 4320, so the height
  // limits it: the width is (4320 + 1) / 3 = 1440, placed 240 pixels from the left.
  if (outputWidth * 3 <= outputHeight * 4) {
    // The + 2 rounds to the nearest: a width of 800 gives 2402 / 4 = 600.
    return centred(outputWidth, outputHeight, outputWidth, (outputWidth * 3 + 2) / 4);  // rounded
  }
  return centred(outputWidth, outputHeight, (outputHeight * 4 + 1) / 3, outputHeight);
}

// Each frame pixel is 1.2 times as tall as it is wide, rounded: a factor of 1 gives 1, 2 gives 2,
// 3 gives 4 and 5 gives 6.
int wholePixelHeight(int factor) { return static_cast<int>(std::lround(factor * 1.2)); }

PicturePlacement placePicture(int outputWidth, int outputHeight, const Scaling& scaling) {
  if (scaling.mode == ScaleMode::kWhole) {
    const int factor = fittingFactor(outputWidth, outputHeight, scaling.factor);
    const int height = wholePixelHeight(factor);
    return {centred(outputWidth, outputHeight, Frame::kWidth * factor, Frame::kHeight * height), factor,
            height};
  }
  const PictureRect rect = pictureRect(outputWidth, outputHeight);
  if (scaling.mode == ScaleMode::kNearest) return {rect, 1, 1};
  // Sharp mode adds whole factors per axis, at least 1, as the rectangle divided by the frame size
  // and rounded down.
  return {rect, std::max(1, rect.width / Frame::kWidth), std::max(1, rect.height / Frame::kHeight)};
}

WindowSize firstWindowSize(int desktopWidth, int desktopHeight, const Scaling& scaling) {
  const int width = desktopWidth - kDecorationWidth, height = desktopHeight - kDecorationHeight;
  WindowSize size;
  if (scaling.mode == ScaleMode::kWhole) {
    const int factor = fittingFactor(width, height, scaling.factor);
    size = {Frame::kWidth * factor, Frame::kHeight * wholePixelHeight(factor)};
  } else {
    // Multiples of 320x240, at least 2. A 1920x1080 desktop leaves 1904x1016, and min(5, 4) = 4
    // gives a 1280x960 window.
    const int multiple = std::max(2, std::min(width / 320, height / 240));
    size = {320 * multiple, 240 * multiple};
  }
  return {std::max(size.width, kSmallestWindow.width), std::max(size.height, kSmallestWindow.height)};
}

}  // namespace subpatrol
