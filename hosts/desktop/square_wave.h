#pragma once
// The speaker's sound: a square wave following a list of timed tones. It knows nothing of
// audio devices; the caller asks for the samples of a stretch of time.
#include <deque>
#include <span>

namespace subpatrol {

class SquareWave {
 public:
  static constexpr float kAmplitude = 0.15f;
  static constexpr double kFadeSeconds = 0.001;  // ramps at the edges of sound, against clicks

  explicit SquareWave(double sampleRate) : sampleRate_(sampleRate) {}

  // Sounds `frequency` Hz from `start` for `duration` seconds; 0 Hz is silence. A tone
  // starting while another sounds takes over from it, as a reprogrammed speaker does.
  void add(double start, double frequency, double duration);
  // Forgets every tone; what sounds fades out within kFadeSeconds.
  void clear() { tones_.clear(); }
  // Fills `out` with the samples of the times `time`, `time` + 1 / rate, ... Tones that
  // end before those times are dropped, and a tone that began earlier plays what is left.
  void render(double time, std::span<float> out);
  // Scales the sound: 1 plays at kAmplitude, 0 is silence.
  void setLoudness(double loudness) { loudness_ = loudness; }
  std::size_t toneCount() const { return tones_.size(); }

 private:
  struct Tone {
    double start = 0, end = 0, frequency = 0;
  };
  double frequencyAt(double time);
  float nextSample(double frequency);

  double sampleRate_;
  std::deque<Tone> tones_;
  double phase_ = 0;          // 0..1 through the current period
  double lastFrequency_ = 0;  // keeps the wave going while it fades out
  double gain_ = 0;
  double loudness_ = 1;
};

}  // namespace subpatrol
