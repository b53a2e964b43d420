/*
 * Gives each sound buffer its start time, easing the cursor toward clock time minus latency.
 */
#include "desktop/speaker_cursor.h"

#include <cmath>

namespace subpatrol {

double SpeakerCursor::next(double now, int count) {
  const double target = now - latency_;
  // First call, or over 0.2 s off: jump there and forget the learnt rate.
  if (!cursor_ || std::abs(*cursor_ - target) > kResyncSeconds) {
    cursor_ = target;
    rateCorrection_ = 0;
  }
  const double error = target - *cursor_;
  rateCorrection_ += error * kRatePull;
  *cursor_ += error * kErrorPull + rateCorrection_;
  const double start = *cursor_;
  *cursor_ += count / sampleRate_;
  return start;
}

}  // namespace subpatrol
