#pragma once
// Where in the game's time the sound device is: the clock time of the next sample it asks
// for. The device asks in buffers, early or late and sometimes in bursts, and its own
// clock may run a little fast or slow against the game's. The cursor keeps a steady
// distance behind the clock: small errors are taken back a little at each buffer (and a
// steady one is learnt, as a rate), too small a share to hear; only a stall jumps.
#include <optional>

namespace subpatrol {

class SpeakerCursor {
 public:
  // How far behind the clock the device plays: one buffer, and a margin so that a buffer
  // asked for early still lies in the past, where every tone the game started is known.
  static constexpr double kMarginSeconds = 0.02;
  // A distance this far off is a stall of the device or of the game: start afresh.
  static constexpr double kResyncSeconds = 0.2;

  SpeakerCursor(double sampleRate, double bufferSeconds)
      : sampleRate_(sampleRate), latency_(bufferSeconds + kMarginSeconds) {}

  // The time of the first of `count` samples asked for at clock time `now`.
  double next(double now, int count);

 private:
  static constexpr double kErrorPull = 0.05;   // of the error, at each buffer
  static constexpr double kRatePull = 0.0005;  // of the error, added to the learnt rate

  double sampleRate_;
  double latency_;
  std::optional<double> cursor_;
  double rateCorrection_ = 0;  // seconds a buffer the device's clock is off from the game's
};

}  // namespace subpatrol
