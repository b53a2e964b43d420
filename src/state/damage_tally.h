#pragma once
// damageTally has two meanings: the control room counts the damaged compartments, and the
// world step then replaces the count by the sum of their numbers.
#include "state/codes.h"
#include "state/game_state.h"

namespace subpatrol {

// The sum of compartmentDamaged[1..8]: the number of damaged compartments.
inline float damagedCompartmentCount(const GameState& s) {
  float count = 0;
  for (int k = 1; k <= kCompartmentCount; ++k) count += s.compartmentDamaged[at(k)];
  return count;
}

// The sum of the numbers of the damaged compartments: 7 and 8 together give 15.
inline float damagedCompartmentNumbers(const GameState& s) {
  float tally = 0;
  for (int k = 1; k <= kCompartmentCount; ++k) {
    if (s.compartmentDamaged[at(k)] > 0) tally += static_cast<float>(k);
  }
  return tally;
}

}  // namespace subpatrol
