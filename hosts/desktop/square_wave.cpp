#include "desktop/square_wave.h"

#include <algorithm>
#include <cmath>

namespace subpatrol {
namespace {

// Smooths the jump of a square wave at phase 0 over one sample (polyBLEP), so that high
// tones do not alias into audible whistles.
double edgeCorrection(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

void SquareWave::add(double start, double frequency, double duration) {
  if (duration > 0) tones_.push_back({start, start + duration, frequency});
}

double SquareWave::frequencyAt(double time) {
  while (tones_.size() > 1 && tones_[1].start <= time) tones_.pop_front();
  while (!tones_.empty() && tones_.front().end <= time) tones_.pop_front();
  if (tones_.empty() || tones_.front().start > time) return 0;
  // The speaker cannot be heard above the sample rate's limit; there it only aliases.
  const double frequency = tones_.front().frequency;
  return frequency < sampleRate_ / 2 ? frequency : 0;
}

float SquareWave::nextSample(double frequency) {
  const double fadeStep = 1 / (kFadeSeconds * sampleRate_);
  gain_ = frequency > 0 ? std::min(1.0, gain_ + fadeStep) : std::max(0.0, gain_ - fadeStep);
  if (frequency > 0) lastFrequency_ = frequency;
  if (gain_ == 0) {
    phase_ = 0;  // the next tone starts on a fresh period
    return 0;
  }
  const double step = lastFrequency_ / sampleRate_;
  double value = phase_ < 0.5 ? 1 : -1;
  value += edgeCorrection(phase_, step);
  value -= edgeCorrection(std::fmod(phase_ + 0.5, 1.0), step);
  phase_ += step;
  phase_ -= std::floor(phase_);
  return static_cast<float>(value * gain_ * kAmplitude * loudness_);
}

void SquareWave::render(double time, std::span<float> out) {
  if (tones_.empty() && gain_ == 0) {  // a silent speaker costs nothing
    std::fill(out.begin(), out.end(), 0.0f);
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = time + static_cast<double>(i) / sampleRate_;
    out[i] = nextSample(frequencyAt(t));
  }
}

}  // namespace subpatrol
