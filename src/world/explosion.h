#pragma once
// A torpedo explosion as the periscope window shows it: a stepped column of water and fire
// that rises above the waterline and sinks back, then the debris of the ship and its falling
// fragments. The working values are kept in the game state (explosion..., debris...).
#include "state/game.h"

namespace subpatrol {

// The column at screen column x for a ship of the given size: it rises, then is painted
// away from the top down.
void explosionColumn(Game& game, float x, float size);
// The ship blows apart: debris lines thrown up around the column, each with a fragment.
void throwDebris(Game& game, float size);
// The debris lines vanish and the fragments fall to the waterline.
void settleDebris(Game& game);

}  // namespace subpatrol
