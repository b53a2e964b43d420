#include "world/own_ship.h"

#include <cmath>

#include "mission/map_squares.h"
#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"
#include "state/measures.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr float kDepthControlDepth = 20;  // below it a slow boat sinks
constexpr float kDepthControlSpeed = 2;
constexpr int kSquareEdgeBand = 21;  // within this of a square's edge
constexpr float kPushAhead = 6;      // off the shoal when running ahead
constexpr float kPushStopped = 1;    // stopped or astern

bool nearSquareEdge(float offset) {
  return offset < kSquareEdgeBand || offset > kSquareSize - kSquareEdgeBand;
}

// The shoal reaches farther out the deeper the boat is: depth^1.001 - depth grows with depth.
bool isAground(const GameState& state) {
  const float ex = (state.subX - state.entityX[EntitySlot::kLandmark]) / state.landmarkRadiusX;
  const float ey = (state.subY - state.entityY[EntitySlot::kLandmark]) / state.landmarkRadiusY;
  return ex * ex + ey * ey + state.depth <= gamePow(state.depth, 1.001f) + 1;
}

}  // namespace

void updateDepth(Game& game) {
  GameState& state = game.state;
  if (state.depth == 0 && state.diveRate == -1) state.diveRate = 0;
  state.depth += state.diveRate;
  // Only a moving boat is caught, but a dive begun here goes on after it has stopped.
  if (state.depth > kDepthControlDepth && state.speed < kDepthControlSpeed && state.speed != 0) {
    state.diveRate = 1;
  }
}

void checkSquareBoundary(Game& game) {
  GameState& state = game.state;
  state.squareOffsetX = squareOffset(roundHalfAway(state.subX));
  state.squareOffsetY = squareOffset(roundHalfAway(state.subY));
  if (nearSquareEdge(state.squareOffsetX) || nearSquareEdge(state.squareOffsetY)) {
    enterMapSquare(state);
  }
}

void updateTurnRate(Game& game) {
  GameState& state = game.state;
  state.turnRate = state.speed * state.rudder;
  if (state.lastKey == "5") stopTurningAndDiving(state);
}

void updatePosition(Game& game) {
  GameState& state = game.state;
  state.subX += gameCos(state.heading) * state.speed;
  state.subY += gameSin(state.heading) * state.speed;
  if (state.subX < kSeaLowLimit) state.subX = kSeaLowLimit;
  if (state.subY < kSeaLowLimit) state.subY = kSeaLowLimit;
  if (state.subX > kSeaEastLimit) state.subX = kSeaEastLimit;
  if (state.subY > kSeaNorthLimit) state.subY = kSeaNorthLimit;
}

void checkGrounding(Game& game) {
  GameState& state = game.state;
  // A landmark with a zero radius has no shoal: the ellipse test would divide by zero.
  if (state.landmarkRadiusX == 0 || state.landmarkRadiusY == 0) return;
  if (!isAground(state)) return;
  state.orderedSpeed = 0;
  state.diveRate = 0;
  // Straight away from the landmark's centre, as measured by the last contact stage.
  const float push = state.speed > 0 ? kPushAhead : kPushStopped;
  const float awayFromLandmark = state.entityBearing[EntitySlot::kLandmark];
  state.subX -= push * gameCos(awayFromLandmark);
  state.subY -= push * gameSin(awayFromLandmark);
}

void updateSpeedAndHeading(Game& game) {
  GameState& state = game.state;
  if (state.awayFromControlRoom == Away::kInControlRoom) return;
  rampSpeed(state);
  stepHeading(state);
}

}  // namespace subpatrol
