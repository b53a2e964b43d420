/*
 * Holds the geometry and drawing of the three control-room dials and the panel's stamped digits,
 * lamps, oxygen marker, torpedo count and power label. Needle tips are float points built from the
 * game's sine and cosine, and they are rounded half away from zero only when drawn. Rims and hubs
 * are ellipses squashed by kDialAspect.
 */
#include "control_room/dials.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

// Ticks are short strokes just inside the rim; the label positions are left out.
struct TickSet {
  int dialX;
  float step;     // radians between neighbouring tick positions
  int count;      // positions 1..count
  unsigned skip;  // bit k set: no tick at position k
};

// Positions must stay below the bit width of unsigned; for example, bits({5, 10, 15}) gives 32 +
// 1024 + 32768 = 33824.
constexpr unsigned bits(std::initializer_list<int> positions) {
  unsigned mask = 0;
  for (int k : positions) mask |= 1u << k;
  return mask;
}

// The depth dial also leaves out the two ticks beside 6 o'clock to make room for its "200".
constexpr TickSet kTickSets[] = {
    {kDepthDialX, 0.31416f, 19, bits({4, 5, 6, 10, 15})},
    {kSpeedDialX, 0.31416f, 19, bits({5, 10, 15})},
    {kHeadingDialX, 0.3927f, 15, bits({4, 8, 12})},
};

constexpr int kTickColour = 1;
constexpr int kDialColour = 3;

// One tick at angle a, measured clockwise from 3 o'clock.
void drawTick(Display& display, int dialX, float a) {
  // The inner end is 27 across and 26 down, and the outer end is 30 and 29, so ticks follow the
  // squashed rim. Screen y grows downward, so positive angles run clockwise. For example, speed
  // position 5 gives a ≈ 1.571, cos ≈ 0 and sin ≈ 1, which puts it at 6 o'clock, where its label's
  // bit skips it.
  const float c = gameCos(a), s = gameSin(a);
  display.drawLine(roundHalfAway(static_cast<float>(dialX) + 27.0f * c),
                   roundHalfAway(static_cast<float>(kDialCentreY) + 26.0f * s),
                   roundHalfAway(static_cast<float>(dialX) + 30.0f * c),
                   roundHalfAway(static_cast<float>(kDialCentreY) + 29.0f * s), kTickColour);
}

// A tip 26 pixels across and 22 down from the centre: the dials are squashed like the rims.
Point tipAt(int dialX, float across, float up) {
  // Screen y grows downward, so `up` is subtracted.
  return {static_cast<float>(dialX) + 26.0f * across, static_cast<float>(kDialCentreY) - 22.0f * up};
}

}  // namespace

Point depthNeedleTip(float depth) {
  // At depth 0 the tip points straight up. At depth 100, a ≈ 1.57, so across ≈ 1 and up ≈ 0, which
  // puts the tip at 3 o'clock.
  const float a = 0.0157f * depth;
  return tipAt(kDepthDialX, gameSin(a), gameCos(a));
}

Point speedNeedleTip(float speed) {
  // At speed 5, a = 1.55, nearly a quarter turn clockwise from the top.
  const float a = 0.31f * speed;
  return tipAt(kSpeedDialX, gameSin(a), gameCos(a));
}

// The sine and cosine are swapped relative to the other dials. Heading 0 puts the tip at 3 o'clock
// and heading π/2 puts it at the top, so the needle turns counter-clockwise as heading grows.
Point headingNeedleTip(float heading) { return tipAt(kHeadingDialX, gameCos(heading), gameSin(heading)); }

void drawNeedle(Display& display, int dialX, Point tip, int colour) {
  display.drawLine(dialX, kDialCentreY, roundHalfAway(tip.x), roundHalfAway(tip.y), colour);
}

void drawHub(Display& display, int dialX) {
  display.drawCircle(dialX, kDialCentreY, kHubRadius, kDialColour, kDialAspect);
}

void drawDialFaces(Display& display) {
  for (int dialX : {kDepthDialX, kSpeedDialX, kHeadingDialX}) {
    drawHub(display, dialX);
    display.drawCircle(dialX, kDialCentreY, kRimRadius, kDialColour, kDialAspect);
  }
}

void drawDialTicks(Display& display) {
  for (const TickSet& ticks : kTickSets) {
    for (int k = 1; k <= ticks.count; ++k) {
      // Bit k of skip set leaves position k blank for a label.
      if (ticks.skip & (1u << k)) continue;
      drawTick(display, ticks.dialX, static_cast<float>(k) * ticks.step);
    }
  }
}

void stampDigit(Game& game, int digit, int x, int y) {
  game.display.stampSprite(x, y, game.sprites.digitSprite.at(static_cast<std::size_t>(digit)));
}

void stampDigits(Game& game, std::span<const DigitLabel> labels) {
  for (const DigitLabel& label : labels) stampDigit(game, label.digit, label.x, label.y);
}

void stampLamp(Game& game, bool on, Lamp which) {
  const PixelPos corner = lampCorner(which);
  const Sprite& lamp = on ? game.sprites.lampOn : game.sprites.lampOff;
  // Pset overwrites the lamp area, so the lit and unlit sprites replace each other whatever was
  // shown.
  game.display.stampSprite(corner.x, corner.y, lamp, StampMode::Pset);
}

void stampOxygenMarker(Game& game) {
  game.display.stampSprite(kOxygenMarkerX, oxygenMarkerRow(game.state.oxygen), game.sprites.oxygenMarker,
                           StampMode::Pset);
}

void printTorpedoCount(Game& game) {
  game.display.locate(kTorpedoNumberCell.row, kTorpedoNumberCell.column);
  game.display.printUsing("##", game.state.torpedoesLeft);
}

void stampPowerLabel(Game& game) {
  const SpriteSet& sprites = game.sprites;
  const float propulsion = game.state.propulsion;
  Display& display = game.display;
  // Propulsion is a float compared with the codes. The electric and off labels are stamped with
  // Preset, the diesel label with Pset.
  if (propulsion == Propulsion::kElectric) {
    display.stampSprite(kPowerLabel.x, kPowerLabel.y, sprites.labelElec, StampMode::Preset);
  } else if (propulsion == Propulsion::kDiesel) {
    display.stampSprite(kPowerLabel.x, kPowerLabel.y, sprites.labelDiesel, StampMode::Pset);
  } else {
    display.stampSprite(kPowerLabel.x, kPowerLabel.y, sprites.labelOff, StampMode::Preset);
  }
}

}  // namespace subpatrol
