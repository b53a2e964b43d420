// The 40 x 25 text grid: the cursor, printing, zones, scrolling and number layouts.
#include <algorithm>

#include "platform/display.h"
#include "platform/font8x8.h"
#include "platform/game_error.h"
#include "platform/number_format.h"

namespace subpatrol {
namespace {

constexpr int kZoneWidth = 14;
constexpr int kLastScrollingRow = 24;  // row 25 never scrolls

}  // namespace

// Rows and columns count from 1; row 25 is allowed here although scrolling never reaches it.
void Display::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) illegalFunctionCall();
  row_ = row;
  column_ = column;
}

void Display::printText(std::string_view text) {
  for (const char c : text) putCharacter(static_cast<unsigned char>(c));
}

// In text mode the changed flag is set only when the cell really differs, so rewriting the same
// cell marks nothing; in graphics mode the glyph goes into the raster and the cell keeps only its
// character. Writing in column 40 moves to a new line at once.
void Display::putCharacter(unsigned char c) {
  TextCell& target = cell(row_, column_);
  if (mode_ == Mode::Text) {
    const TextCell written{c, static_cast<std::uint8_t>(textForeground_),
                           static_cast<std::uint8_t>(textBackground_)};
    if (written.character != target.character || written.foreground != target.foreground ||
        written.background != target.background) {
      changed_ = true;
    }
    target = written;
  } else if (mode_ == Mode::Graphics) {
    target.character = c;
    drawGlyph(row_, column_, c);
  }
  if (column_ == kColumns) {
    newLine();
  } else {
    ++column_;
  }
}

void Display::drawGlyph(int row, int column, unsigned char c) {
  const Glyph& rows = glyph(c);
  const int left = (column - 1) * 8, top = (row - 1) * 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 is the leftmost pixel, so column x tests 0x80 >> x; set bits draw colour 3, clear
      // ones 0.
      put(left + x, top + y, (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) ? 3 : 0);
    }
  }
}

void Display::newLine() {
  column_ = 1;
  // Printing past row 24 scrolls, so text reaching the last scrolling row stays there.
  if (row_ < kLastScrollingRow) {
    ++row_;
  } else {
    scrollUp();
    row_ = kLastScrollingRow;
  }
}

void Display::scrollUp() {
  const auto rowPixels = static_cast<std::ptrdiff_t>(8 * kWidth);
  const auto scrollEnd = raster_.begin() + kLastScrollingRow * rowPixels;
  // Pixel rows of text rows 2 to 24 move up one text row, 8 pixel rows each; row 25's pixels are
  // never touched.
  std::copy(raster_.begin() + rowPixels, scrollEnd, raster_.begin());
  std::fill(scrollEnd - rowPixels, scrollEnd, std::uint8_t{0});

  const auto cellEnd = cells_.begin() + kLastScrollingRow * kColumns;
  std::copy(cells_.begin() + kColumns, cellEnd, cells_.begin());
  const TextCell blank{' ', static_cast<std::uint8_t>(textForeground_),
                       static_cast<std::uint8_t>(textBackground_)};
  // The freed row takes blanks in the current text colours.
  std::fill(cellEnd - kColumns, cellEnd, blank);
  changed_ = true;
}

void Display::printZone() {
  // Zones start at columns 1, 15 and 29: from column 20, (19 / 14 + 1) * 14 + 1 = 29; from column
  // 29 the next would be 43, past 40, so a new line begins.
  const int nextZone = ((column_ - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (nextZone > kColumns) {
    newLine();
  } else {
    column_ = nextZone;
  }
}

void Display::printNumber(double value) { printText(formatNumber(value)); }

void Display::printUsing(std::string_view format, double value) { printText(formatUsing(format, value)); }

void Display::printUsing(std::string_view format, std::string_view text, double value) {
  printText(formatUsing(format, text, value));
}

}  // namespace subpatrol
