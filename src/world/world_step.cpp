#include "world/world_step.h"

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
  ++game.worldSteps;
}

}  // namespace subpatrol
