#pragma once
// Measures more than one part of the game goes by.

namespace subpatrol {

// The sea is 5 x 4 map squares of this many units a side.
inline constexpr int kSquareSize = 5000;

// A coordinate's offset within its square, from the coordinate as a whole number of units.
inline float squareOffset(int wholeUnits) { return static_cast<float>(wholeUnits % kSquareSize); }

// The waterline's row in the periscope window while the eye is at the surface.
inline constexpr float kSurfaceHorizon = 79;

// A torpedoed ship that stayed afloat runs at this speed; the ships' alert reacts to it.
inline constexpr float kCrippledSpeed = 1.75f;

}  // namespace subpatrol
