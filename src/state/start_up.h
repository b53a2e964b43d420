#pragma once
// From program entry to the control room, and the ways back into it.
#include "state/game.h"

namespace subpatrol {

// The display start-up, once per program run.
void startDisplay(Platform& platform);
// A new game from a cleared state; ends by entering the control room.
[[noreturn]] void startNewGame(Game& game);
// Leaves the current screen for the control room (through the top-level loop).
[[noreturn]] void enterControlRoom(Game& game);
// The control room itself: the panel, the key events and the main loop.
[[noreturn]] void controlRoom(Game& game);
// Program end: the 640 x 200 mode, then the program exits.
[[noreturn]] void endProgram(Game& game);

}  // namespace subpatrol
