#pragma once
// The one service through which the game draws: a 320 x 200 four-colour raster with a
// 40 x 25 text grid over it, a separate 40 x 25 text screen with colours and a border,
// and the 640 x 200 mode the game switches to as it ends.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/sprite.h"

namespace subpatrol {

// A pixel of the raster: x from the left, y from the top.
struct PixelPos {
  int x, y;
};

class Display {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kRows = 25;
  static constexpr int kColumns = 40;
  enum class Mode { Text, Graphics, HighResolution };

  Display();

  // Modes and colours.
  void setTextMode(int columns);
  void setCursorShape(bool visible, int startLine, int stopLine);
  void setGraphicsMode();
  void setHighResolutionMode();
  void setTextColours(int foreground, int background, int border);
  void setColours(int background, int palette);
  void clearScreen();
  Mode mode() const { return mode_; }

  // Text.
  void locate(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void printText(std::string_view text);
  void newLine();
  void printZone();
  void printNumber(double value);
  void printUsing(std::string_view format, double value);
  void printUsing(std::string_view format, std::string_view text, double value);
  // The character at a cell of the text grid (graphics mode: recognised from its pixels
  // is not attempted; this reads the text screen only).
  unsigned char textCharacterAt(int row, int column) const;

  static bool inRaster(int x, int y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  // Drawing. A colour of -1 means 3; every operation clips at the raster's edges.
  void setPixel(int x, int y, int colour = -1);
  int readPixel(int x, int y) const;  // -1 outside the raster
  void drawLine(int x1, int y1, int x2, int y2, int colour = -1);
  void drawBox(int x1, int y1, int x2, int y2, int colour = -1);
  void fillBox(int x1, int y1, int x2, int y2, int colour = -1);
  void drawCircle(int cx, int cy, int radius, int colour, double aspect);
  void floodFill(int x, int y, int fillColour, int borderColour);
  Sprite captureSprite(int x1, int y1, int x2, int y2);
  void stampSprite(int x, int y, const Sprite& sprite, StampMode mode = StampMode::Xor);

  // The pen that drawing scripts move (current point, colour, scale and angle).
  int currentX() const { return pointX_; }
  int currentY() const { return pointY_; }
  void moveTo(int x, int y) {
    pointX_ = x;
    pointY_ = y;
  }
  int drawingColour() const { return colour_; }
  void setDrawingColour(int colour) { colour_ = colour; }
  int scriptScale() const { return scale_; }
  void setScriptScale(int scale) { scale_ = scale; }
  int scriptAngle() const { return angle_; }
  void setScriptAngle(int angle) { angle_ = angle; }
  // A line in the current drawing colour that leaves the current point alone.
  void plotLine(int x1, int y1, int x2, int y2);

  // The picture as the player sees it. `changed` is set by every operation that alters it.
  void render(Frame& frame) const;
  // A hash of everything the picture is made from: equal pictures, equal hashes.
  std::uint64_t pictureHash() const;
  bool changed() const { return changed_; }
  void markPresented() { changed_ = false; }

 private:
  struct TextCell {
    unsigned char character = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
  };
  int useColour(int colour);
  void plot(int x, int y, int colour);
  // For offsets from a centre that may lie anywhere an int reaches.
  void plotFar(long long x, long long y, int colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      put(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
  void stepLine(int x1, int y1, int x2, int y2);  // both ends within a pixel of the raster
  // Writes a pixel inside the raster; only a pixel that really changes marks the picture
  // changed, so an idle screen that redraws the same things is not shown again.
  void put(int x, int y, int colour) {
    std::uint8_t& target = pixel(x, y);
    if (target == colour) return;
    target = static_cast<std::uint8_t>(colour);
    changed_ = true;
  }
  void fillRow(std::uint8_t* row, int length, int colour);
  void putCharacter(unsigned char c);
  void drawGlyph(int row, int column, unsigned char c);
  void scrollUp();
  void renderGraphics(Frame& frame) const;
  void renderText(Frame& frame) const;
  std::uint8_t& pixel(int x, int y) { return raster_[static_cast<std::size_t>(y * kWidth + x)]; }
  std::uint8_t pixel(int x, int y) const { return raster_[static_cast<std::size_t>(y * kWidth + x)]; }
  TextCell& cell(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }

  Mode mode_ = Mode::Text;
  std::array<std::uint8_t, kWidth * kHeight> raster_{};
  std::array<TextCell, kRows * kColumns> cells_{};
  std::array<int, 4> palette_{};  // PC colour of each index
  int textForeground_ = 7, textBackground_ = 0, textBorder_ = 0;
  bool cursorVisible_ = true;
  int row_ = 1, column_ = 1;
  int pointX_ = 160, pointY_ = 100;
  int colour_ = 3, scale_ = 0, angle_ = 0;
  bool changed_ = true;
};

}  // namespace subpatrol
