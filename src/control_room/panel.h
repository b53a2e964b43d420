#pragma once
// The instrument panel of the control room, drawn whole from the game state.
#include "state/game.h"

namespace subpatrol {

// Draws the control room on a cleared screen. Sets the needle tips and horizonRow and
// raises lastViewSignature by 100 so that the first pass redraws the window.
void drawPanel(Game& game);

}  // namespace subpatrol
