#pragma once
// The periscope window: rows 0-97 of the control room, sky, sea, reticle and silhouettes.
#include "state/game.h"

namespace subpatrol {

void drawPeriscopeWindow(Game& game);
void raiseWindowAnimation(Game& game);  // the view comes out of the water
void lowerWindowAnimation(Game& game);  // the view goes under

}  // namespace subpatrol
