#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/draw_script.h"
#include "platform/game_error.h"

namespace subpatrol {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// A game further behind the host's clock than this goes on from where it is instead of
// hurrying to catch up.
constexpr double kMostLag = 0.1;

// The next slice boundary after `time`, on one grid for every wait.
double nextSlice(double time) {
  const double slice = std::floor(time * kSlicesPerSecond);
  const double next = (slice + 1) / kSlicesPerSecond;
  return next > time ? next : (slice + 2) / kSlicesPerSecond;
}

}  // namespace

Platform::Platform(Host& host, const std::filesystem::path& dataDirectory)
    : tones(speaker_, [this](double time) { waitUntil(time); }),
      files(dataDirectory),
      speaker_(*this),
      host_(host),
      wallTimeAtStart_(host.wallTimeAtStart()),
      frame_(std::make_unique<Frame>()) {}

void Platform::waitUntil(double time) {
  for (;;) {
    checkEvents();
    presentIfDue();
    if (!(gameTime_ < time)) return;  // also ends a wait for a time that is not a number
    const double next = std::min(time, nextSlice(gameTime_));
    reachSliceEnd(next, time);
    gameTime_ = next;
  }
}

// The host sleeps through the rest of the wait in one go, unless a key comes or the picture
// is due; the slices it slept through then pass one by one without sleeping, as they would
// have passed in time, and a key that came is first taken at the checkpoint after it.
void Platform::reachSliceEnd(double sliceEnd, double waitEnd) {
  const double due = sliceEnd + hostOffset_;
  if (host_.now() < due) {
    sleptTo_ = waitEnd;
    const double wake = std::min(waitEnd + hostOffset_, pictureDue());
    host_.sleepUntil(wake);
    if (host_.now() < wake) keysFrom_ = std::max(keysFrom_, host_.now() - hostOffset_);
  } else if (sliceEnd >= sleptTo_ && host_.now() > due + kMostLag) {
    hostOffset_ = host_.now() - sliceEnd;  // fallen behind: the game goes on from here
  }
}

// An early wake (a key, a window event) only sleeps on: keys wait for the next checkpoint.
// The picture is shown between slices, which are no longer than a frame.
void Platform::sleepUntilGameTime(double time) {
  const double wake = time + hostOffset_;
  while (host_.now() < wake) host_.sleepUntil(wake);
  if (host_.now() > wake + kMostLag) hostOffset_ = host_.now() - time;
}

// A picture held back by the frame limit is due then (the same sum as presentIfDue's, so
// the two agree to the last bit); otherwise never.
double Platform::pictureDue() const {
  const bool pictureWaiting = display.changed() && host_.wantsFrames();
  return pictureWaiting ? std::max(host_.now(), lastPresent_ + kFramePeriod) : kInfinity;
}

void Platform::sleepUntilInput() {
  for (;;) {
    presentIfDue();
    const double wake = pictureDue();
    host_.sleepUntil(wake);
    if (!(host_.now() >= wake)) return;  // woken before its time: input
  }
}

// Keys stay with the host while the buffer is full, as a typist's keys wait for the game.
void Platform::readInput() {
  ++place_;
  if (replay_) return readInputOfReplay();
  while (gameTime_ >= keysFrom_ && !keyboard.bufferFull()) {
    const auto key = host_.nextKey();
    if (!key) break;
    keyboard.press(*key);
  }
  if (host_.quitRequested()) endHere();
}

// A game played again takes nothing from the player but Esc, which ends it.
void Platform::readInputOfReplay() {
  while (const auto key = host_.nextKey()) {
    if (key->character == 27) throw ProgramEnd{};
  }
  if (host_.quitRequested() || place_ == replay_->end()) throw ProgramEnd{};
}

void Platform::endHere() {
  if (recorder_) recorder_->end(place_);
  throw ProgramEnd{};
}

// The game's clock takes the host's word for how long the wait for a key lasted (played
// again, the recording's).
void Platform::idle() {
  if (replay_) {
    const auto wake = replay_->wakeAt(place_);
    if (!wake) throw ProgramEnd{};  // the recording ends in this wait
    sleepUntilGameTime(*wake);
    gameTime_ = std::max(gameTime_, *wake);
  } else {
    sleepUntilInput();
    gameTime_ = std::max(gameTime_, host_.now() - hostOffset_);
    if (recorder_) recorder_->wake(place_, gameTime_);
  }
  checkEvents();
}

void Platform::passBoundary() {
  ++passes_;
  if (passWatcher_) passWatcher_();
  if (!replay_) host_.passBoundary();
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
  const long here = place_;
  if (replay_) {
    for (const int n : replay_->eventsAt(here)) keyboard.press(keyOfEvent(n));
  }
  keyboard.checkEvents([this, here](int n) {
    if (recorder_) recorder_->event(here, n);
  });
}

std::string Platform::pollKey() { return takeKey(false); }

std::string Platform::pollKeyThatMayEnd() { return takeKey(true); }

// The key is recorded as the game takes it: after the host's say on an Esc, and for a
// secret entry without its character.
std::string Platform::takeKey(bool mayEnd) {
  readInput();
  if (replay_) return replay_->keyAt(place_);
  std::string key = keyboard.pollKey();
  if (mayEnd && key == "\x1b" && !host_.confirmEnd()) key.clear();
  if (recorder_ && !key.empty()) {
    if (readingSecret_) {
      recorder_->secretKey(place_, key);
    } else {
      recorder_->key(place_, key);
    }
  }
  return key;
}

void Platform::endSecret(const std::string& typed) {
  readingSecret_ = false;
  if (recorder_) recorder_->typedSecret(place_, typed);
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

std::string Platform::clockText() { return formatClock(advanceWallTime(wallTimeAtStart_, gameTime_)); }

std::string Platform::dateText() { return formatDate(advanceWallTime(wallTimeAtStart_, gameTime_)); }

}  // namespace subpatrol
