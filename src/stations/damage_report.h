#pragma once
// The damage report (key "R"): a cutaway of the boat with its damaged compartments drawn
// in colour, and a board of eight lamps, one for each compartment. The world stands still
// while it waits for a key.
#include "state/game.h"

namespace subpatrol {

// Ends in the control room or in the screen of the command key pressed on it.
[[noreturn]] void damageReport(Game& game);

}  // namespace subpatrol
