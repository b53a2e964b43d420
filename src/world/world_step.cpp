#include "world/world_step.h"

#include <cmath>
#include <cstddef>

#include "control_room/periscope_window.h"
#include "state/codes.h"
#include "world/consumables.h"
#include "world/contacts.h"
#include "world/detection.h"
#include "world/mission_outcome.h"
#include "world/own_ship.h"
#include "world/resupply.h"
#include "world/ship_navigation.h"
#include "world/torpedoes.h"

namespace subpatrol {
namespace {

constexpr float kSignatureChange = 5;  // a smaller change of the view is not redrawn
constexpr float kEyeAboveWater = 21;   // depth: the boat itself still looks out
constexpr float kPeriscopeAboveWater = 46;

// Key events are delivered between any two stages.
void runStage(Game& game, void (*stage)(Game&)) {
  stage(game);
  game.platform.checkEvents();
}

// With no torpedo in the water no hit test runs at all.
void runTorpedoes(Game& game) {
  const auto& speeds = game.state.torpedoSpeed;
  float running = 0;
  for (int t = 1; t <= kTubeCount; ++t) running += speeds[at(t)];
  if (running > 0) advanceTorpedoes(game);
}

bool windowCanBeSeen(const GameState& state) {
  return state.depth < kEyeAboveWater ||
         (state.depth < kPeriscopeAboveWater && state.periscopeRaised == Periscope::kRaised);
}

// The window is redrawn only when the view moved enough and can be seen; a change that
// cannot be seen is still taken over as the last signature.
void redrawDecision(Game& game) {
  GameState& state = game.state;
  const float signature = state.viewSum[kEntityCount];
  if (std::fabs(state.lastViewSignature - signature) < kSignatureChange) return;
  state.lastViewSignature = signature;
  if (windowCanBeSeen(state)) drawPeriscopeWindow(game);
}

}  // namespace

// The stages run in this order; each sees the results of those before it. A step counts
// as taken once it has run to its end.
void worldStep(Game& game) {
  game.pace.stepTaken(game.platform);
  runStage(game, runTorpedoes);
  runStage(game, checkFlooding);
  runStage(game, updateDepth);
  runStage(game, checkSquareBoundary);
  runStage(game, updateTurnRate);
  runStage(game, updatePosition);
  runStage(game, checkGrounding);
  runStage(game, measureContacts);
  runStage(game, crushDepthRoll);
  runStage(game, checkRendezvous);
  runStage(game, approachTender);
  runStage(game, useConsumables);
  runStage(game, updateSpeedAndHeading);
  runStage(game, advanceAlertTimer);
  runStage(game, sailShips);
  runStage(game, checkConvoyMission);
  // Another screen runs the world behind it and draws for itself.
  if (game.state.awayFromControlRoom != Away::kOnOtherScreen) redrawDecision(game);
  ++game.worldSteps;
}

}  // namespace subpatrol
