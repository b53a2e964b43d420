#pragma once
// The program from its start to its end.
#include "platform/platform.h"
#include "state/game.h"

namespace subpatrol {

// Runs the game until it ends. Returns the exit status: 0 for a normal end, 1 when an
// error stopped the game (its message is on the screen and on stderr).
int runProgram(Game& game);

}  // namespace subpatrol
