#pragma once
// What the boat uses up and what damage costs it: the damage tally with its flooding alarm,
// and fuel, battery, charging and air, step by step, until the crew suffocates.
#include "state/game.h"

namespace subpatrol {

// Sums the numbers of the damaged compartments and, on an even clock second, sounds the
// flooding alarm when the vital ones are hit. Never returns when the boat floods.
void checkFlooding(Game& game);
// Fuel for the diesels, charge for the motors, charging, and the crew's air below 20.
// Never returns when the air runs out.
void useConsumables(Game& game);
// The crew has no more air: the game ends without the loss of the boat. Never returns.
[[noreturn]] void suffocate(Game& game);

}  // namespace subpatrol
