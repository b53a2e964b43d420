#include "program/start_up.h"

#include "control_room/helm.h"
#include "control_room/sprite_capture.h"
#include "mission/map_squares.h"
#include "mission/mission_files.h"
#include "mission/radio_room.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/measures.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

// The seconds field of the wall clock: the seed of every new game.
int clockSeconds(Platform& platform) { return std::stoi(platform.clockText().substr(6, 2)); }

void startValuesBeforeSquare(Game& game) {
  GameState& s = game.state;
  s.horizonRow = kSurfaceHorizon;
  // Somewhere in the square north-east of the south-west corner.
  s.subX = static_cast<float>(intFloor(game.platform.random() * kSquareSize) + kSquareSize);
  s.subY = static_cast<float>(intFloor(game.platform.random() * kSquareSize) + kSquareSize);
  s.depthNeedleX = 36, s.depthNeedleY = 114;
  s.speedNeedleX = 103, s.speedNeedleY = 114;
  s.headingNeedleX = 170, s.headingNeedleY = 114;
}

void startValuesAfterSquare(GameState& s) {
  s.orderedSpeed = 0, s.turnRate = 0, s.rudder = 0;
  s.propulsion = Propulsion::kDiesel, s.fuel = 36040, s.battery = 1000;
  s.depth = 0, s.speed = 0, s.heading = 1.507f;
  s.periscopeRaised = Periscope::kLowered, s.oxygen = 1426, s.torpedoesLeft = 24, s.alertTimer = 0;
  trainWindowAhead(s);
  s.timeOfDay = 1;
}

// A game that ended may leave its last orders' course file open; a new one starts with
// every file slot free.
void closeFiles(DataFiles& files) {
  for (int slot = 1; slot <= DataFiles::kSlotCount; ++slot) files.close(slot);
}

}  // namespace

void startDisplay(Platform& platform) {
  // The machine's equipment flags (colour 40 x 25 as the initial video mode) have no
  // meaning here; the mode switches that follow them remain.
  Display& display = platform.display;
  display.setGraphicsMode();
  display.setTextMode(40);
  display.setCursorShape(true, 6, 7);
}

void startNewGame(Game& game) {
  closeFiles(game.platform.files);
  game.state = GameState{};
  game.platform.seedRandom(clockSeconds(game.platform));
  game.state.soundOn = 1;
  game.display.setGraphicsMode();
  game.display.setColours(8, 1);
  captureSprites(game.display, game.sprites);
  loadSilhouettes(game.platform.files, game.state);
  radioRoom(game);
  loadMap(game.platform.files, game.state);
  startValuesBeforeSquare(game);
  enterMapSquare(game.state);
  startValuesAfterSquare(game.state);
  switchTo(Screen::ControlRoom);
}

}  // namespace subpatrol
