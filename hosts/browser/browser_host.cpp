#include "browser/browser_host.h"

#include "browser/page.h"

namespace subpatrol {

void BrowserHost::present(const Frame& frame) {
  std::uint8_t* out = rgba_.data();
  for (const std::uint32_t pixel : frame.pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = 0xFF;
  }
  page_present(rgba_.data(), frame.border);
}

void BrowserHost::playTone(double start, double frequency, double duration) {
  page_play_tone(start, input_.now(), frequency, duration);
}

void BrowserHost::stopSound() { page_stop_sound(input_.now()); }

}  // namespace subpatrol
