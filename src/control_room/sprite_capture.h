#pragma once
// The control room draws its sprites once at every new game and captures them.
#include "platform/display.h"
#include "state/sprite_set.h"

namespace subpatrol {

// Draws and captures the sprite set; leaves the screen cleared.
void captureSprites(Display& display, SpriteSet& sprites);

}  // namespace subpatrol
