#pragma once
// The speaker's tone queue. Durations are in clock ticks (1/18.2 s), kept to 1/32 tick.
// In foreground mode a new tone first waits until the one before it has finished; in
// background mode tones are queued and only a full queue makes the caller wait.
#include <cstddef>
#include <deque>
#include <functional>

#include "platform/host.h"

namespace subpatrol {

inline constexpr double kTicksPerSecond = 18.2065;

class ToneQueue {
 public:
  static constexpr std::size_t kDepth = 32;  // tones that may wait to start
  // Sleeps until the clock reaches `time`, running the game's checkpoint. It may
  // return early, and the checkpoint may play tones of its own.
  using WaitUntil = std::function<void(double time)>;

  ToneQueue(Speaker& speaker, WaitUntil waitUntil);

  void setForeground(bool foreground) { foreground_ = foreground; }
  bool foreground() const { return foreground_; }

  // Frequency 37-32767 Hz, duration 0-65535 ticks, else an illegal function call.
  // A duration of 0 (after rounding to 1/32 tick) is a stop.
  void playTone(double frequencyHz, double durationTicks);
  // Queues one note: `soundTicks` of the frequency then `restTicks` of silence.
  // A frequency of 0 queues silence (a rest). Waits as playTone does.
  void playNote(double frequencyHz, double soundTicks, double restTicks);
  // Silences the speaker and empties the queue.
  void stop();
  // When the last queued tone ends (on the speaker's clock); <= now() when the speaker is idle.
  double busyUntil() const { return busyUntil_; }

 private:
  void waitForTurn();
  void forgetStartedTones(double now);
  double emit(double start, double frequencyHz, double ticks);

  Speaker& speaker_;
  WaitUntil waitUntil_;
  bool foreground_ = true;
  double busyUntil_ = 0;
  std::deque<double> starts_;  // start times of queued notes, to count the ones still waiting
};

// Rounds a duration in ticks to the queue's resolution of 1/32 tick.
double quantizeTicks(double ticks);

}  // namespace subpatrol
