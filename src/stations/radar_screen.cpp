#include "stations/radar_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "mission/command_keys.h"
#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/shared_rules.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

constexpr int kScopeX = 111, kScopeY = 100;
constexpr double kScopeAspect = 0.9;
constexpr int kFrameColour = 1, kSweepColour = 2, kEchoColour = 2;
// With y growing downwards the sweep turns clockwise, a full turn in 32 passes.
constexpr float kSweepReachX = 99, kSweepReachY = 89;
constexpr float kSweepStep = 0.2f;
constexpr float kSweepWrap = 6.28f;
// Deeper than this the aerial is under water: the scope stands still, the read-outs go on.
constexpr float kDeepestRadarDepth = 45;
constexpr float kRadarRange = 1350;
constexpr float kPixelsPerUnit = 0.065f;
// The landmark's echo is ringed, the wider the nearer it is.
constexpr float kRingRange = 1200, kRingMargin = 3;
constexpr float kWidestRing = 32767;  // the widest ellipse the display draws
// The periscope keys, the radar key and firing are switched off while the screen shows.
constexpr std::array<int, 4> kDisabledEvents{2, 4, 6, 8};
// An octagon drawn from the left end of its top edge, ending where it began.
constexpr const char* kBoltHead = "S4C3R5F4D5G4L5H4U5E4";
constexpr const char* kOwnShipMark = "S4C3U4";

// The end of the sweep line as last drawn, so that the next pass can erase it. On entry
// it is taken to lie east of the centre.
struct SweepEnd {
  float x = 211, y = 100;
};

void printLine(Display& display, int row, int column, const char* text) {
  display.locate(row, column);
  display.printText(text);
  display.newLine();
}

// The torpedo count is shown as it was on entry and is not updated.
void drawLabels(Game& game) {
  Display& display = game.display;
  printLine(display, 7, 30, "HEADING");
  printLine(display, 12, 30, " SPEED");
  printLine(display, 17, 30, " DEPTH");
  printLine(display, 21, 30, "TORP");
  display.locate(21, 34);
  display.printNumber(game.state.torpedoesLeft);
  display.newLine();
}

void drawReadoutFrames(Display& display) {
  for (const int y : {30, 70, 110}) {
    display.drawBox(237, y, 280, y + 10, kFrameColour);
    display.drawBox(235, y - 2, 282, y + 12, kFrameColour);
  }
  display.drawBox(224, 23, 293, 140, kFrameColour);
  display.drawBox(267, 156, 291, 170, kFrameColour);
  display.drawBox(269, 158, 289, 168, kFrameColour);
}

// A triple rim, then the screen's double frame with a bolt head in each corner.
void drawScopeAndFrame(Game& game) {
  Display& display = game.display;
  for (int r = 101; r <= 103; ++r) {
    display.drawCircle(kScopeX, kScopeY, r, kFrameColour, kScopeAspect);
  }
  display.drawBox(0, 0, 319, 199, kFrameColour);
  display.drawBox(2, 2, 317, 197, kFrameColour);
  for (const int x : {11, 303}) {
    for (const int y : {6, 180}) {
      display.setPixel(x, y, 3);
      game.platform.drawScript(kBoltHead);
    }
  }
}

void drawLayout(Game& game) {
  Display& display = game.display;
  display.setGraphicsMode();
  display.setColours(0, 1);
  display.clearScreen();
  drawLabels(game);
  drawReadoutFrames(display);
  drawScopeAndFrame(game);
}

bool drawable(float x, float y) { return std::isfinite(x) && std::isfinite(y); }

void sweepLine(Display& display, const SweepEnd& end, int colour) {
  if (!drawable(end.x, end.y)) return;
  display.drawLine(kScopeX, kScopeY, roundHalfAway(end.x), roundHalfAway(end.y), colour);
}

// The last line is erased before the next is drawn, taking with it any echo it crosses.
void drawSweep(Game& game, SweepEnd& sweep) {
  const float angle = game.state.radarSweepAngle;
  sweepLine(game.display, sweep, 0);
  sweep = {gameCos(angle) * kSweepReachX + kScopeX, gameSin(angle) * kSweepReachY + kScopeY};
  sweepLine(game.display, sweep, kSweepColour);
}

void drawEcho(Display& display, int entity, float x, float y, float range) {
  const int px = roundHalfAway(x), py = roundHalfAway(y);
  display.setPixel(px, py, kEchoColour);
  if (entity != EntitySlot::kLandmark) return;
  const float ring = std::min(kRingRange / range + kRingMargin, kWidestRing);
  display.drawCircle(px, py, roundHalfAway(ring), kEchoColour, kScopeAspect);
}

// Head-up: ahead is up and port is left. Echoes are never erased, so moving contacts
// leave trails.
void drawEchoes(Game& game) {
  const GameState& state = game.state;
  for (int i = 1; i <= kEntityCount; ++i) {
    const float range = state.entityRange[i];
    if (!(range < kRadarRange)) continue;
    const float bearing = state.entityRelBearing[i];
    const float x = kScopeX - gameSin(bearing) * range * kPixelsPerUnit;
    const float y = kScopeY - gameCos(bearing) * range * kPixelsPerUnit;
    if (drawable(x, y)) drawEcho(game.display, i, x, y, range);
  }
}

void drawScope(Game& game, SweepEnd& sweep) {
  game.display.setPixel(kScopeX, kScopeY + 2, 3);
  game.platform.drawScript(kOwnShipMark);
  drawSweep(game, sweep);
  drawEchoes(game);
}

// The compass card reads north as 0 and east as 90.
int compassDegrees(float heading) { return roundHalfAway(450.01169f - heading * 57.2958f) % 360; }

void showReadout(Display& display, int row, double value) {
  display.locate(row, 32);
  display.printUsing("###", value);
  display.newLine();
}

void showReadouts(Game& game) {
  const GameState& state = game.state;
  showReadout(game.display, 5, compassDegrees(state.heading));
  showReadout(game.display, 10, state.speed);
  showReadout(game.display, 15, intFloor(state.depth));
}

void advanceSweep(GameState& state) {
  state.radarSweepAngle += kSweepStep;
  if (state.radarSweepAngle > kSweepWrap) state.radarSweepAngle = 0;
}

// The inside of the scope flashes and is cleared, echoes, trails and sweep line with it.
void flashScope(Display& display) {
  display.floodFill(kScopeX, 17, 2, kFrameColour);
  display.floodFill(kScopeX, 190, 0, kFrameColour);
}

// "R" is the radar's own; any other key that is not a command key leads back to the
// control room.
void radarKey(Game& game, const std::string& key) {
  if (key.empty()) return;
  if (key == "R") return flashScope(game.display);
  if (key == "5") return stopTurningAndDiving(game.state);
  commandKeysNoReport(game, key);
  returnToControlRoom(game);
}

void radarPass(Game& game, SweepEnd& sweep) {
  if (game.state.depth <= kDeepestRadarDepth) drawScope(game, sweep);
  game.platform.checkEvents();
  showReadouts(game);
  game.platform.checkEvents();
  worldStep(game);
  advanceSweep(game.state);
  game.pace.beginPass(game.platform);
  game.state.lastKey = pollCommandKey(game);
  radarKey(game, game.state.lastKey);
}

}  // namespace

void radarScreen(Game& game) {
  game.state.awayFromControlRoom = Away::kOnOtherScreen;
  for (const int n : kDisabledEvents) game.platform.keyboard.disableKeyEvent(n);
  SweepEnd sweep;
  drawLayout(game);
  for (;;) radarPass(game, sweep);
}

}  // namespace subpatrol
