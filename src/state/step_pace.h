#pragma once
// The steady pace of the world: one world step per tick of this clock, on every screen
// that runs the world, the same on every machine.
#include "platform/platform.h"

namespace subpatrol {

inline constexpr double kDefaultStepsPerSecond = 6.0;

class StepPace {
 public:
  explicit StepPace(double stepsPerSecond = kDefaultStepsPerSecond) : period_(1.0 / stepsPerSecond) {}

  // Sleeps (presenting the picture and delivering key events) until the next step is due.
  // After a long stop of the world (a screen that does not run it) the pace starts afresh
  // instead of hurrying to catch up.
  void awaitNextStep(Platform& platform) {
    const double now = platform.now();
    next_ = now > next_ + period_ ? now : next_ + period_;
    platform.waitUntil(next_);
  }

 private:
  double period_;
  double next_ = 0;
};

}  // namespace subpatrol
