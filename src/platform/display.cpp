#include "platform/display.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/colours.h"
#include "platform/game_error.h"
#include "platform/number_format.h"

namespace subpatrol {
namespace {

void checkRange(int value, int low, int high) {
  if (value < low || value > high) illegalFunctionCall();
}

}  // namespace

Display::Display() { palette_ = paletteColours(0, 1); }

void Display::setTextMode(int columns) {
  if (columns != kColumns) illegalFunctionCall();
  mode_ = Mode::Text;
  clearScreen();
}

void Display::setCursorShape(bool visible, int startLine, int stopLine) {
  checkRange(startLine, 0, 31);
  checkRange(stopLine, 0, 31);
  cursorVisible_ = visible;
}

void Display::setGraphicsMode() {
  mode_ = Mode::Graphics;
  clearScreen();
}

void Display::setHighResolutionMode() {
  mode_ = Mode::HighResolution;
  clearScreen();
}

void Display::setTextColours(int foreground, int background, int border) {
  checkRange(foreground, 0, 31);
  checkRange(background, 0, 15);
  checkRange(border, 0, 15);
  textForeground_ = foreground % 16;  // 16-31 would blink; the game never asks for it
  textBackground_ = background;
  textBorder_ = border;
  changed_ = true;
}

void Display::setColours(int background, int palette) {
  const auto shown = paletteColours(background, palette);
  if (shown != palette_) changed_ = true;
  palette_ = shown;
}

void Display::clearScreen() {
  raster_.fill(0);
  const TextCell blank{' ', static_cast<std::uint8_t>(textForeground_),
                       static_cast<std::uint8_t>(textBackground_)};
  cells_.fill(blank);
  row_ = 1;
  column_ = 1;
  pointX_ = 160;
  pointY_ = 100;
  changed_ = true;
}

unsigned char Display::textCharacterAt(int row, int column) const {
  checkRange(row, 1, kRows);
  checkRange(column, 1, kColumns);
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)].character;
}

// --- Drawing -----------------------------------------------------------------

int Display::useColour(int colour) {
  if (colour == -1) colour = 3;
  checkRange(colour, 0, 3);
  colour_ = colour;
  return colour;
}

void Display::plot(int x, int y, int colour) {
  if (inRaster(x, y)) put(x, y, colour);
}

void Display::setPixel(int x, int y, int colour) {
  plot(x, y, useColour(colour));
  moveTo(x, y);
}

int Display::readPixel(int x, int y) const { return inRaster(x, y) ? pixel(x, y) : -1; }

void Display::plotLine(int x1, int y1, int x2, int y2) {
  // Each end is first pulled in to one pixel beyond the raster, as the old interpreter did:
  // the visible part of a line that leaves the screen may change its slope there.
  x1 = std::clamp(x1, -1, kWidth);
  x2 = std::clamp(x2, -1, kWidth);
  y1 = std::clamp(y1, -1, kHeight);
  y2 = std::clamp(y2, -1, kHeight);
  stepLine(x1, y1, x2, y2);
}

void Display::stepLine(int x1, int y1, int x2, int y2) {
  // Steps along the longer axis from its lower end. The other coordinate moves on only when
  // the true line is more than half a pixel ahead, so at exactly half it stays behind.
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int run = x2 - x1, rise = std::abs(y2 - y1), step = y1 < y2 ? 1 : -1;
  int lag = 0;  // how far the true line is ahead of y, in 1/(2 run) of a pixel
  for (int x = x1, y = y1; x <= x2; ++x) {
    if (steep) {
      plot(y, x, colour_);
    } else {
      plot(x, y, colour_);
    }
    lag += 2 * rise;
    if (lag > run) {
      y += step;
      lag -= 2 * run;
    }
  }
}

void Display::drawLine(int x1, int y1, int x2, int y2, int colour) {
  useColour(colour);
  plotLine(x1, y1, x2, y2);
  moveTo(x2, y2);
}

void Display::drawBox(int x1, int y1, int x2, int y2, int colour) {
  useColour(colour);
  plotLine(x1, y1, x2, y1);
  plotLine(x2, y1, x2, y2);
  plotLine(x2, y2, x1, y2);
  plotLine(x1, y2, x1, y1);
  moveTo(x2, y2);
}

// Whole rows at a time, as memory fills; the picture counts as changed only when a pixel
// of another colour was there.
void Display::fillRow(std::uint8_t* row, int length, int colour) {
  const auto value = static_cast<std::uint8_t>(colour);
  if (!changed_)
    changed_ =
        std::find_if(row, row + length, [value](std::uint8_t p) { return p != value; }) != row + length;
  std::fill(row, row + length, value);
}

void Display::fillBox(int x1, int y1, int x2, int y2, int colour) {
  const int c = useColour(colour);
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), kHeight - 1);
  if (left <= right) {
    for (int y = top; y <= bottom; ++y) fillRow(&pixel(left, y), right - left + 1, c);
  }
  moveTo(x2, y2);
}

}  // namespace subpatrol
