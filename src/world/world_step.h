#pragma once
// One step of the world: torpedoes, own ship, contacts, ships, mission checks; in the
// control room it ends with the periscope window's redraw decision.
#include "state/game.h"

namespace subpatrol {

void worldStep(Game& game);

}  // namespace subpatrol
