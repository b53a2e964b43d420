#include "control_room/panel.h"

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr int kFrameColour = 3;
constexpr int kWaterColour = 2;
constexpr float kPeriscopeDepth = 46;  // shallower than this a raised periscope sees the sky

void printCaptions(Display& display) {
  display.locate(24, 3);
  display.printText("POWER           DAMAGE     SCOPE ");
  display.locate(22, 3);
  display.printText("DEPTH   SPEED   HEADING      ");
  display.newLine();
  display.locate(20, 28);
  display.printText("TORPEDOES   _");
  display.newLine();
}

// The arrow shows which way the periscope window looks: ahead, port, astern or starboard.
void stampScopeArrow(Game& game) {
  const SpriteSet& sprites = game.sprites;
  const int bearing = intFloor(game.state.scopeBearing);
  const PixelPos along = kScopeArrowAheadAstern, across = kScopeArrowPortStarboard;
  Display& display = game.display;
  if (bearing < 1) {
    display.stampSprite(along.x, along.y, sprites.arrowUp, StampMode::Pset);
  } else if (bearing == 1) {
    display.stampSprite(across.x, across.y, sprites.arrowLeft, StampMode::Pset);
  } else if (bearing == 3) {
    display.stampSprite(along.x, along.y, sprites.arrowDown, StampMode::Pset);
  } else if (bearing == 4) {
    display.stampSprite(across.x, across.y, sprites.arrowRight, StampMode::Pset);
  }
}

// The needles start from the game state, so the panel looks as it did when it was left.
void drawNeedles(Game& game) {
  GameState& s = game.state;
  const Point speedTip = speedNeedleTip(s.speed);
  const Point depthTip = depthNeedleTip(s.depth);
  const Point headingTip = headingNeedleTip(s.heading);
  s.speedNeedleX = speedTip.x;
  s.speedNeedleY = speedTip.y;
  s.depthNeedleX = depthTip.x;
  s.depthNeedleY = depthTip.y;
  s.headingNeedleX = headingTip.x;
  s.headingNeedleY = headingTip.y;
  drawNeedle(game.display, kSpeedDialX, speedTip, kFrameColour);
  drawHub(game.display, kSpeedDialX);
  drawNeedle(game.display, kDepthDialX, depthTip, kFrameColour);
  drawHub(game.display, kDepthDialX);
  drawNeedle(game.display, kHeadingDialX, headingTip, kFrameColour);
}

void printGaugeCaptions(Display& display) {
  display.locate(14, 27);
  display.printText("FUEL        O");
  display.newLine();
  display.locate(16, 27);
  display.printText("BATT         _");
  display.newLine();
  display.locate(18, 27);
  display.printText("CHARGING     _");
  display.newLine();
}

void printNumberAt(Display& display, TextCellPos cell, const char* format, double value) {
  display.locate(cell.row, cell.column);
  display.printUsing(format, value);
  display.newLine();
}

void printGaugeNumbers(Game& game) {
  const GameState& s = game.state;
  printNumberAt(game.display, kFuelNumberCell, "####", roundHalfAway(s.fuel / 90.0f));
  printNumberAt(game.display, kBatteryNumberCell, "####", s.battery);
  printNumberAt(game.display, kTorpedoNumberCell, "##", s.torpedoesLeft);
}

// The last torpedoes aboard sit in the highest-numbered tubes; a tube whose torpedo is
// running shows empty. The XOR mark turns the tube's number white on magenta.
void drawTubes(Game& game) {
  const GameState& s = game.state;
  stampDigits(game, kTubeNumbers);
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    const bool idle = s.torpedoSpeed[at(tube)] == 0;
    if (idle && static_cast<float>(kTubeCount - tube) < s.torpedoesLeft) {
      game.display.stampSprite(tubeMarkX(tube), kTubeMarkY, game.sprites.tubeMark);
    }
  }
}

// Below periscope depth the lowered periscope sees water from a row that rises 4 pixels
// per unit of depth; a raised one stays above the waves down to periscope depth.
void drawWindowBackground(Game& game) {
  GameState& s = game.state;
  s.horizonRow = ownViewHorizon(s.depth);
  if (s.depth < kPeriscopeDepth && s.periscopeRaised == Periscope::kRaised) {
    s.horizonRow = kSurfaceHorizon;
  } else if (s.horizonRow < 0) {
    s.horizonRow = -1;
  }
  game.display.fillBox(0, 0, 319, 80, roundHalfAway(s.timeOfDay));
  // Held below the raster first: a horizon at any depth at all leaves room for the + 1.
  const int horizon = std::min(roundHalfAway(s.horizonRow), Display::kHeight);
  game.display.fillBox(0, horizon + 1, 319, 97, kWaterColour);
}

void drawDials(Display& display) {
  display.drawBox(2, 102, 205, 178, kFrameColour);
  display.drawBox(209, 150, 295, 178, kFrameColour);
  drawDialFaces(display);
  drawDialTicks(display);
}

void drawRing(Display& display, int cx, int cy, int radius) {
  display.drawCircle(cx, cy, radius, kFrameColour, kDialAspect);
}

void drawFramesAndRings(Display& display) {
  display.drawBox(0, 100, 319, 196, kFrameColour);
  display.drawBox(299, 112, 309, 178, kFrameColour);  // oxygen gauge
  display.drawBox(229, 166, 249, 176, kFrameColour);  // torpedo count
  display.drawBox(252, 166, 292, 176, kFrameColour);  // tubes
  display.drawBox(61, 181, 113, 193, kFrameColour);   // power label
  for (int x = 262; x <= 282; x += 10) display.drawLine(x, 166, x, 176, kFrameColour);
  drawRing(display, 200, 187, 6);         // damage lamp
  drawRing(display, 283, 187, 8);         // scope arrow
  drawRing(display, 219, 171, 6);         // tubes-ready lamp
  drawRing(display, 289, 139, 6);         // charging lamp
  for (int y0 = 0; y0 <= 16; y0 += 16) {  // fuel and battery: value box and lamp
    display.drawBox(246, y0 + 102, 280, y0 + 112, kFrameColour);
    drawRing(display, 289, y0 + 107, 6);
  }
}

}  // namespace

void drawPanel(Game& game) {
  Display& display = game.display;
  printCaptions(display);
  stampScopeArrow(game);
  if (game.state.tubesReady == 1) stampLamp(game, true, Lamp::TubesReady);
  game.state.lastViewSignature += 100;
  drawNeedles(game);
  stampPowerLabel(game);
  printGaugeCaptions(display);
  printGaugeNumbers(game);
  stampDigits(game, kDialLabels);
  stampOxygenMarker(game);
  drawTubes(game);
  drawWindowBackground(game);
  drawDials(display);
  drawFramesAndRings(display);
}

}  // namespace subpatrol
