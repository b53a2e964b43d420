#include "browser/page_clock_and_keys.h"

#include "browser/page.h"

namespace subpatrol {
namespace {

WallTime pageWallTime() {
  int fields[6] = {};
  page_wall_time(fields);
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

}  // namespace

PageClockAndKeys::PageClockAndKeys() : start_(page_now()), wallTimeAtStart_(pageWallTime()) {}

double PageClockAndKeys::now() { return page_now() - start_; }

// The page's clock counts from the page's opening, the game's from the host's start.
void PageClockAndKeys::sleepUntil(double time) { page_wait_until(start_ + time); }

std::optional<KeyPress> PageClockAndKeys::nextKey() {
  const int key = page_next_key();
  if (key < 0) return std::nullopt;
  return KeyPress{static_cast<char>(key & 0xFF), static_cast<std::uint8_t>(key >> 8)};
}

bool PageClockAndKeys::confirmEnd() { return page_confirm_end() != 0; }

}  // namespace subpatrol
