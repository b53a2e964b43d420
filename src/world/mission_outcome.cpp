#include "world/mission_outcome.h"

#include "log/captains_log.h"
#include "state/codes.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

constexpr float kCrushFreeDepth = 350;
constexpr float kCrushChancePerDepth = 0.000112f;
constexpr float kCrushChanceOffset = 0.04f;
constexpr float kRendezvousMargin = 200;  // beyond the landmark's east-west semi-axis
constexpr float kGoneBelowY = -900;       // sunk ships are parked at y -2000
constexpr float kTallyAfloat = 10;
constexpr double kContactMadePause = 25000;
constexpr double kMissionCompletedPause = 10000;
constexpr double kConvoySunkPause = 19000;

// The message box is drawn over whatever screen is shown.
void clearMessageBox(Display& display) { display.fillBox(10, 10, 309, 60, 0); }

void showLine(Display& display, int row, int column, const char* text) {
  display.locate(row, column);
  display.printText(text);
  display.newLine();
}

bool atRendezvous(const GameState& state) {
  return state.entityRange[EntitySlot::kLandmark] < state.landmarkRadiusX + kRendezvousMargin &&
         state.timeOfDay == state.requiredTimeOfDay && state.currentSquare == state.rendezvousSquare &&
         state.speed == 0;
}

}  // namespace

float crushChance(float depth) { return depth * kCrushChancePerDepth - kCrushChanceOffset; }

void crushDepthRoll(Game& game) {
  const float depth = game.state.depth;
  const auto roll = static_cast<float>(game.platform.random());
  if (depth > kCrushFreeDepth && roll < crushChance(depth)) switchTo(Screen::Loss);
}

// No latch of its own: only the move of the rendezvous to square 1 (which has no landmark
// in the shipped map) keeps it from being reported again.
void checkRendezvous(Game& game) {
  if (!atRendezvous(game.state)) return;
  Display& display = game.display;
  clearMessageBox(display);
  showLine(display, 3, 14, "CONTACT MADE");
  game.platform.pause(kContactMadePause);
  showLine(display, 4, 12, "MISSION COMPLETED");
  game.platform.pause(kMissionCompletedPause);
  game.state.rendezvousSquare = 1;
  countCompletedMission(game);
}

// After the loop the tally is negative exactly when every target ship is gone, and 0 when
// the orders name no convoy.
void tallyConvoyShip(GameState& state, int ship) {
  if (ship <= EntitySlot::kTender || static_cast<float>(ship) > state.lastTargetShip) return;
  if (state.entityY[at(ship)] < kGoneBelowY) {
    state.convoyTally -= 1;
  } else {
    state.convoyTally = kTallyAfloat;
  }
}

void checkConvoyMission(Game& game) {
  GameState& state = game.state;
  if (!(state.convoyTally < 0) || state.convoyMissionDone != 0) return;
  Display& display = game.display;
  clearMessageBox(display);
  showLine(display, 4, 10, "YOU HAVE SUCCESSFULLY ");
  showLine(display, 6, 9, "COMPLETED YOUR MISSION");
  game.platform.pause(kConvoySunkPause);
  state.convoyMissionDone = 1;
  countCompletedMission(game);
}

}  // namespace subpatrol
