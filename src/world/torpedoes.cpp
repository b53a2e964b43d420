#include "world/torpedoes.h"

#include <cmath>
#include <cstddef>

#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/angles.h"
#include "state/codes.h"
#include "world/torpedo_hit.h"

namespace subpatrol {
namespace {

constexpr float kLongestRun = 960;
constexpr float kIdlePosition = -999;
constexpr int kSubSteps = 3;  // a torpedo moves three times per world step
// Entities farther off at the last contact stage are not tested.
constexpr float kTargetRange = 1200;
constexpr double kLaunchToneHz = 600;
constexpr double kReloadTicks = 4;

// The last torpedoes aboard sit in the highest-numbered tubes, so a tube shows loaded again
// only while the stock reaches down to it.
void endRun(Game& game, int tube) {
  GameState& s = game.state;
  const std::size_t t = at(tube);
  s.torpedoX[t] = kIdlePosition;
  s.torpedoY[t] = kIdlePosition;
  s.torpedoSpeed[t] = 0;
  s.torpedoHeading[t] = 0;
  s.torpedoRun[t] = 0;
  s.torpedoSpent[t] = 0;
  const bool stockReachesTube = static_cast<float>(kTubeCount - tube) < s.torpedoesLeft;
  if (stockReachesTube && s.awayFromControlRoom == Away::kInControlRoom) {
    game.platform.playTone(kLaunchToneHz, s.soundOn * kReloadTicks);
    game.panelMarks->tubeLoaded(tube);
  }
}

void moveTorpedoes(Game& game) {
  GameState& s = game.state;
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    const std::size_t t = at(tube);
    if (s.torpedoSpeed[t] == 0) continue;
    s.torpedoX[t] += s.torpedoSpeed[t] * gameCos(s.torpedoHeading[t]);
    s.torpedoY[t] += s.torpedoSpeed[t] * gameSin(s.torpedoHeading[t]);
    s.torpedoRun[t] += s.torpedoSpeed[t];
    if (s.torpedoRun[t] > kLongestRun) endRun(game, tube);
  }
}

// The hull outline is long along the ship's axis and narrow abeam. Only the line through
// ship and torpedo matters, not its sense, so the angle needs no quadrant correction.
bool insideHull(const GameState& s, int tube, int entity) {
  const float dx = s.torpedoX[at(tube)] - s.entityX[at(entity)];
  const float dy = s.torpedoY[at(tube)] - s.entityY[at(entity)];
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float line = lineAngle(dx, dy);
  const float alongAxis = gamePow(gameCos(line - s.entityHeading[at(entity)]), 6.0f);
  const float reach =
      s.entityType[at(entity)] == EntityType::kSmallHull ? 14 * alongAxis + 9.24f : 18 * alongAxis + 9.9f;
  return distance < reach;
}

bool canHit(const GameState& s, int tube) {
  return s.torpedoSpeed[at(tube)] != 0 && s.torpedoSpent[at(tube)] == 0;
}

// Every entity in sight is a target, the tender and the landmark too. After a hit the
// other torpedoes are tested against the ship where it now is.
void testHits(Game& game) {
  const GameState& s = game.state;
  for (int k = 1; k <= kEntityCount && static_cast<float>(k) <= s.visibleCount; ++k) {
    const int entity = roundHalfAway(s.visibleList[at(k)]);
    if (entity < 1 || entity > kEntityCount || !(s.entityRange[at(entity)] <= kTargetRange)) {
      continue;
    }
    for (int tube = 1; tube <= kTubeCount; ++tube) {
      if (canHit(s, tube) && insideHull(s, tube, entity)) torpedoHit(game, k, tube);
    }
  }
}

}  // namespace

void advanceTorpedoes(Game& game) {
  for (int pass = 1; pass <= kSubSteps; ++pass) {
    moveTorpedoes(game);
    game.platform.checkEvents();
    if (game.state.visibleCount > 0) testHits(game);
    game.platform.checkEvents();
  }
}

}  // namespace subpatrol
