/*
 * Converts each frame into the canvas's byte layout in a buffer the canvas owns, then hands it to
 * the page to show or to keep.
 */
#include "browser/page_canvas.h"

#include "browser/page.h"

namespace subpatrol {

const std::uint8_t* PageCanvas::rgbaOf(const Frame& frame) {
  std::uint8_t* out = rgba_.data();
  // Red sits in bits 16-23, green in 8-15 and blue in 0-7. Alpha is always opaque, so 0x00FF8000
  // becomes FF 80 00 FF.
  for (const std::uint32_t pixel : frame.pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = 0xFF;
  }
  return rgba_.data();
}

void PageCanvas::show(const Frame& frame) { page_present(rgbaOf(frame), frame.border); }

void PageCanvas::keepShot(const std::string& name, const Frame& frame) {
  page_keep_shot(name.c_str(), rgbaOf(frame));
  // Shows the buffer just filled instead of converting the frame a second time.
  page_present(rgba_.data(), frame.border);
}

}  // namespace subpatrol
