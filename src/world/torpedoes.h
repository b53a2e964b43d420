#pragma once
// The torpedoes in the water: they run, hit or end their run. The control room's tubes
// launch them.
#include "state/game.h"

namespace subpatrol {

void advanceTorpedoes(Game& game);  // stage 1 of the world step

}  // namespace subpatrol
