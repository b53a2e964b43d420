// Ships sighting the submarine: the chance of a sighting, the alert it raises and how long
// that lasts, and which ships react in the step of the sighting.
#include "world/detection.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/random.h"
#include "state/game.h"
#include "test_support.h"
#include "world/ship_navigation.h"

namespace subpatrol {
namespace {

class Detection : public ::testing::Test {
 protected:
  Detection() {
    state.timeOfDay = 1;
    state.periscopeRaised = -1;
    state.entityRange.fill(5000);
    state.entityX[1] = -9999;  // an open square: no landmark waters to stop in
    state.landmarkRadiusX = 1000;
    state.landmarkRadiusY = 1000;
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
  GameState& state = game.state;
};

struct ChanceCase {
  const char* what;
  float depth, range, periscope, difficulty, timeOfDay;
  float chance;
};

TEST_F(Detection, TheChanceOfASighting) {
  const ChanceCase cases[] = {
      {"surfaced at 500 by day", 0, 500, -1, 0, 1, 0.0894f},
      {"depth 20", 20, 500, -1, 0, 1, 0.01376f},
      {"at night: 6^1.5 times smaller", 0, 500, -1, 0, 0, 0.0894f / 14.697f},
      {"periscope raised", 0, 500, 1, 0, 1, 0.4648f},
      {"depth 19.4 is still band 1", 19.4f, 500, -1, 0, 1, 0.0894f},
      {"depth 19.5 rounds into band 2", 19.5f, 500, -1, 0, 1, 0.01376f},
      {"range 950 is band 10", 0, 950, -1, 0, 1, 0.04157f},
      {"range 99.4 is band 1", 0, 99.4f, -1, 0, 1, 1.3145f},
      {"range 99.5 rounds into band 2", 0, 99.5f, -1, 0, 1, 0.4648f},
      {"difficulty 9, depth band 3, range band 4", 40, 300, -1, 9, 1, 0.2676f},
  };
  for (const auto& c : cases) {
    state.depth = c.depth;
    state.entityRange[5] = c.range;
    state.periscopeRaised = c.periscope;
    state.difficulty = c.difficulty;
    state.timeOfDay = c.timeOfDay;
    EXPECT_NEAR(sightingChance(state, 5), c.chance, c.chance * 1e-3) << c.what;
  }
}

struct RollCase {
  float depth, timerBefore, timerAfter;
};

// A sighting (re)starts the count at 1; one not made leaves the count as it was.
TEST_F(Detection, ASightingRestartsTheAlert) {
  const RollCase cases[] = {
      {0, 0, 1},
      {0, 30, 1},  // range 10 by day: certain
      {2000, 0, 0},
      {2000, 30, 30},  // far too deep to be seen
  };
  for (const auto& c : cases) {
    state.entityRange[3] = 10;
    state.depth = c.depth;
    state.alertTimer = c.timerBefore;
    detectionRoll(game, 3);
    EXPECT_EQ(state.alertTimer, c.timerAfter) << "depth " << c.depth << " timer " << c.timerBefore;
  }
}

struct AlertLengthCase {
  float difficulty;
  int steps;  // after the sighting, until the alert ends
};

TEST_F(Detection, TheAlertEndsAFixedNumberOfStepsAfterTheLastSighting) {
  const AlertLengthCase cases[] = {{0, 45}, {1, 60}, {9, 180}};
  for (const auto& c : cases) {
    state.difficulty = c.difficulty;
    state.alertTimer = 1;
    for (int step = 1; step < c.steps; ++step) advanceAlertTimer(game);
    EXPECT_EQ(state.alertTimer, static_cast<float>(c.steps)) << "difficulty " << c.difficulty;
    advanceAlertTimer(game);
    EXPECT_EQ(state.alertTimer, 0) << "difficulty " << c.difficulty;
  }
}

TEST_F(Detection, WithoutAnAlertTheTimerStaysAtZero) {
  advanceAlertTimer(game);
  EXPECT_EQ(state.alertTimer, 0);
}

// Ships afloat are sent back to their course; sunk ships (at x 0) and the tender are not
// touched.
TEST_F(Detection, WhenTheAlertEndsTheShipsAfloatReturnToTheirCourse) {
  for (int i = 2; i <= kEntityCount; ++i) {
    state.entityX[at(i)] = 1000.0f * static_cast<float>(i);
    state.entityY[at(i)] = 500;
    state.entityWaypoint[at(i)] = 4;
    state.entityTargetX[at(i)] = 7777;
    state.entityTargetY[at(i)] = 8888;
  }
  state.entityX[6] = 0;
  state.entityY[6] = -2000;
  state.entityWaypoint[6] = 8;
  state.alertTimer = 45;
  advanceAlertTimer(game);
  ASSERT_EQ(state.alertTimer, 0);
  for (int i = 2; i <= kEntityCount; ++i) {
    const bool returns = i != 2 && i != 6;
    EXPECT_EQ(state.entityWaypoint[at(i)], returns ? 3 : (i == 6 ? 8 : 4)) << "ship " << i;
    EXPECT_EQ(state.entityTargetX[at(i)], returns ? state.entityX[at(i)] : 7777) << "ship " << i;
    EXPECT_EQ(state.entityTargetY[at(i)], returns ? 500 : 8888) << "ship " << i;
  }
}

// Ship 5 is certain to sight the boat; ships 3 and 4, at the edge of alert range, are not
// likely to (with this seed they do not). Merchants under alert run at 7.
TEST_F(Detection, ShipsAfterTheSightingShipReactInTheSameStep) {
  test.platform.seedRandom(7);
  for (int i = 3; i <= kEntityCount; ++i) {
    state.entityType[at(i)] = 4;
    state.entityRange[at(i)] = 940;
    state.entitySpeed[at(i)] = 3;
    state.entityWaypoint[at(i)] = 8;  // stopped at the end of its course: no waypoint changes
    state.entityTargetX[at(i)] = 99999;
  }
  state.entityRange[5] = 10;
  sailShips(game);
  ASSERT_EQ(state.alertTimer, 1);
  for (int i = 3; i <= kEntityCount; ++i) {
    EXPECT_EQ(state.entitySpeed[at(i)], i < 5 ? 3 : 7) << "ship " << i;
  }
  sailShips(game);
  EXPECT_EQ(state.entitySpeed[3], 7);
  EXPECT_EQ(state.entitySpeed[4], 7);
}

struct LookOutCase {
  const char* what;
  int ship;
  float range;
  bool reacts;  // rolls (one draw) and reacts instead of following its course
};

// The tender never looks out, and a ship beyond 950 neither rolls nor reacts: it keeps
// following its course during the alert. Too deep to be seen, the roll never changes the
// alert; it shows in the draws it takes.
TEST_F(Detection, OnlyShipsWithin950LookOutAndReact) {
  const LookOutCase cases[] = {
      {"tender at 10", 2, 10, false},
      {"ship at 951", 3, 951, false},
      {"ship at 950", 3, 950, true},
  };
  for (const auto& c : cases) {
    state.depth = 2000;
    state.alertTimer = 5;
    state.entityRange.fill(5000);
    state.entityRange[at(c.ship)] = c.range;
    state.entityType[at(c.ship)] = 4;
    state.entitySpeed[at(c.ship)] = 3;
    state.entityWaypoint[at(c.ship)] = 2;  // at its target: following the course takes the next
    state.entityTargetX[at(c.ship)] = state.entityX[at(c.ship)];
    state.entityTargetY[at(c.ship)] = state.entityY[at(c.ship)];
    test.platform.seedRandom(3);
    Random reference;
    reference.seed(3);
    sailShips(game);
    if (c.reacts) reference.next();
    EXPECT_EQ(test.platform.random(), reference.next()) << c.what;
    EXPECT_EQ(state.alertTimer, 5) << c.what;
    EXPECT_EQ(state.entityWaypoint[at(c.ship)], c.reacts ? 2 : 3) << c.what;
    EXPECT_EQ(state.entitySpeed[at(c.ship)], c.reacts ? 7 : 0) << c.what;
  }
}

}  // namespace
}  // namespace subpatrol
