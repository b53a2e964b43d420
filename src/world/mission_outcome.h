#pragma once
// How a mission is completed (a rendezvous at a landmark, or a convoy sunk) and how the
// boat is lost to the depth.
#include "state/game.h"

namespace subpatrol {

// The chance per step that the hull gives way at this depth; not above 0 down to 357.
float crushChance(float depth);
// Deep below 350 the hull may give way. Draws a random number on every step.
void crushDepthRoll(Game& game);
// Lying stopped by the rendezvous square's landmark at the ordered time of day.
void checkRendezvous(Game& game);
// One ship of the ship loop counted toward the convoy: gone, or still afloat.
void tallyConvoyShip(GameState& state, int ship);
// Every target ship gone: reported once per orders.
void checkConvoyMission(Game& game);

}  // namespace subpatrol
