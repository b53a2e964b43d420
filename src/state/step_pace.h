#pragma once
// The steady pace of the world: one world step per tick of this clock, on every screen
// that runs the world, the same on every machine.
#include "platform/platform.h"

namespace subpatrol {

inline constexpr double kDefaultStepsPerSecond = 6.0;

class StepPace {
 public:
  explicit StepPace(double stepsPerSecond = kDefaultStepsPerSecond) : period_(1.0 / stepsPerSecond) {}

  // The boundary between two passes of a screen that runs the world: the pass sleeps here
  // (presenting the picture and delivering key events) until its step is due, so that the
  // pass itself then runs its actions back to back.
  void beginPass(Platform& platform) {
    platform.waitUntil(due_);
    platform.passBoundary();
  }

  // A world step is taken now. One that comes early (a screen entered in the middle of a
  // pass whose step was already taken) first waits for its time. After a long stop of the
  // world (a screen that does not run it) the pace starts afresh instead of hurrying to
  // catch up.
  void stepTaken(Platform& platform) {
    if (platform.now() < due_) platform.waitUntil(due_);
    const double now = platform.now();
    due_ = now > due_ + period_ ? now + period_ : due_ + period_;
  }

 private:
  double period_;
  double due_ = 0;  // when the next step may be taken
};

}  // namespace subpatrol
