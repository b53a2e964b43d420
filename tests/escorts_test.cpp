// Ships under alert: merchants turning away and running, escorts turning in at speed,
// their depth charges and their sonar ping.
#include "world/escorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "control_room_fixture.h"
#include "platform/random.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

constexpr int kShip = 4;
// The charges' chance is 0.1 + 0.03 x difficulty: at 30 a hit within reach is certain.
constexpr float kCertainHit = 30;

struct Escorts : ControlRoomFixture {
  Escorts() {
    s.entityRange[kShip] = 2000;  // out of the charges' reach unless a case moves it in
    s.entityBearing[kShip] = 1;
  }
  float damagedCount() const {
    return std::accumulate(s.compartmentDamaged.begin() + 1, s.compartmentDamaged.end(), 0.0f);
  }
  bool pinged() const {
    return std::any_of(host.tones.begin(), host.tones.end(),
                       [](const Tone& t) { return t.frequencyHz == 1865; });
  }
  GameState& s = game.state;
};

struct TurnCase {
  const char* what;
  float type, speed, r;  // r: heading less bearing
  float turn, speedAfter;
};

// r = 0 is running straight away from the submarine, r = pi straight at her.
TEST(Escorts, MerchantsTurnAwayAndRunEscortsTurnIn) {
  const TurnCase cases[] = {
      {"merchant, r 0.5", 4, 5, 0.5f, -0.028f, 9},
      {"merchant, r -0.5", 4, 5, -0.5f, 0.028f, 9},
      {"merchant, r 0", 4, 5, 0, -0.028f, 9},
      {"merchant, r 4 circles on", 4, 5, 4, 0.028f, 9},
      {"merchant, r -4", 4, 5, -4, -0.028f, 9},
      {"stopped merchant gets under way, turns next step", 4, 0, 0.5f, 0, 9},
      {"torpedoed merchant keeps 1.75", 5, 1.75f, 0.5f, -0.028f, 1.75f},
      {"type 6 is a merchant", 6, 5, 0.5f, -0.028f, 9},
      {"escort, r 0.5", 7, 5, 0.5f, 0.035f, 12},
      {"escort, r -0.5", 7, 5, -0.5f, -0.035f, 12},
      {"escort, r 4", 8, 5, 4, -0.035f, 12},
      {"stopped escort", 8, 0, 0.5f, 0, 12},
      {"torpedoed escort runs like a merchant", 8, 1.75f, 0.5f, -0.028f, 1.75f},
  };
  for (const auto& c : cases) {
    Escorts room;
    room.s.difficulty = 2;
    room.s.entityType[kShip] = c.type;
    room.s.entitySpeed[kShip] = c.speed;
    room.s.entityHeading[kShip] = 1 + c.r;
    alertReaction(room.game, kShip);
    EXPECT_NEAR(room.s.entityHeading[kShip] - (1 + c.r), c.turn, 1e-5) << c.what;
    EXPECT_EQ(room.s.entitySpeed[kShip], c.speedAfter) << c.what;
  }
}

struct ChargeCase {
  float depth, range;
  bool damage;
};

// The charges reach 240 at the surface, 1.5 less per unit of depth.
TEST(Escorts, DepthChargesReachLessFarTheDeeperTheBoat) {
  const ChargeCase cases[] = {
      {0, 239.9f, true}, {0, 240, false}, {100, 89.9f, true}, {100, 90, false},
      {159, 0, true},    {160, 0, false}, {300, 0, false},
  };
  for (const auto& c : cases) {
    Escorts room;
    room.s.difficulty = kCertainHit;
    room.s.depth = c.depth;
    room.s.entityRange[kShip] = c.range;
    escortAttack(room.game, kShip);
    EXPECT_EQ(room.damagedCount(), c.damage ? 1 : 0) << "depth " << c.depth << " range " << c.range;
  }
}

TEST(Escorts, AHitDamagesOneCompartmentWithThreeBangs) {
  Escorts room;
  room.s.difficulty = kCertainHit;
  room.s.entityRange[kShip] = 50;
  escortAttack(room.game, kShip);
  EXPECT_EQ(room.damagedCount(), 1);
  ASSERT_GE(room.host.tones.size(), 3u);
  EXPECT_EQ(room.host.tones[0], (Tone{80, 2}));
  EXPECT_EQ(room.host.tones[1], (Tone{100, 8}));
  EXPECT_EQ(room.host.tones[2], (Tone{80, 4}));
}

// One draw on every attack, even out of reach; a second one picks the compartment.
TEST(Escorts, TheChargesDrawARandomNumberEvenOutOfReach) {
  for (const float range : {2000.0f, 50.0f}) {
    Escorts room;
    room.s.difficulty = kCertainHit;
    room.s.entityRange[kShip] = range;
    room.platform.seedRandom(11);
    Random reference;
    reference.seed(11);
    escortAttack(room.game, kShip);
    reference.next();
    if (range < 240) reference.next();
    EXPECT_EQ(room.platform.random(), reference.next()) << "range " << range;
  }
}

struct PingCase {
  const char* what;
  float soundOn;
  int second;
  float lastPingSecond;
  bool ping;
};

// At most one ping every three clock seconds, however many escorts attack.
TEST(Escorts, TheSonarPingsOnEveryThirdClockSecond) {
  const PingCase cases[] = {
      {"second 3", 1, 3, 0, true},
      {"second 4", 1, 4, 0, false},
      {"already pinged this second", 1, 3, 3, false},
      {"sound off", 0, 3, 0, false},
  };
  for (const auto& c : cases) {
    Escorts room;
    room.s.soundOn = c.soundOn;
    room.s.lastPingSecond = c.lastPingSecond;
    room.platform.waitUntil(c.second);
    escortAttack(room.game, kShip);
    EXPECT_EQ(room.pinged(), c.ping) << c.what;
    EXPECT_EQ(room.s.lastPingSecond, c.ping ? static_cast<float>(c.second) : c.lastPingSecond) << c.what;
  }
}

// With sound off the charges still do their damage.
TEST(Escorts, WithSoundOffTheChargesStillDamage) {
  Escorts room;
  room.s.soundOn = 0;
  room.s.difficulty = kCertainHit;
  room.s.entityRange[kShip] = 50;
  escortAttack(room.game, kShip);
  EXPECT_EQ(room.damagedCount(), 1);
  EXPECT_TRUE(room.host.tones.empty());
}

// An escort attacks before it turns; a merchant never does.
TEST(Escorts, OnlyEscortsDropCharges) {
  for (const float type : {6.0f, 7.0f}) {
    Escorts room;
    room.s.difficulty = kCertainHit;
    room.s.entityType[kShip] = type;
    room.s.entitySpeed[kShip] = 5;
    room.s.entityRange[kShip] = 50;
    alertReaction(room.game, kShip);
    EXPECT_EQ(room.damagedCount(), type > 6 ? 1 : 0) << "type " << type;
  }
}

}  // namespace
}  // namespace subpatrol
