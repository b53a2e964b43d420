/*
 * Implements the browser host over the page's functions. Game time is seconds since the page clock
 * reading taken at construction, so now() starts near zero and sleepUntil adds that reading back.
 */
#include "browser/browser_host.h"

#include "browser/page.h"

namespace subpatrol {
namespace {

WallTime pageWallTime() {
  int fields[6] = {};
  page_wall_time(fields);
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

}  // namespace

BrowserHost::BrowserHost() : start_(page_now()), wallTimeAtStart_(pageWallTime()) {}

double BrowserHost::now() { return page_now() - start_; }

void BrowserHost::sleepUntil(double time) { page_wait_until(start_ + time); }

std::optional<KeyPress> BrowserHost::nextKey() {
  const int key = page_next_key();
  if (key < 0) return std::nullopt;
  // The low byte is the character and the bits above it the scan code, so 0x3B00 gives character 0
  // and scan code 0x3B.
  return KeyPress{static_cast<char>(key & 0xFF), static_cast<std::uint8_t>(key >> 8)};
}

bool BrowserHost::confirmEnd() { return page_confirm_end() != 0; }

void BrowserHost::playTone(double start, double frequency, double duration) {
  page_play_tone(start, now(), frequency, duration);
}

void BrowserHost::stopSound() { page_stop_sound(now()); }

}  // namespace subpatrol
