#include "world/contacts.h"

#include <cmath>
#include <cstddef>

#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/angles.h"
#include "state/codes.h"
#include "state/screens.h"
#include "state/shared_rules.h"

namespace subpatrol {
namespace {

constexpr float kShipSight = 1220;
constexpr float kLandmarkSight = 4000;
constexpr float kCollisionRange = 20;
constexpr float kRammedAbove = 34;         // depth
constexpr float kPeriscopeTornAbove = 61;  // depth
constexpr float kMaxSize = 250;
constexpr float kSectorsPerRadian = 2.55f;  // aspect sectors: sixteenths of a turn
constexpr int kAspectSectors = 16;
constexpr float kWindowCentre = 160;
constexpr float kQuarterTurnColumns = 227;  // pixels from the centre to a bearing of pi/2

// Sector 0-15 of the angle between the line of sight and the entity's heading. The
// remainder wraps exactly as repeated steps of 16 would, however far a ship has turned.
float aspectOf(float bearing, float entityHeading) {
  const int sector = roundHalfAway((bearing - entityHeading) * kSectorsPerRadian);
  return static_cast<float>((sector % kAspectSectors + kAspectSectors) % kAspectSectors);
}

// The size formulas have single points with no value: type 7's below range 6 (a
// fractional power of a negative number) and at 6, the others' at exactly 15, the
// landmark's at landmarkRadiusX - 90. Only there does a formula give no finite number; the
// size is then the largest, 250, the value the formula tends to just beyond the point.
float finiteSize(float size) { return std::isfinite(size) ? size : kMaxSize; }

float rawSize(const GameState& state, int i) {
  const float range = state.entityRange[at(i)];
  if (i == EntitySlot::kLandmark) return 3000 / (range - state.landmarkRadiusX + 90) - 1.5f;
  if (state.entityType[at(i)] == EntityType::kSmallHull) return 260 / gamePow(range - 6, 0.67f) - 2;
  return 145 / std::sqrt(std::fabs(range - 15)) - 3.8f;
}

float apparentSize(const GameState& state, int i) {
  const float size = finiteSize(rawSize(state, i));
  return size > kMaxSize ? kMaxSize : size;
}

bool isInSight(const GameState& state, int i) {
  const float range = state.entityRange[at(i)];
  return range <= kLandmarkSight && (i == EntitySlot::kLandmark || range <= kShipSight);
}

void project(GameState& state, int i, float dx, float dy) {
  const float bearing = bearingOf(dx, dy);
  state.entityBearing[at(i)] = bearing;
  const float relative = addTurnsWhileNegative(bearing - state.heading);
  state.entityRelBearing[at(i)] = relative;
  float scopeRelative = relative - state.scopeBearing;
  if (scopeRelative < 0) scopeRelative += kFullTurn;
  state.entityAspect[at(i)] = aspectOf(bearing, state.entityHeading[at(i)]);
  state.entitySize[at(i)] = apparentSize(state, i);
  // For port and starboard training (scopeSide -1) the drawing starts L the other way.
  const float length = drawnLength(state.entityAspect[at(i)], state.entitySize[at(i)]);
  state.entityScreenX[at(i)] =
      kWindowCentre - gameSin(scopeRelative) * (length * state.scopeSide + kQuarterTurnColumns);
}

void addToSignature(GameState& state, int i) {
  state.viewSum[at(i)] = state.viewSum[at(i - 1)] + state.entityScreenX[at(i)] + state.entitySize[at(i)] +
                         state.entityAspect[at(i)] + state.entityRange[at(i)] + state.horizonRow;
}

void measureEntity(GameState& state, int i) {
  const float dx = state.entityX[at(i)] - state.subX;
  const float dy = state.entityY[at(i)] - state.subY;
  state.entityRange[at(i)] = std::sqrt(dx * dx + dy * dy);
  // Out of sight, the last projection stays as it was.
  if (isInSight(state, i)) {
    state.visibleCount += 1;
    state.visibleList[at(roundHalfAway(state.visibleCount))] = static_cast<float>(i);
    project(state, i, dx, dy);
  }
  addToSignature(state, i);
}

// An entity right on top of the submarine rams it near the surface; deeper only the raised
// periscope is within reach of its keel.
void checkCollision(Game& game, int i) {
  GameState& state = game.state;
  if (state.entityRange[at(i)] > kCollisionRange) return;
  if (state.depth < kRammedAbove) switchTo(Screen::Loss);
  if (state.depth < kPeriscopeTornAbove && state.periscopeRaised == Periscope::kRaised) {
    state.compartmentDamaged[Compartment::kPeriscopes] = 1;
  }
}

}  // namespace

void measureContacts(Game& game) {
  GameState& state = game.state;
  state.viewSum[0] = 0;
  state.visibleCount = 0;
  for (int i = 1; i <= kEntityCount; ++i) {
    measureEntity(state, i);
    checkCollision(game, i);
  }
}

}  // namespace subpatrol
