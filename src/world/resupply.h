#pragma once
// The tender (entity 2): it slows down for a surfaced boat nearby, and alongside, on the
// same heading, it refuels, reloads and repairs her.
#include "state/game.h"

namespace subpatrol {

// Stage of the world step, after this step's contacts are measured.
void approachTender(Game& game);
// Fuel run-up, torpedo loading and repairs, all inside one step; the tender then gets
// under way again.
void resupply(Game& game);

}  // namespace subpatrol
