#pragma once
// Ships sighting the submarine: the chance of a sighting, and the alert it raises, which
// dies away a fixed number of steps after the last one.
#include "state/game.h"

namespace subpatrol {

// Ships within this range roll for a sighting and react to an alert.
inline constexpr float kAlertRange = 950;

// Stage of the world step before the ship loop: counts the steps since the last sighting
// and, when the alert has lasted long enough, sends every ship afloat back to its course.
void advanceAlertTimer(Game& game);
// The chance per step that ship i sights the submarine; above 1 the sighting is certain.
float sightingChance(const GameState& state, int ship);
// A sighting by ship i (re)starts the alert. Draws one random number.
void detectionRoll(Game& game, int ship);

}  // namespace subpatrol
