#include "world/resupply.h"

#include <cmath>

#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr float kSurfacedBelow = 2;  // depth
constexpr float kSlowRange = 800;
constexpr float kAlongsideRange = 400;
constexpr float kTransferRange = 150;
constexpr float kSlowSpeed = 4;
constexpr float kAlongsideSpeed = 2;
constexpr float kTenderCruise = 6;  // plus the difficulty
constexpr float kFuelNeededBelow = 35950;
// Headings within about 22.5 degrees of each other, either way round the wrap.
constexpr float kHeadingsAgreeBelow = 0.393f;
constexpr float kHeadingsAgreeAbove = 5.887f;
constexpr float kFuelPerGaugeUnit = 90;
constexpr float kFullGauge = 400;
constexpr float kGaugeStep = 0.1f;
constexpr float kFullTorpedoes = 24;
constexpr double kHailHz = 1200;
constexpr double kHailTicks = 9;
constexpr double kPumpHz = 1500;
constexpr double kPumpTicks = 0.7;
constexpr double kTorpedoLoadPause = 600;
// Stocks far below anything a day of play can reach (typed in by hand) start the counting
// from here, so that counting up in small steps always ends.
constexpr float kLowestGauge = -10000;
constexpr float kLowestTorpedoes = 0;

bool headingsAgree(const GameState& state) {
  const float h = std::fabs(state.entityHeading[EntitySlot::kTender] - state.heading);
  return h < kHeadingsAgreeBelow || h > kHeadingsAgreeAbove;
}

bool inControlRoom(const GameState& state) { return state.awayFromControlRoom == Away::kInControlRoom; }

// The gauge runs up a tenth at a time, ticking at every ten.
void runUpFuel(Game& game) {
  GameState& state = game.state;
  float gauge = std::fmax(state.fuel / kFuelPerGaugeUnit, kLowestGauge);
  while (gauge < kFullGauge) {
    gauge += kGaugeStep;
    if (roundHalfAway(gauge) % 10 == 0) game.platform.playTone(kPumpHz, kPumpTicks * state.soundOn);
    if (inControlRoom(state)) game.panelMarks->fuelRunningUp(gauge);
    game.platform.checkEvents();
  }
  state.fuel = gauge * kFuelPerGaugeUnit;
  game.platform.playTone(kPumpHz, 0);
}

void loadTorpedoes(Game& game) {
  GameState& state = game.state;
  state.torpedoesLeft = std::fmax(state.torpedoesLeft, kLowestTorpedoes);
  while (state.torpedoesLeft < kFullTorpedoes) {
    state.torpedoesLeft += 1;
    game.platform.pause(kTorpedoLoadPause);
    if (inControlRoom(state)) game.panelMarks->torpedoCount();
  }
}

void repairCompartments(Game& game) {
  GameState& state = game.state;
  state.compartmentDamaged.fill(0);
  state.damageTally = 0;
  if (inControlRoom(state)) game.panelMarks->damageLamp(false);
}

}  // namespace

// The tender only slows down here; it speeds up at its next waypoint or after a resupply.
void approachTender(Game& game) {
  GameState& state = game.state;
  const float range = state.entityRange[EntitySlot::kTender];
  if (!(range < kSlowRange) || !(state.depth < kSurfacedBelow)) return;
  state.entitySpeed[EntitySlot::kTender] = kSlowSpeed;
  if (!(range < kAlongsideRange)) return;
  state.entitySpeed[EntitySlot::kTender] = kAlongsideSpeed;
  if (range < kTransferRange && state.fuel < kFuelNeededBelow && headingsAgree(state)) {
    resupply(game);
  }
}

// Neither the battery nor the air is refilled, and the tube markers are left as they are.
void resupply(Game& game) {
  game.platform.playTone(kHailHz, kHailTicks * game.state.soundOn);
  game.platform.playTone(kHailHz, kHailTicks * game.state.soundOn);
  runUpFuel(game);
  loadTorpedoes(game);
  repairCompartments(game);
  game.state.entitySpeed[EntitySlot::kTender] = game.state.difficulty + kTenderCruise;
}

}  // namespace subpatrol
