/*
 * Draws boxes and text into the game's Frame with the 8x8 font and the PC colours. fill clips
 * every rectangle to the frame, so print and the two drawing functions can reach past the edges
 * without checks. drawNotice boxes a few centred lines, and drawKeyCardPage covers the whole
 * picture with one page of the key card and a footer.
 */
#include "desktop/overlay.h"

#include <algorithm>
#include <string>

#include "platform/colours.h"
#include "platform/font8x8.h"

namespace subpatrol {
namespace {

constexpr int kCell = 8;
const std::uint32_t kBlue = kPcColours[1], kWhite = kPcColours[15], kYellow = kPcColours[14];
const std::uint32_t kLightCyan = kPcColours[11], kLightGrey = kPcColours[7];

void fill(Frame& frame, int left, int top, int right, int bottom, std::uint32_t colour) {
  // The bounds are inclusive on both ends; anything outside the frame is dropped.
  for (int y = std::max(top, 0); y <= std::min(bottom, Frame::kHeight - 1); ++y) {
    for (int x = std::max(left, 0); x <= std::min(right, Frame::kWidth - 1); ++x) {
      frame.pixels[static_cast<std::size_t>(y * Frame::kWidth + x)] = colour;
    }
  }
}

// Text from pixel (x, y); the glyphs' dark pixels keep what is below.
void print(Frame& frame, int x, int y, std::string_view text, std::uint32_t colour) {
  for (const char c : text) {
    const Glyph& g = glyph(static_cast<unsigned char>(c));
    for (int row = 0; row < kCell; ++row) {
      for (int column = 0; column < kCell; ++column) {
        // Bit 7 of each glyph row is the leftmost column. Clear bits paint nothing, so the
        // background shows through.
        if ((g[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0) {
          fill(frame, x + column, y + row, x + column, y + row, colour);
        }
      }
    }
    // Text does not wrap: characters past the right edge fall outside the frame and fill drops
    // them.
    x += kCell;
  }
}

// A heading starts at the margin; the keys under it are indented.
bool isHeading(std::string_view line) { return !line.empty() && line[0] != ' '; }

}  // namespace

void drawNotice(Frame& frame, const std::vector<std::string_view>& lines) {
  std::size_t longest = 0;
  for (const std::string_view line : lines) longest = std::max(longest, line.size());
  // The box is the longest line plus one cell on each side. For "END THE PATROL? (Y/N)" (21
  // characters) that is 23 * 8 = 184 pixels wide, and one line is 2 * 8 + 4 = 20 pixels high.
  const int width = static_cast<int>(longest + 2) * kCell;
  const int height = static_cast<int>(lines.size() + 1) * kCell + kCell / 2;
  const int left = (Frame::kWidth - width) / 2, top = (Frame::kHeight - height) / 2;
  // White is painted 2 pixels beyond the box on every side, and the blue inside then leaves only
  // that 2-pixel frame.
  fill(frame, left - 2, top - 2, left + width + 1, top + height + 1, kWhite);
  fill(frame, left, top, left + width - 1, top + height - 1, kBlue);
  // The text starts 6 pixels below the top of the box. In the 20-pixel box of one line it takes
  // rows 6 to 13, which leaves 6 pixels below it.
  int y = top + kCell / 2 + kCell / 4;
  for (const std::string_view line : lines) {
    // Each line is centred on its own rather than aligned to the box's left edge.
    const int x = (Frame::kWidth - static_cast<int>(line.size()) * kCell) / 2;
    print(frame, x, y, line, kWhite);
    y += kCell;
  }
}

void drawKeyCardPage(Frame& frame, std::size_t index) {
  const auto& pages = keyCardPages();
  fill(frame, 0, 0, Frame::kWidth - 1, Frame::kHeight - 1, kBlue);
  frame.border = kBlue;
  int y = kCell / 2;
  // index must be below the number of pages; nothing here checks it.
  for (const std::string_view line : pages[index]) {
    print(frame, 0, y, line, isHeading(line) ? kYellow : kWhite);
    y += kCell;
  }
  const bool last = index + 1 == pages.size();
  const std::string footer = "PAGE " + std::to_string(index + 1) + " OF " + std::to_string(pages.size()) +
                             (last ? ": A KEY GOES BACK" : ": A KEY TURNS, ESC LEAVES");
  // A one-pixel light grey rule 3 pixels above the footer, which takes the bottom row of cells.
  fill(frame, 0, Frame::kHeight - kCell - 3, Frame::kWidth - 1, Frame::kHeight - kCell - 3, kLightGrey);
  print(frame, 0, Frame::kHeight - kCell, footer, kLightCyan);
}

}  // namespace subpatrol
