#include "platform/tone_queue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/game_error.h"

namespace subpatrol {
namespace {

constexpr double kLowestHz = 37;
constexpr double kHighestHz = 32767;
constexpr double kLongestTicks = 65535;
constexpr double kStepsPerTick = 32;
// A sleep ends a little after its time. A tone that waited for the one before it and woke
// this late still follows it without a gap: the speaker plays a buffer behind the clock,
// so that moment has not been sounded yet.
constexpr double kLateWakeSeconds = 0.005;

// Written so that NaN fails too.
bool within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

double quantizeTicks(double ticks) { return std::round(ticks * kStepsPerTick) / kStepsPerTick; }

ToneQueue::ToneQueue(Host& host, WaitUntil waitUntil)
    : host_(host), waitUntil_(std::move(waitUntil)) {}

void ToneQueue::playTone(double frequencyHz, double durationTicks) {
  if (!within(frequencyHz, kLowestHz, kHighestHz)) illegalFunctionCall();
  if (!within(durationTicks, 0, kLongestTicks)) illegalFunctionCall();
  const double ticks = quantizeTicks(durationTicks);
  if (ticks == 0) {
    stop();
    return;
  }
  playNote(frequencyHz, ticks, 0);
}

void ToneQueue::playNote(double frequencyHz, double soundTicks, double restTicks) {
  const bool waited = waitForTurn();
  const double now = host_.now();
  const bool wokeLate = waited && now > busyUntil_ && now - busyUntil_ <= kLateWakeSeconds;
  const double start = wokeLate ? busyUntil_ : std::max(now, busyUntil_);
  starts_.push_back(start);
  const double restStart = emit(start, frequencyHz, quantizeTicks(soundTicks));
  emit(restStart, 0, quantizeTicks(restTicks));
}

void ToneQueue::stop() {
  host_.stopSound();
  starts_.clear();
  busyUntil_ = host_.now();
}

// The wait runs key handlers that may queue tones themselves, and may end early when a
// key arrives, so the condition is checked again after every wait. True when it waited.
bool ToneQueue::waitForTurn() {
  for (bool waited = false;; waited = true) {
    const double now = host_.now();
    forgetStartedTones(now);
    if (foreground_ ? now >= busyUntil_ : starts_.size() < kDepth) return waited;
    waitUntil_(foreground_ ? busyUntil_ : starts_.front());
  }
}

void ToneQueue::forgetStartedTones(double now) {
  while (!starts_.empty() && starts_.front() <= now) starts_.pop_front();
}

// Hands one stretch of sound or silence to the host; returns when it ends.
double ToneQueue::emit(double start, double frequencyHz, double ticks) {
  if (ticks <= 0) return start;
  const double seconds = ticks / kTicksPerSecond;
  host_.playTone(start, frequencyHz, seconds);
  busyUntil_ = start + seconds;
  return busyUntil_;
}

}  // namespace subpatrol
