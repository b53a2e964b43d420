#pragma once
// From program entry to the control room.
#include "platform/platform.h"
#include "state/game.h"

namespace subpatrol {

// The display start-up, once per program run.
void startDisplay(Platform& platform);
// A new game from a cleared state; ends by switching to the control room.
[[noreturn]] void startNewGame(Game& game);

}  // namespace subpatrol
