#pragma once
// The control room's part of every pass: lamps, cut-offs, air, needles, speed ramp, turn.
#include "state/game.h"

namespace subpatrol {

void controlRoomStep(Game& game);

}  // namespace subpatrol
