#pragma once
// Rules that more than one screen or stage applies, each written once.
#include <cmath>

#include "platform/game_math.h"
#include "state/game_state.h"
#include "state/measures.h"

namespace subpatrol {

// A heading past this wraps: 6.28, not a full turn, and the overshoot is dropped.
inline constexpr float kHeadingWrap = 6.28f;

// The speed moves toward the order, gaining 0.25 and losing 1 a pass. Every order is a
// multiple of 0.25, so the ramp always reaches it; from above it may undershoot and then
// climb back. Returns whether the speed changed.
inline bool rampSpeed(GameState& s) {
  if (s.speed == s.orderedSpeed) return false;
  s.speed += s.speed < s.orderedSpeed ? 0.25f : -1.0f;
  return true;
}

// The turn of one pass: the heading stays within 0..6.28.
inline void stepHeading(GameState& s) {
  s.heading += s.turnRate;
  if (s.heading > kHeadingWrap) {
    s.heading = 0;
  } else if (s.heading < 0) {
    s.heading = kHeadingWrap;
  }
}

// The key "5", on every screen that reads keys: rudder amidships and hold the depth.
inline void stopTurningAndDiving(GameState& s) {
  s.rudder = 0;
  s.diveRate = 0;
}

// With the periscope lowered the window shows the boat's own view, whose waterline rises 4
// rows for every unit of depth.
inline float ownViewHorizon(float depth) { return kSurfaceHorizon - 4 * depth; }

// How long a ship is drawn, in pixels along the window, at its aspect (0-15) and apparent
// size: half a size unit seen end-on, two broadside.
inline float drawnLength(float aspect, float size) {
  constexpr float kRadiansPerSector = 0.393f;
  return (std::fabs(gameSin(aspect * kRadiansPerSector)) * 1.5f + 0.5f) * size;
}

}  // namespace subpatrol
