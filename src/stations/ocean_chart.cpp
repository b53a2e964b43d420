#include "stations/ocean_chart.h"

#include <algorithm>
#include <cfloat>
#include <string>

#include "mission/command_keys.h"
#include "mission/map_squares.h"
#include "platform/console_input.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/shared_rules.h"
#include "stations/charts.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

// Pixels per world unit: the 25000 x 20000 sea on 313 x 193 pixels.
constexpr float kColumnsPerUnit = 0.01252f;
constexpr float kRowsPerUnit = 0.0096505f;
constexpr float kSouthRow = 196;

constexpr int kSeaColour = 1, kLandColour = 0, kCoastColour = 2, kGridColour = 3;
constexpr int kOwnShipColour = 0, kTenderColour = 0, kShipColour = 2;
constexpr float kShipsShownUpToDifficulty = 2;
constexpr double kPlotPause = 100;

void drawIslands(Display& display) {
  for (const ChartIsland& island : kChartIslands) {
    display.drawCircle(island.x, island.y, island.radius, kCoastColour, island.aspect);
    display.floodFill(island.x, island.y, kLandColour, kCoastColour);
  }
}

// The five columns and four rows of map squares.
void drawGrid(Display& display) {
  for (const int y : {1, 50, 99, 148, 197}) display.drawLine(3, y, 317, y, kGridColour);
  for (const int x : {2, 65, 128, 191, 254, 317}) display.drawLine(x, 1, x, 197, kGridColour);
}

void drawFrame(Display& display) {
  display.drawBox(0, 0, 319, 199, 3);
  display.drawLine(1, 1, 317, 1, 0);
  display.drawLine(2, 2, 317, 2, 3);
}

// The chart without a track.
void drawOceanChart(Game& game) {
  switchOffChartEvents(game);
  game.state.awayFromControlRoom = Away::kOnOtherScreen;
  Display& display = game.display;
  display.setGraphicsMode();
  display.setColours(18, 1);
  display.clearScreen();
  display.fillBox(3, 1, 317, 196, kSeaColour);
  drawIslands(display);
  drawGrid(display);
  drawFrame(display);
}

void plotAt(Display& display, float x, float y, int colour) {
  const ChartPixel pixel = oceanChartPosition(x, y);
  display.setPixel(pixel.x, pixel.y, colour);
}

// The landmark (entity 1) is not shown; a sunk ship lies south of the sea, off the chart.
void plotVessels(Game& game) {
  const GameState& s = game.state;
  plotAt(game.display, s.entityX[EntitySlot::kTender], s.entityY[EntitySlot::kTender], kTenderColour);
  for (int e = EntitySlot::kFirstShip; e <= kEntityCount; ++e) {
    plotAt(game.display, s.entityX[e], s.entityY[e], kShipColour);
  }
}

// The track is only the pixels plotted since the chart was drawn.
void plotAndStep(Game& game) {
  GameState& s = game.state;
  plotAt(game.display, s.subX, s.subY, kOwnShipColour);
  if (s.lastKey == "5") stopTurningAndDiving(s);
  if (s.difficulty <= kShipsShownUpToDifficulty) plotVessels(game);
  game.platform.pause(kPlotPause);
  worldStep(game);
}

// A number beyond the range of the game's reals becomes the largest of them.
float typedCoordinate(double value) {
  return static_cast<float>(std::clamp(value, -double{FLT_MAX}, double{FLT_MAX}));
}

// Refused while the ships are alerted. The code is typed masked; the coordinates are taken
// as typed, and the world step holds them to the sea.
void hiddenPositionEntry(Game& game) {
  GameState& s = game.state;
  if (s.alertTimer != 0) return s.lastKey.clear();
  game.display.locate(1, 1);
  if (inputSecret(game.platform, "PASSWORD?", InputMode::PromptOnly) != game.accessCode) {
    return s.lastKey.clear();
  }
  game.display.locate(1, 1);
  const auto xy = inputNumbers(game.platform, "ENTER NEW SUB COORDINATES (X,Y):", InputMode::PromptOnly, 2);
  s.subX = typedCoordinate(xy[0]);
  s.subY = typedCoordinate(xy[1]);
  enterMapSquare(s);
}

// Returns when the chart is to be drawn afresh (after "Z").
void chartPasses(Game& game) {
  for (;;) {
    plotAndStep(game);
    game.pace.beginPass(game.platform);
    game.state.lastKey = pollCommandKey(game);
    const std::string key = game.state.lastKey;
    if (key.empty() || key == "5") continue;
    commandKeys(game, key);
    if (key == "Z") return hiddenPositionEntry(game);
    leaveChart(game);
  }
}

}  // namespace

ChartPixel oceanChartPosition(float x, float y) {
  return {chartPixel(x * kColumnsPerUnit), chartPixel(kSouthRow - y * kRowsPerUnit)};
}

void oceanChart(Game& game) {
  for (;;) {
    drawOceanChart(game);
    chartPasses(game);
  }
}

}  // namespace subpatrol
