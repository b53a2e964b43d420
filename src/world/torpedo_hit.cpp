#include "world/torpedo_hit.h"

#include <cmath>
#include <cstddef>

#include "log/captains_log.h"
#include "platform/game_math.h"
#include "platform/keyboard.h"
#include "platform/rounding.h"
#include "state/angles.h"
#include "state/codes.h"
#include "state/measures.h"
#include "state/screens.h"
#include "state/shared_rules.h"
#include "world/explosion.h"

namespace subpatrol {
namespace {

constexpr float kDeepestWatchDepth = 45;  // a raised periscope still sees the surface
constexpr float kDeepestDryViewDepth = 20;
constexpr int kRaisePeriscopeEvent = 2;
constexpr int kLowerPeriscopeEvent = 4;
// The window shows 45 degrees either side of the periscope's training.
constexpr float kWindowLeftEdge = 0.7854f;
constexpr float kWindowRightEdge = 5.4978f;
constexpr float kWindowCentre = 160;
constexpr float kQuarterTurnColumns = 227;
constexpr float kTooClose = 50;  // a ship that looks this big takes the boat with it
constexpr float kFailureDivisor = 12;
constexpr float kParkedX = 0, kParkedY = -2000;  // far outside the sea
constexpr float kWreckX = -2000;
constexpr float kSunkWaypoint = 8;

void setKeyEvents(Game& game, bool enabled) {
  Keyboard& keyboard = game.platform.keyboard;
  for (int n = 1; n <= kKeyEventCount; ++n) {
    if (enabled) {
      keyboard.enableKeyEvent(n);
    } else {
      keyboard.disableKeyEvent(n);
    }
  }
}

// Deep down, or with the periscope lowered below the surface, or from another screen, the
// hit is not seen.
bool surfaceInView(const GameState& s) {
  if (s.depth > kDeepestWatchDepth || s.awayFromControlRoom == Away::kOnOtherScreen) return false;
  return !(s.depth > kDeepestDryViewDepth && s.periscopeRaised == Periscope::kLowered);
}

// The torpedo's bearing measured from the periscope's training.
float bearingFromScope(const GameState& s, int tube) {
  const float dx = s.torpedoX[at(tube)] - s.subX;
  const float dy = s.torpedoY[at(tube)] - s.subY;
  const float fromBow = addTurnsWhileNegative(bearingOf(dx, dy) - s.heading);
  return addTurnsWhileNegative(fromBow - s.scopeBearing);
}

bool inWindow(float fromScope) { return !(fromScope > kWindowLeftEdge && fromScope < kWindowRightEdge); }

// The column by which the window places a ship, taken at the torpedo's bearing.
float explosionScreenX(const GameState& s, int entity, float fromScope) {
  const float length = drawnLength(s.entityAspect[at(entity)], s.entitySize[at(entity)]);
  return kWindowCentre - gameSin(fromScope) * (length * s.scopeSide + kQuarterTurnColumns);
}

bool torpedoFailed(Game& game) {
  return static_cast<float>(game.platform.random()) < game.state.difficulty / kFailureDivisor;
}

// The explosion as the periscope window shows it. Returns false when the torpedo failed to
// sink the ship; never returns when the ship blew up too close.
bool watchExplosion(Game& game, int entity, float fromScope) {
  GameState& s = game.state;
  const auto e = at(entity);
  const float x = explosionScreenX(s, entity, fromScope);
  if (s.entityType[e] == EntityType::kSmallHull) s.entitySize[e] = 2 * s.entitySize[e];
  explosionColumn(game, x, s.entitySize[e]);
  if (torpedoFailed(game)) return false;
  if (s.entitySize[e] > kTooClose) switchTo(Screen::Loss);
  throwDebris(game, s.entitySize[e]);
  s.entitySpeed[e] = 0;
  s.entityY[e] = kParkedY;
  s.entityX[e] = kWreckX;
  settleDebris(game);
  return true;
}

// The ship leaves the world for good; the ship loop counts ships this far south as gone.
void sinkShip(Game& game, int entity) {
  GameState& s = game.state;
  const auto e = at(entity);
  s.entitySize[e] = 0;
  s.entityY[e] = kParkedY;
  s.entityX[e] = kParkedX;
  s.entitySpeed[e] = 0;
  s.entityWaypoint[e] = kSunkWaypoint;
  if (s.awayFromControlRoom == Away::kInControlRoom) game.panelMarks->periscopeView();
  recordSinking(game, s.entityType[e]);
}

}  // namespace

// While the explosion is drawn no key event may interrupt it; every way out that returns
// enables all fourteen again.
void torpedoHit(Game& game, int k, int tube) {
  GameState& s = game.state;
  const int entity = roundHalfAway(s.visibleList[at(k)]);
  s.entitySpeed[at(entity)] = kCrippledSpeed;
  s.torpedoSpent[at(tube)] = 1;
  game.platform.keyboard.disableKeyEvent(kRaisePeriscopeEvent);
  game.platform.keyboard.disableKeyEvent(kLowerPeriscopeEvent);
  if (surfaceInView(s)) {
    setKeyEvents(game, false);
    const float fromScope = bearingFromScope(s, tube);
    if (inWindow(fromScope) && !watchExplosion(game, entity, fromScope)) {
      setKeyEvents(game, true);
      return;
    }
  }
  sinkShip(game, entity);
  setKeyEvents(game, true);
}

}  // namespace subpatrol
