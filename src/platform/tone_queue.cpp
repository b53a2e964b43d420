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

// Written so that NaN fails too.
bool within(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

double quantizeTicks(double ticks) { return std::round(ticks * kStepsPerTick) / kStepsPerTick; }

ToneQueue::ToneQueue(Speaker& speaker, WaitUntil waitUntil)
    : speaker_(speaker), waitUntil_(std::move(waitUntil)) {}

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
  waitForTurn();
  const double start = std::max(speaker_.now(), busyUntil_);
  starts_.push_back(start);
  const double restStart = emit(start, frequencyHz, quantizeTicks(soundTicks));
  emit(restStart, 0, quantizeTicks(restTicks));
}

void ToneQueue::stop() {
  speaker_.stopSound();
  starts_.clear();
  busyUntil_ = speaker_.now();
}

// The wait runs key handlers that may queue tones themselves, and may end early when a
// key arrives, so the condition is checked again after every wait.
void ToneQueue::waitForTurn() {
  for (;;) {
    const double now = speaker_.now();
    forgetStartedTones(now);
    if (foreground_ ? now >= busyUntil_ : starts_.size() < kDepth) return;
    waitUntil_(foreground_ ? busyUntil_ : starts_.front());
  }
}

void ToneQueue::forgetStartedTones(double now) {
  while (!starts_.empty() && starts_.front() <= now) starts_.pop_front();
}

// Hands one stretch of sound or silence to the speaker; returns when it ends.
double ToneQueue::emit(double start, double frequencyHz, double ticks) {
  if (ticks <= 0) return start;
  const double seconds = ticks / kTicksPerSecond;
  speaker_.playTone(start, frequencyHz, seconds);
  busyUntil_ = start + seconds;
  return busyUntil_;
}

}  // namespace subpatrol
