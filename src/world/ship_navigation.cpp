#include "world/ship_navigation.h"

#include <cmath>
#include <cstddef>

#include "platform/game_math.h"
#include "state/angles.h"
#include "state/codes.h"
#include "world/detection.h"
#include "world/escorts.h"
#include "world/mission_outcome.h"

namespace subpatrol {
namespace {

constexpr float kWaypointReached = 20;  // on both axes
constexpr float kLandfallMargin = 150;  // the landmark's waters, inside its shoal
enum CoursePlane { kEast = 1, kNorth, kLegSpeed };

// The course table holds waypoints 1-7; every other row reads as 0, as the rows the
// orders never fill did (a ship that finishes its course at x 0 or less takes row 8).
float courseEntry(const GameState& state, int ship, float waypoint, int plane) {
  if (!(waypoint >= 1 && waypoint <= kWaypointCount)) return 0;
  return state.courseTable[at(ship)][static_cast<std::size_t>(waypoint)][at(plane)];
}

bool targetReached(const GameState& state, int ship) {
  return std::fabs(state.entityTargetX[at(ship)] - state.entityX[at(ship)]) <= kWaypointReached &&
         std::fabs(state.entityTargetY[at(ship)] - state.entityY[at(ship)]) <= kWaypointReached &&
         state.entityWaypoint[at(ship)] <= kWaypointCount;
}

// A damaged ship (speed 1.75) gets its full leg speed back here.
void takeWaypoint(GameState& state, int ship) {
  const float waypoint = state.entityWaypoint[at(ship)];
  state.entityTargetX[at(ship)] = courseEntry(state, ship, waypoint, kEast);
  state.entityTargetY[at(ship)] = courseEntry(state, ship, waypoint, kNorth);
  state.entitySpeed[at(ship)] = courseEntry(state, ship, waypoint, kLegSpeed) + state.difficulty;
}

// Past waypoint 7 the tender and the small escorts start again at 1; every other ship stops
// there. Returns whether the ship takes a new waypoint.
bool passLastWaypoint(GameState& state, int ship) {
  if (ship == EntitySlot::kTender || state.entityType[at(ship)] == EntityType::kSmallHull) {
    state.entityWaypoint[at(ship)] = 1;
    return true;
  }
  state.entitySpeed[at(ship)] = 0;
  return false;
}

bool insideLandfallWaters(const GameState& state, int ship) {
  const float ex = (state.entityX[at(ship)] - state.entityX[EntitySlot::kLandmark]) /
                   (state.landmarkRadiusX - kLandfallMargin);
  const float ey = (state.entityY[at(ship)] - state.entityY[EntitySlot::kLandmark]) /
                   (state.landmarkRadiusY - kLandfallMargin);
  return ex * ex + ey * ey < 1;
}

// A landmark whose semi-axis is just the margin has no waters to stop in: the test would
// divide by zero.
void stopAtLandfall(GameState& state, int ship) {
  if (state.landmarkRadiusX == kLandfallMargin || state.landmarkRadiusY == kLandfallMargin) return;
  if (insideLandfallWaters(state, ship)) state.entitySpeed[at(ship)] = 0;
}

// Ships are not held inside the sea.
void moveShip(GameState& state, int ship) {
  state.entityX[at(ship)] += state.entitySpeed[at(ship)] * gameCos(state.entityHeading[at(ship)]);
  state.entityY[at(ship)] += state.entitySpeed[at(ship)] * gameSin(state.entityHeading[at(ship)]);
}

// Ships close to the submarine look out for her; while the alert is on they react to it
// instead of following their course. The tender never does.
bool reactsToAlert(Game& game, int ship) {
  if (ship == EntitySlot::kTender || !(game.state.entityRange[at(ship)] <= kAlertRange)) return false;
  detectionRoll(game, ship);
  if (game.state.alertTimer == 0) return false;
  alertReaction(game, ship);
  return true;
}

void sailShip(Game& game, int ship) {
  GameState& state = game.state;
  if (!reactsToAlert(game, ship)) followCourse(state, ship);
  tallyConvoyShip(state, ship);
  stopAtLandfall(state, ship);
  moveShip(state, ship);
}

}  // namespace

// During a leg a ship holds the heading it took at the leg's start; drift is not corrected.
void followCourse(GameState& state, int ship) {
  if (!targetReached(state, ship)) return;
  state.entityWaypoint[at(ship)] += 1;
  const bool finished = state.entityWaypoint[at(ship)] > kWaypointCount && state.entityX[at(ship)] > 0;
  // A merchant that has finished its course turns toward its last waypoint and stays there.
  if (!finished || passLastWaypoint(state, ship)) takeWaypoint(state, ship);
  const float dx = state.entityTargetX[at(ship)] - state.entityX[at(ship)];
  const float dy = state.entityTargetY[at(ship)] - state.entityY[at(ship)];
  state.entityHeading[at(ship)] = bearingOf(dx, dy);
}

// The tally is counted afresh every step; a step abandoned in the loop leaves the ships
// before the checkpoint moved and the rest as they were.
void sailShips(Game& game) {
  game.state.convoyTally = 0;
  for (int ship = EntitySlot::kTender; ship <= kEntityCount; ++ship) {
    if (ship > EntitySlot::kTender) game.platform.checkEvents();
    sailShip(game, ship);
  }
}

}  // namespace subpatrol
