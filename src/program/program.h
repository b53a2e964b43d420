#pragma once
// The program from its start to its end: the one loop that runs the screens.
#include "state/game.h"
#include "state/screens.h"

namespace subpatrol {

// Runs the game until it ends. Returns the exit status: 0 for a normal end, 1 when an
// error stopped the game (its message is on the screen and on stderr).
int runProgram(Game& game);

// Runs one screen until it switches to the next (a ScreenSwitch) or the program ends
// (ProgramEnd).
[[noreturn]] void runScreen(Game& game, Screen screen);

}  // namespace subpatrol
