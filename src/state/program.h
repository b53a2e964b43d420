#pragma once
// The program from its start to its end.
#include "platform/platform.h"

namespace subpatrol {

// Runs the game until it ends. Returns the exit status: 0 for a normal end, 1 when an
// error stopped the game (its message is on the screen and on stderr).
int runProgram(Platform& platform);

// The display start-up and the first game.
void startProgram(Platform& platform);

}  // namespace subpatrol
