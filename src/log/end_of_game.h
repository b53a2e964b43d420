#pragma once
// The loss of the submarine and the end of the game: the screens the world and the
// control room switch to (Screen::Loss, Screen::EndOfGame).
#include "state/game.h"

namespace subpatrol {

// The boat is lost: the game ends and a new one may follow. Never returns.
[[noreturn]] void lossSequence(Game& game);
// The game is over (after a loss, or when the crew suffocates): the log is cleared and the
// player is asked whether to play again. Never returns.
[[noreturn]] void endOfGame(Game& game);

}  // namespace subpatrol
