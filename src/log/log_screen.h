#pragma once
// The captain's log screen, and what happens when a sinking finds the log full.
#include "state/game.h"

namespace subpatrol {

// Every ship in the log with its tonnage and date, and the totals. The world stands still
// while it waits for a key. From the log-full procedure (fromLogFull) it returns after any
// key; otherwise it is the screen of the command key "L" and never returns.
void showLog(Game& game, bool fromLogFull);
// The screen of the command key "L": the key pressed there goes to the command keys, any
// other key leads back to the control room.
[[noreturn]] void captainsLogScreen(Game& game);

// No record is free for a sinking: the player may review the log, then it is cleared (the
// missions count stays). After a review the game goes back to the control room without
// logging the sinking; otherwise this returns and the sinking is logged.
void logFull(Game& game);

}  // namespace subpatrol
