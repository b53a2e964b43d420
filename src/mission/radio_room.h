#pragma once
// The radio room: new orders arrive on the teleprinter in Morse and start a new mission.
#include "state/game.h"

namespace subpatrol {

// Receives orders (drawn at random, or game.ordersNumber when set) and loads their course.
// Returns to its caller with the display cleared in graphics mode.
void radioRoom(Game& game);

}  // namespace subpatrol
