#pragma once
// Contacts: every entity measured from the submarine, what is within sight projected into
// the periscope window, the view signature that tells when the window needs redrawing,
// and a ship running over the submarine.
#include "state/game.h"

namespace subpatrol {

// Measures entities 1-8. Never returns when an entity rams the submarine.
void measureContacts(Game& game);

}  // namespace subpatrol
