#pragma once
// A speaker on a virtual clock that only waiting moves: it writes down every tone it is
// given (in seconds) and counts the stops.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/host.h"

namespace subpatrol::testing {

struct QueuedTone {
  double start;
  double frequency;
  double duration;
};

class FakeSpeakerHost : public Host {
 public:
  double now() override { return clock; }
  WallTime wallTimeAtStart() override { return {}; }
  void sleepUntil(double time) override { clock = std::max(clock, time); }
  std::optional<KeyPress> nextKey() override { return std::nullopt; }
  bool quitRequested() override { return false; }
  void present(const Frame&) override {}
  void playTone(double start, double frequency, double duration) override {
    tones.push_back({start, frequency, duration});
  }
  void stopSound() override { ++stops; }

  double clock = 0;
  std::vector<QueuedTone> tones;
  int stops = 0;
};

}  // namespace subpatrol::testing
