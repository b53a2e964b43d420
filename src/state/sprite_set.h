#pragma once
// The small pictures the instruments stamp again and again, drawn and captured once at
// every new game.
#include <array>

#include "platform/sprite.h"

namespace subpatrol {

struct SpriteSet {
  Sprite oxygenMarker;
  Sprite arrowUp, arrowRight, arrowDown, arrowLeft;
  Sprite lampOn, lampOff;
  Sprite tubeMark;
  Sprite labelDiesel, labelOff, labelElec;
  Sprite reticleHorizontal, reticleVertical;
  std::array<Sprite, 10> digitSprite;
};

}  // namespace subpatrol
