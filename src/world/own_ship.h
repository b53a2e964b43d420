#pragma once
// The submarine's own motion: the stages of the world step that turn the helm's orders
// (orderedSpeed, rudder, diveRate) into depth, heading and position.
#include "state/game.h"

namespace subpatrol {

// The sea the submarine is held in.
inline constexpr float kSeaLowLimit = 1;
inline constexpr float kSeaEastLimit = 24999;
inline constexpr float kSeaNorthLimit = 19999;

// Depth changes by the dive rate; below 20 a slow boat loses depth control and sinks.
void updateDepth(Game& game);
// Near a square's edge the square and its landmark are set up again.
void checkSquareBoundary(Game& game);
// The turn of this step; the stop key "5" centres the rudder and holds the depth after it.
void updateTurnRate(Game& game);
// Moves the boat along its heading and holds it inside the sea.
void updatePosition(Game& game);
// A boat on the landmark's shoal stops and is pushed back off it.
void checkGrounding(Game& game);
// Speed ramp and turn while another screen runs the world (the control room does its own).
void updateSpeedAndHeading(Game& game);

}  // namespace subpatrol
