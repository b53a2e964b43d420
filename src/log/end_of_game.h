#pragma once
// The loss of the submarine and the end of the game.
#include "state/game.h"

namespace subpatrol {

// The boat is lost: the game ends and a new one may follow. Never returns.
[[noreturn]] void lossSequence(Game& game);

}  // namespace subpatrol
