/*
 * Checks the 8x8 font returned by glyph: each printable ASCII code is drawn and unique, undesigned
 * codes are blank, text keeps its spacing column and row clear, arrow and triangle pairs mirror
 * each other, box pieces reach the cell edges, and the shades grow denser. The helpers treat a
 * Glyph as eight row bytes, top row first. In each byte bit 7 is the leftmost column and bit 0 the
 * rightmost.
 */
#include "platform/font8x8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <string_view>

namespace subpatrol {
namespace {

bool everyRowIs(const Glyph& cell, std::uint8_t pattern) {
  return std::all_of(cell.begin(), cell.end(), [&](std::uint8_t row) { return row == pattern; });
}

bool isBlank(const Glyph& cell) { return everyRowIs(cell, 0); }

int litPixels(const Glyph& cell) {
  int count = 0;
  // popcount counts the set bits of a row byte, so the sum is the number of lit pixels.
  for (const std::uint8_t row : cell) count += std::popcount(row);
  return count;
}

Glyph mirroredLeftToRight(const Glyph& cell) {
  Glyph mirrored{};
  for (std::size_t row = 0; row < cell.size(); ++row) {
    for (int column = 0; column < 8; ++column) {
      // Column c, counted from the right, moves to bit 7-c. For example 0x01 becomes 0x80, and
      // 0x0E becomes 0x70.
      if (cell[row] >> column & 1) mirrored[row] |= static_cast<std::uint8_t>(0x80 >> column);
    }
  }
  return mirrored;
}

Glyph flippedTopToBottom(const Glyph& cell) {
  Glyph flipped = cell;
  // Reversing the row order flips the cell vertically; the columns stay where they are.
  std::reverse(flipped.begin(), flipped.end());
  return flipped;
}

TEST(Font8x8, EveryPrintableAsciiGlyphIsDrawnAndUnlikeTheOthers) {
  // The map is keyed by the whole glyph. When a glyph repeats, emplace fails and hands back the
  // earlier entry, so the message names both characters.
  std::map<Glyph, char> seen;
  for (int code = 33; code <= 126; ++code) {
    const Glyph& cell = glyph(static_cast<unsigned char>(code));
    EXPECT_FALSE(isBlank(cell)) << "'" << static_cast<char>(code) << "' is blank";
    const auto [earlier, added] = seen.emplace(cell, static_cast<char>(code));
    EXPECT_TRUE(added) << "'" << static_cast<char>(code) << "' looks like '" << earlier->second << "'";
  }
}

TEST(Font8x8, SpaceAndCodesWithoutADesignAreBlank) {
  for (const int code : {32, 0, 1, 15, 127, 128, 200, 255}) {
    EXPECT_TRUE(isBlank(glyph(static_cast<unsigned char>(code)))) << "code " << code;
  }
}

// Text glyphs keep the last column and row clear so neighbouring characters and lines never
// touch; only tails below the line may use the last row.
TEST(Font8x8, TextGlyphsLeaveTheSpacingColumnAndRowClear) {
  constexpr std::string_view kTails = "gjpqy,;_";
  for (int code = 32; code <= 126; ++code) {
    const Glyph& cell = glyph(static_cast<unsigned char>(code));
    for (const std::uint8_t row : cell) {
      // Bit 0 is the rightmost column, the gap before the next character.
      EXPECT_EQ(row & 1, 0) << "'" << static_cast<char>(code) << "' fills the spacing column";
    }
    if (kTails.find(static_cast<char>(code)) == std::string_view::npos) {
      // cell[7] is the bottom row, which only characters with descenders may use.
      EXPECT_EQ(cell[7], 0) << "'" << static_cast<char>(code) << "' fills the spacing row";
    }
  }
}

struct MirrorPair {
  unsigned char first;
  unsigned char second;
  bool leftToRight;
};

TEST(Font8x8, ArrowsAndTrianglesAreMirrorImagesOfTheirPartners) {
  const MirrorPair pairs[] = {
      {26, 27, true},   // arrow right, arrow left
      {16, 17, true},   // triangles right, left
      {24, 25, false},  // arrow up, arrow down
      {30, 31, false},  // triangles up, down
  };
  for (const MirrorPair& pair : pairs) {
    const Glyph& first = glyph(pair.first);
    EXPECT_FALSE(isBlank(first)) << "code " << int{pair.first};
    // A pair marked leftToRight is mirrored across columns; the others are flipped across rows.
    const Glyph mirrored = pair.leftToRight ? mirroredLeftToRight(first) : flippedTopToBottom(first);
    EXPECT_EQ(glyph(pair.second), mirrored) << "codes " << int{pair.first} << " and " << int{pair.second};
  }
}

// Box lines and blocks build larger shapes from neighbouring cells, so they must reach the
// cell's edges.
TEST(Font8x8, BoxLinesAndBlocksJoinTheirNeighbours) {
  constexpr std::uint8_t kFullRow = 0xFF;
  const Glyph& across = glyph(196);
  // A horizontal line has exactly one full row, so it meets its neighbours on both sides.
  EXPECT_EQ(std::count(across.begin(), across.end(), kFullRow), 1);
  const Glyph& down = glyph(179);
  EXPECT_NE(down[0], 0);
  // A vertical line repeats one nonzero byte in every row, so it runs from the top edge to the
  // bottom.
  EXPECT_TRUE(everyRowIs(down, down[0]));

  const Glyph& full = glyph(219);
  EXPECT_TRUE(everyRowIs(full, kFullRow));
  const Glyph& lower = glyph(220);
  const Glyph& upper = glyph(223);
  // The upper half must be the lower half flipped. Row by row the two halves share no bit and
  // together give 0xFF, so side by side they tile the full block.
  EXPECT_EQ(flippedTopToBottom(lower), upper);
  for (std::size_t row = 0; row < full.size(); ++row) {
    EXPECT_EQ(lower[row] | upper[row], kFullRow) << "row " << row;
    EXPECT_EQ(lower[row] & upper[row], 0) << "row " << row;
  }
}

TEST(Font8x8, ShadesDarkenFromLightToFull) {
  const int light = litPixels(glyph(176));
  const int medium = litPixels(glyph(177));
  const int dark = litPixels(glyph(178));
  EXPECT_GT(light, 0);
  EXPECT_LT(light, medium);
  EXPECT_LT(medium, dark);
  // The full block, 219, is the upper bound on density: 64 lit pixels.
  EXPECT_LT(dark, litPixels(glyph(219)));
}

}  // namespace
}  // namespace subpatrol
