#pragma once
// The radar screen (F6): a head-up scope with a turning sweep and an echo for everything
// within radar range, and the heading, speed, depth and torpedoes beside it. The world
// runs on behind it, and the speed, rudder and diving keys still act.
#include "state/game.h"

namespace subpatrol {

// The screen itself; it ends in the control room or in the screen of a command key.
[[noreturn]] void radarScreen(Game& game);

}  // namespace subpatrol
