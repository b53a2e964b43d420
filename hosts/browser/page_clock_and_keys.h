#pragma once
// The page's clock and the player's keyboard.
#include "browser/clock_and_keys.h"

namespace subpatrol {

class PageClockAndKeys final : public ClockAndKeys {
 public:
  PageClockAndKeys();

  double now() override;
  WallTime wallTimeAtStart() override { return wallTimeAtStart_; }
  void sleepUntil(double time) override;
  std::optional<KeyPress> nextKey() override;
  // A page is closed, never asked to end: its program just stops.
  bool quitRequested() override { return false; }
  bool confirmEnd() override;

 private:
  double start_;
  WallTime wallTimeAtStart_;
};

}  // namespace subpatrol
