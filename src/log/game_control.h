#pragma once
// The game-control screen (command key Tab): difficulty, sound, time of day and the reset
// of the captain's log. The world stands still while it is shown.
#include "state/game.h"

namespace subpatrol {

// Ends in the control room when the player asks for no item (RETURN alone).
[[noreturn]] void gameControl(Game& game);

}  // namespace subpatrol
