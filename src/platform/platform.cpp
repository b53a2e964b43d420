#include "platform/platform.h"

#include <algorithm>
#include <limits>

#include "platform/clock.h"
#include "platform/draw_script.h"
#include "platform/game_error.h"

namespace subpatrol {

Platform::Platform(Host& host, const std::filesystem::path& dataDirectory)
    : tones(host, [this](double time) { waitUntil(time); }),
      files(dataDirectory),
      host_(host),
      frame_(std::make_unique<Frame>()) {}

void Platform::waitUntil(double time) {
  for (;;) {
    checkEvents();
    presentIfDue();
    const double t = host_.now();
    if (!(t < time)) return;  // also ends a wait for a time that is not a number
    host_.sleepUntil(std::min(time, nextWake(t)));
  }
}

// A picture held back by the frame limit needs a wake-up (the same sum as presentIfDue's,
// so the two agree to the last bit); otherwise the host's sleep ends with the wait or with
// the next key.
double Platform::nextWake(double now) const {
  const bool pictureWaiting = display.changed() && host_.wantsFrames();
  return pictureWaiting ? std::max(now, lastPresent_ + kFramePeriod)
                        : std::numeric_limits<double>::infinity();
}

// Keys stay with the host while the buffer is full, as a typist's keys wait for the game.
void Platform::readInput() {
  while (!keyboard.bufferFull()) {
    const auto key = host_.nextKey();
    if (!key) break;
    keyboard.press(*key);
  }
  if (host_.quitRequested()) throw ProgramEnd{};
}

void Platform::idle() {
  checkEvents();
  presentIfDue();
  host_.sleepUntil(nextWake(now()));
  checkEvents();
}

void Platform::passBoundary() {
  host_.passBoundary();
  readInput();
}

std::string Platform::waitForKey() {
  for (;;) {
    passBoundary();
    std::string key = pollKey();
    if (!key.empty()) return key;
    idle();
  }
}

void Platform::checkEvents() {
  readInput();
  keyboard.checkEvents();
}

std::string Platform::pollKey() {
  readInput();
  return keyboard.pollKey();
}

void Platform::presentNow() {
  display.render(*frame_);
  host_.present(*frame_);
  display.markPresented();
  lastPresent_ = host_.now();
}

void Platform::presentIfDue() {
  if (!host_.wantsFrames()) return;
  if (display.changed() && host_.now() >= lastPresent_ + kFramePeriod) presentNow();
}

void Platform::drawScript(std::string_view script) { subpatrol::drawScript(display, script); }

std::string Platform::clockText() {
  return formatClock(advanceWallTime(host_.wallTimeAtStart(), host_.now()));
}

std::string Platform::dateText() {
  return formatDate(advanceWallTime(host_.wallTimeAtStart(), host_.now()));
}

}  // namespace subpatrol
