#pragma once
// The four bow tubes: made ready with the key "T", fired with F8.
#include "state/game.h"

namespace subpatrol {

void toggleTubes(Game& game);  // key "T"
void fireTorpedo(Game& game);  // F8

}  // namespace subpatrol
