#pragma once
// One step of the world: torpedoes, own ship, contacts, ships, mission checks. It draws
// nothing of the control room: the control room decides after it whether the periscope
// window needs redrawing.
#include "state/game.h"

namespace subpatrol {

void worldStep(Game& game);

}  // namespace subpatrol
