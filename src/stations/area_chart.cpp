#include "stations/area_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/command_keys.h"
#include "mission/map_squares.h"
#include "platform/game_error.h"
#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/measures.h"
#include "state/shared_rules.h"
#include "stations/charts.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

constexpr float kColumnsPerUnit = 0.0638f;
constexpr float kRowsPerUnit = 0.0398f;
constexpr float kBottomRow = 199;
// The shoal ring's own scale, a little wider than the chart's.
constexpr float kRingColumnsPerUnit = 0.064f;
constexpr float kRingRowsPerUnit = 0.04f;
constexpr int kRingDots = 40;
constexpr float kRingStep = 0.1571f;

constexpr int kFrameColour = 3, kLandColour = 1, kShoalColour = 2;
constexpr int kTrackColour = 1, kTenderColour = 1, kShipColour = 2;
constexpr float kVesselsShownUpToDifficulty = 5;
// Square 5 has a small extra mark below and right of its landmark.
constexpr int kMarkedSquare = 5;
constexpr const char* kSquareFiveMark = "S4C3BF4BD7E2L2U2R3E3H2G2HE5FG2F2E6FG9R9D2L10G3H";
constexpr const char* kSubscriptOutOfRange = "Subscript out of range";

// A coordinate's offset within its square, in whole units.
float offsetInSquare(float coordinate) { return squareOffset(chartPixel(coordinate)); }

void drawTicks(Display& display) {
  for (const int x : {64, 128, 192, 256}) {
    display.drawLine(x, 0, x, 5, kFrameColour);
    display.drawLine(x, 194, x, 199, kFrameColour);
  }
  for (const int y : {40, 80, 120, 160}) {
    display.drawLine(0, y, 5, y, kFrameColour);
    display.drawLine(314, y, 319, y, kFrameColour);
  }
}

// The centre of the landmark in pixels, the row counted up from the bottom.
struct LandmarkCentre {
  float px, py;
  int x() const { return chartPixel(px); }
  int y() const { return chartPixel(kBottomRow - py); }
};

// The coast drawing and its scale come from the map; a damaged map stops the game with
// the message an out-of-range table index or drawing scale gives.
std::string coastScript(const GameState& s) {
  const float outline = s.landmarkOutline, scale = s.landmarkScale;
  const float outlines = static_cast<float>(s.landOutlines.size());
  if (!(outline > -0.5f && outline < outlines - 0.5f)) throw GameError(kSubscriptOutOfRange);
  if (!(scale > 0 && scale < 256)) illegalFunctionCall();
  const auto index = static_cast<std::size_t>(roundHalfAway(outline));
  std::string script = "S";
  script += std::to_string(roundHalfAway(scale));
  script += s.landOutlines[index];
  return script;
}

// The shoal: a dotted ellipse of the landmark's radii around its centre.
void drawShoalRing(Display& display, const GameState& s, const LandmarkCentre& centre) {
  for (int k = 1; k <= kRingDots; ++k) {
    const float angle = kRingStep * static_cast<float>(k);
    const float x = gameCos(angle) * s.landmarkRadiusX * kRingColumnsPerUnit + centre.px;
    const float y = gameSin(angle) * s.landmarkRadiusY * kRingRowsPerUnit - centre.py + kBottomRow;
    display.setPixel(chartPixel(x), chartPixel(y), kShoalColour);
  }
}

void drawLandmark(Game& game) {
  const GameState& s = game.state;
  Display& display = game.display;
  const LandmarkCentre centre{offsetInSquare(s.entityX[EntitySlot::kLandmark]) * kColumnsPerUnit,
                              offsetInSquare(s.entityY[EntitySlot::kLandmark]) * kRowsPerUnit};
  if (s.currentSquare == kMarkedSquare) {
    display.setPixel(centre.x(), centre.y(), 0);
    game.platform.drawScript(kSquareFiveMark);
  }
  display.setPixel(centre.x(), centre.y(), 0);
  game.platform.drawScript(coastScript(s));
  display.floodFill(centre.x(), centre.y(), kLandColour, kFrameColour);
  drawShoalRing(display, s, centre);
}

void plotIfInSquare(Game& game, int entity, int colour) {
  const GameState& s = game.state;
  const float x = s.entityX[entity], y = s.entityY[entity];
  if (!(std::fabs(x) < kFarOffChart && std::fabs(y) < kFarOffChart)) return;
  if (static_cast<float>(squareOf(x, y)) != s.currentSquare) return;
  const AreaPixel at = areaChartPosition(x, y);
  game.display.setPixel(at.x, at.y, colour);
}

void plotVessels(Game& game) {
  plotIfInSquare(game, EntitySlot::kTender, kTenderColour);
  for (int e = EntitySlot::kFirstShip; e <= kEntityCount; ++e) plotIfInSquare(game, e, kShipColour);
}

// One pass's drawing and world step; true when the boat has changed square.
bool plotAndStep(Game& game) {
  GameState& s = game.state;
  const AreaPixel boat = areaChartPosition(s.squareOffsetX, s.squareOffsetY);
  game.display.setPixel(boat.x, boat.y, kTrackColour);
  if (s.lastKey == "5") stopTurningAndDiving(s);
  if (s.difficulty <= kVesselsShownUpToDifficulty) plotVessels(game);
  const float square = s.currentSquare;
  worldStep(game);
  return s.currentSquare != square;
}

// Returns when the boat has changed square. A chart without a landmark starts at the key
// poll, before its first world step.
void chartPasses(Game& game, bool startWithStep) {
  for (bool step = startWithStep;; step = true) {
    if (step && plotAndStep(game)) return;
    game.pace.beginPass(game.platform);
    game.state.lastKey = pollCommandKey(game);
    const std::string key = game.state.lastKey;
    if (key.empty() || key == "5") continue;
    commandKeys(game, key);
    leaveChart(game);
  }
}

}  // namespace

AreaPixel areaChartPosition(float x, float y) {
  return {chartPixel(offsetInSquare(x) * kColumnsPerUnit),
          chartPixel(kBottomRow - offsetInSquare(y) * kRowsPerUnit)};
}

bool drawAreaChart(Game& game) {
  Display& display = game.display;
  display.clearScreen();
  display.setColours(17, 0);
  display.drawBox(0, 0, 319, 199, kFrameColour);
  switchOffChartEvents(game);
  game.state.awayFromControlRoom = Away::kOnOtherScreen;
  drawTicks(display);
  if (game.state.entityX[EntitySlot::kLandmark] < 0) return false;
  drawLandmark(game);
  return true;
}

void areaChart(Game& game) {
  for (;;) chartPasses(game, drawAreaChart(game));
}

}  // namespace subpatrol
