#pragma once
// The ships' reaction to an alert: merchants turn away and run, escorts turn toward the
// submarine at speed, drop depth charges when close enough for her depth, and ping.
#include "state/game.h"

namespace subpatrol {

// Ship i (3-8) within alert range while the alert is on.
void alertReaction(Game& game, int ship);
// An escort's depth charges and sonar ping. Draws one random number, two on a hit.
void escortAttack(Game& game, int ship);

}  // namespace subpatrol
