// Turning the display's contents into the picture the host shows.
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/font8x8.h"

namespace subpatrol {

void Display::render(Frame& frame) const {
  switch (mode_) {
    case Mode::Graphics: renderGraphics(frame); break;
    case Mode::Text: renderText(frame); break;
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
  for (std::size_t i = 0; i < raster_.size(); ++i) frame.pixels[i] = rgb[raster_[i] & 3];
  frame.border = rgb[0];
}

void Display::renderText(Frame& frame) const {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const TextCell& c = cells_[static_cast<std::size_t>(row * kColumns + column)];
      const Glyph& rows = glyph(c.character);
      const std::uint32_t ink = kPcColours[c.foreground], paper = kPcColours[c.background];
      for (int y = 0; y < 8; ++y) {
        std::uint32_t* out = &frame.pixels[static_cast<std::size_t>((row * 8 + y) * kWidth + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) ? ink : paper;
      }
    }
  }
  frame.border = kPcColours[static_cast<std::size_t>(textBorder_)];
}

}  // namespace subpatrol
