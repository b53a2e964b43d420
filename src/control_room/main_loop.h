#pragma once
// The control room's screen and its heartbeat: one pass is one step of the world.
#include "state/game.h"

namespace subpatrol {

// The control room screen: the panel drawn from the state, the helm's key events on, then
// the main loop.
[[noreturn]] void enterControlRoom(Game& game);
// Runs passes until a key or an event leaves the control room; never returns.
[[noreturn]] void mainLoop(Game& game);
// One pass: a key, the letter commands, the instrument step, a world step and the redraw
// decision.
void mainLoopPass(Game& game);
// The periscope window is redrawn when the view moved enough and can be seen.
void periscopeRedrawDecision(Game& game);

}  // namespace subpatrol
