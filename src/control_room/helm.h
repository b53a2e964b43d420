#pragma once
// Helm orders: the fourteen key events (F1-F10 and the cursor keys) and the helm letters
// D, E, F, P, A, S and T.
#include <string>

#include "state/game.h"

namespace subpatrol {

// Binds the handlers of the fourteen key events (they are enabled by the caller).
void bindKeyEvents(Game& game);
// The periscope window looking ahead, as a new game starts.
void trainWindowAhead(GameState& state);
// Carries out a helm letter; other keys (lower case too) do nothing.
void helmLetterKey(Game& game, const std::string& key);

}  // namespace subpatrol
