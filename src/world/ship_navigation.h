#pragma once
// The tender and the ships sailing their courses: up to seven waypoints each with a speed
// for every leg, interrupted by an alert near the submarine, and stopped on reaching the
// waters of the current square's landmark.
#include "state/game.h"

namespace subpatrol {

// The ship loop of the world step, entities 2-8 in order. The convoy tally is counted
// afresh in it.
void sailShips(Game& game);
// Steers ship i for its target, and on reaching it for the next waypoint.
void followCourse(GameState& state, int ship);

}  // namespace subpatrol
