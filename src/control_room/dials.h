#pragma once
// The dials and stamps of the control-room panel, shared by the panel (which draws them
// whole) and the instrument step (which moves the needles and lamps every pass).
#include <span>

#include "control_room/panel_layout.h"
#include "state/game.h"

namespace subpatrol {

// A needle tip as kept in the game state: reals, rounded only when drawn.
struct Point {
  float x, y;
};

// Depth: 0 at the top, clockwise, 100 units a quarter turn.
Point depthNeedleTip(float depth);
// Speed: 0 at the top, clockwise, about 5 units a quarter turn.
Point speedNeedleTip(float speed);
// Heading: a compass card, north at the top.
Point headingNeedleTip(float heading);

// The needle of the dial centred at (dialX, 135), drawn to the tip rounded to the nearest
// pixel; colour 0 erases it.
void drawNeedle(Display& display, int dialX, Point tip, int colour);
// The hub ellipse that covers the needles' common end.
void drawHub(Display& display, int dialX);
// Hub and rim of all three dials.
void drawDialFaces(Display& display);
// The tick marks between the labels of all three dials.
void drawDialTicks(Display& display);

// Label digits are stamped in XOR mode, so stamping one twice removes it again.
void stampDigit(Game& game, int digit, int x, int y);
void stampDigits(Game& game, std::span<const DigitLabel> labels);

// Lamps and the other PSET stamps.
void stampLamp(Game& game, bool on, Lamp which);
// The oxygen marker at the row of the current oxygen.
void stampOxygenMarker(Game& game);
// The number of torpedoes aboard, in its two cells.
void printTorpedoCount(Game& game);
// DIESEL, ELEC or OFF (any other propulsion) in the power box.
void stampPowerLabel(Game& game);

}  // namespace subpatrol
