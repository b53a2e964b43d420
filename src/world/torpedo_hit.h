#pragma once
// What a torpedo that reaches a ship does: the explosion in the periscope window when it can
// be watched there, then the sinking and the entry in the captain's log.
#include "state/game.h"

namespace subpatrol {

// Torpedo `tube` has reached entity visibleList[k]. Returns to the torpedo run, except when
// the ship blows up too close (the boat is lost) or a full log ends in the control room.
void torpedoHit(Game& game, int k, int tube);

}  // namespace subpatrol
