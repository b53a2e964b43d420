#pragma once
// The twenty map squares of the sea and the landmark of the square the submarine is in.
#include "state/game_state.h"

namespace subpatrol {

// Square 1-20 of a point (x east, y north), numbered row by row from the south-west;
// 0 or less for a point south of the world.
int squareOf(float x, float y);

// Finds the square holding the submarine and loads its landmark into entity 1.
void enterMapSquare(GameState& state);

}  // namespace subpatrol
