#pragma once
// Angles of the game: radians counter-clockwise from east, a whole turn counted as 6.2832.
#include <cmath>

#include "platform/game_math.h"

namespace subpatrol {

inline constexpr float kQuarterTurn = 1.5708f;
inline constexpr float kHalfTurn = 3.1416f;
inline constexpr float kFullTurn = 6.2832f;

// Adds whole turns while the angle is below 0, as the game does, one turn at a time so
// that every result is the same to the last bit. An angle further round than anything
// sails (a number typed or set by hand) is first brought within a turn by a remainder,
// so that no number loops for ever; one that is not a number stays so.
inline float addTurnsWhileNegative(float angle) {
  constexpr float kFurthestRound = 1000 * kFullTurn;
  if (angle < -kFurthestRound) angle = std::fmod(angle, kFullTurn);
  while (angle < 0) angle += kFullTurn;
  return angle;
}

// The angle of the line through the origin and the point dx east and dy north, -pi/2 to
// pi/2: the line only, not the sense in which it runs.
inline float lineAngle(float dx, float dy) {
  const float sign = dy > 0 ? 1.0f : (dy < 0 ? -1.0f : 0.0f);
  return dx == 0 ? sign * kQuarterTurn : gameAtan(dy / dx);
}

// The true bearing, 0 to 2 pi, of a point dx east and dy north: due north is a quarter turn.
inline float bearingOf(float dx, float dy) {
  float bearing = lineAngle(dx, dy);
  if (dx < 0) bearing += kHalfTurn;
  return addTurnsWhileNegative(bearing);
}

}  // namespace subpatrol
