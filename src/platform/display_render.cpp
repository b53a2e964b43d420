// Turning the display's contents into the picture the host shows.
#include <algorithm>
#include <cstring>

#include "platform/colours.h"
#include "platform/display.h"
#include "platform/font8x8.h"

namespace subpatrol {
namespace {

// A 64-bit mix of bytes taken eight at a time (the raster is the bulk of it).
class PictureHasher {
 public:
  // The bytes are taken eight at a time in the host's byte order. A final chunk shorter than eight
  // bytes is zero-padded, because word starts at zero.
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t at = 0; at < size; at += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + at, std::min<std::size_t>(8, size - at));
      // Each word is XORed in and multiplied, and the high bits are then folded back down, so
      // every byte affects later steps.
      hash_ = (hash_ ^ word) * 0x100000001b3ULL;
      hash_ ^= hash_ >> 29;
    }
  }
  // The high half is folded into the low half before the value is returned.
  std::uint64_t value() const { return hash_ ^ (hash_ >> 32); }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t Display::pictureHash() const {
  PictureHasher hasher;
  // Mode, palette and text colours are hashed along with the contents. The same raster therefore
  // hashes differently under another mode or palette, while the pen and cursor positions do not
  // count.
  const int settings[] = {static_cast<int>(mode_), palette_[0],     palette_[1], palette_[2], palette_[3],
                          textForeground_,         textBackground_, textBorder_};
  hasher.add(settings, sizeof settings);
  hasher.add(raster_.data(), raster_.size());
  for (const TextCell& cell : cells_) {
    // Each cell is added as its three values, so only what the cell holds affects the hash.
    const unsigned char bytes[] = {cell.character, cell.foreground, cell.background};
    hasher.add(bytes, sizeof bytes);
  }
  return hasher.value();
}

void Display::render(Frame& frame) const {
  switch (mode_) {
    case Mode::Graphics: renderGraphics(frame); break;
    case Mode::Text: renderText(frame); break;
    // Nothing is drawn in this mode: the whole frame and its border show PC colour 0.
    case Mode::HighResolution:
      frame.pixels.fill(kPcColours[0]);
      frame.border = kPcColours[0];
      break;
  }
}

void Display::renderGraphics(Frame& frame) const {
  const std::array<std::uint32_t, 4> rgb = {
      kPcColours[static_cast<std::size_t>(palette_[0])], kPcColours[static_cast<std::size_t>(palette_[1])],
      kPcColours[static_cast<std::size_t>(palette_[2])], kPcColours[static_cast<std::size_t>(palette_[3])]};
  // Each raster byte picks one of four palette entries; the "& 3" keeps every byte within the
  // four. The border takes the colour of index 0.
  for (std::size_t i = 0; i < raster_.size(); ++i) frame.pixels[i] = rgb[raster_[i] & 3];
  frame.border = rgb[0];
}

void Display::renderText(Frame& frame) const {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const TextCell& c = cells_[static_cast<std::size_t>(row * kColumns + column)];
      const Glyph& rows = glyph(c.character);
      // Text colours index kPcColours directly; setTextColours keeps them within 0-15.
      const std::uint32_t ink = kPcColours[c.foreground], paper = kPcColours[c.background];
      for (int y = 0; y < 8; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>((row * 8 + y) * kWidth + column * 8)];
        // Cell (row, column) covers pixels row*8 to row*8+7 and column*8 to column*8+7, so 25 rows
        // and 40 columns fill the 320 x 200 frame exactly. Bit 0x80 of each glyph row is the
        // leftmost pixel.
        for (int x = 0; x < 8; ++x) out[x] = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) ? ink : paper;
      }
    }
  }
  frame.border = kPcColours[static_cast<std::size_t>(textBorder_)];
}

}  // namespace subpatrol
