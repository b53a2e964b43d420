#include "world/escorts.h"

#include <cmath>
#include <cstddef>

#include "platform/rounding.h"
#include "state/angles.h"
#include "state/codes.h"
#include "state/measures.h"
#include "world/wall_clock.h"

namespace subpatrol {
namespace {

constexpr float kEscortTurn = 0.035f;
constexpr float kMerchantTurn = 0.028f;
constexpr float kEscortSpeed = 10;   // plus the difficulty
constexpr float kMerchantSpeed = 7;  // plus the difficulty
constexpr float kChargeReach = 240;  // at the surface; less 1.5 for every unit of depth
constexpr float kChargeReachPerDepth = 1.5f;
constexpr float kChargeHitChance = 0.1f;
constexpr float kChargeHitChancePerDifficulty = 0.03f;
constexpr int kPingEverySeconds = 3;

// A crippled escort runs like a merchant.
bool isEscort(const GameState& state, int ship) {
  return state.entityType[at(ship)] > EntityType::kLastMerchant &&
         state.entitySpeed[at(ship)] != kCrippledSpeed;
}

// r = 0: the ship runs straight away from the submarine; r = pi: straight at her. r is
// not reduced to one turn, so a merchant whose r starts beyond pi circles as long as the
// alert lasts.
bool turnsNegative(const GameState& state, int ship) {
  const float r = state.entityHeading[at(ship)] - state.entityBearing[at(ship)];
  return (std::fabs(r) > kHalfTurn && r > 0) || (std::fabs(r) < kHalfTurn && r < 0);
}

void explodeCharges(Game& game) {
  GameState& state = game.state;
  const int compartment = intFloor(game.platform.random() * kCompartmentCount) + 1;
  state.compartmentDamaged[at(compartment)] = 1;
  game.platform.playTone(80, 2 * state.soundOn);
  game.platform.playTone(100, 8 * state.soundOn);
  game.platform.playTone(80, 4 * state.soundOn);
}

// At most one ping every three clock seconds, however many escorts attack.
void sonarPing(Game& game) {
  GameState& state = game.state;
  if (state.soundOn == 0) return;
  const int second = wallClockSeconds(game.platform);
  if (second % kPingEverySeconds != 0 || static_cast<float>(second) == state.lastPingSecond) return;
  state.lastPingSecond = static_cast<float>(second);
  game.platform.playMusic("MBT40O4L64B-");
  game.platform.playMusic("MBT100L9B");
}

void escortReaction(Game& game, int ship) {
  GameState& state = game.state;
  escortAttack(game, ship);
  const float turn = turnsNegative(state, ship) ? -kEscortTurn : kEscortTurn;
  if (state.entitySpeed[at(ship)] != 0) state.entityHeading[at(ship)] += turn;
  state.entitySpeed[at(ship)] = state.difficulty + kEscortSpeed;
}

// A stopped merchant gets under way on its present heading and turns from the next step.
void merchantReaction(Game& game, int ship) {
  GameState& state = game.state;
  const float turn = turnsNegative(state, ship) ? kMerchantTurn : -kMerchantTurn;
  if (state.entitySpeed[at(ship)] != 0) state.entityHeading[at(ship)] += turn;
  if (state.entitySpeed[at(ship)] != kCrippledSpeed) {
    state.entitySpeed[at(ship)] = state.difficulty + kMerchantSpeed;
  }
}

}  // namespace

void alertReaction(Game& game, int ship) {
  if (isEscort(game.state, ship)) {
    escortReaction(game, ship);
  } else {
    merchantReaction(game, ship);
  }
}

// The charges reach less far the deeper the boat is: from depth 160 on, not at all.
void escortAttack(Game& game, int ship) {
  GameState& state = game.state;
  const auto roll = static_cast<float>(game.platform.random());
  if (state.entityRange[at(ship)] < kChargeReach - state.depth * kChargeReachPerDepth &&
      roll < state.difficulty * kChargeHitChancePerDifficulty + kChargeHitChance) {
    explodeCharges(game);
  }
  sonarPing(game);
}

}  // namespace subpatrol
