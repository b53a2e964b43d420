#pragma once
// The four bow tubes and the torpedoes in the water.
#include "state/game.h"

namespace subpatrol {

void toggleTubes(Game& game);       // key "T"
void fireTorpedo(Game& game);       // F8
void advanceTorpedoes(Game& game);  // stage 1 of the world step

}  // namespace subpatrol
