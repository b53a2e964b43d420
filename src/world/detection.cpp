#include "world/detection.h"

#include <cmath>
#include <cstddef>

#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr float kAlertSteps = 45;
constexpr float kAlertStepsPerDifficulty = 15;
constexpr int kDepthBandWidth = 20;
constexpr int kRangeBandWidth = 100;
// Added to periscopeRaised (-1 or +1) and the difficulty: 1 with the periscope lowered, 3 raised.
constexpr float kVisibilityBase = 2;
constexpr float kTwilight = 0.2f;  // added to timeOfDay: the night is not wholly dark
constexpr float kDepthExponent = 1.8f;
constexpr float kChanceExponent = 1.5f;

// Depth 0-19 is band 1, 20-39 band 2, ...; range 0-99 band 1, ... 900-950 band 10.
float band(float value, int width) {
  const int band = roundHalfAway(value) / width + 1;  // the remainder is dropped
  return static_cast<float>(band);
}

void endAlert(GameState& state) {
  state.alertTimer = 0;
  // Each ship then finds its target reached at once, takes the same waypoint again and
  // turns back onto its leg. Sunk ships (at x 0) stay as they are.
  for (int i = EntitySlot::kFirstShip; i <= kEntityCount; ++i) {
    if (!(state.entityX[at(i)] > 0)) continue;
    state.entityWaypoint[at(i)] -= 1;
    state.entityTargetX[at(i)] = state.entityX[at(i)];
    state.entityTargetY[at(i)] = state.entityY[at(i)];
  }
}

}  // namespace

void advanceAlertTimer(Game& game) {
  GameState& state = game.state;
  if (!(state.alertTimer > 0)) return;
  state.alertTimer += 1;
  if (state.alertTimer > state.difficulty * kAlertStepsPerDifficulty + kAlertSteps) {
    endAlert(state);
  }
}

// Difficulty, a raised periscope and daylight make a sighting likelier; depth and range
// make it rarer.
float sightingChance(const GameState& state, int ship) {
  const float visibility =
      (state.periscopeRaised + state.difficulty + kVisibilityBase) * (state.timeOfDay + kTwilight);
  const float depthBand = band(state.depth, kDepthBandWidth);
  const float rangeBand = band(state.entityRange[at(ship)], kRangeBandWidth);
  return gamePow(visibility / (gamePow(depthBand, kDepthExponent) * rangeBand), kChanceExponent);
}

void detectionRoll(Game& game, int ship) {
  const float chance = sightingChance(game.state, ship);
  if (chance > static_cast<float>(game.platform.random())) game.state.alertTimer = 1;
}

}  // namespace subpatrol
