#pragma once
// The control room's heartbeat: one pass is one step of the world.
#include "state/game.h"

namespace subpatrol {

// Runs passes until a key or an event leaves the control room; never returns.
[[noreturn]] void mainLoop(Game& game);
// One pass: a key, the letter commands, the instrument step, a world step and the redraw
// decision.
void mainLoopPass(Game& game);
// The periscope window is redrawn when the view moved enough and can be seen.
void periscopeRedrawDecision(Game& game);

}  // namespace subpatrol
