// The submarine's own motion: depth and sinking, the square's edge, turning, the sea's
// bounds, running aground and the speed ramp behind other screens.
#include "world/own_ship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "state/game.h"
#include "test_support.h"

namespace subpatrol {
namespace {

constexpr float kEast = 0;
constexpr float kNorth = 1.5708f;
constexpr float kWest = 3.1416f;
constexpr float kSouth = 4.7124f;

class OwnShip : public ::testing::Test {
 protected:
  OwnShip() {
    state.subX = 7500;
    state.subY = 7500;
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
  GameState& state = game.state;
};

struct DepthCase {
  float depth, diveRate, speed;
  int steps;
  float depthAfter, diveRateAfter;
};

TEST_F(OwnShip, DepthFollowsTheDiveRateAndASlowBoatSinks) {
  const DepthCase cases[] = {
      {0, -1, 0, 1, 0, 0},      // cannot rise above the surface
      {5, -1, 0, 1, 4, -1},     // rising
      {25, 0, 1.5f, 1, 25, 1},  // caught: the dive starts on the next step
      {25, 0, 1.5f, 3, 27, 1},  // ... and goes on
      {25, 0, -1, 1, 25, 1},    // astern too
      {25, 0, 2, 1, 25, 0},     // at speed 2 the boat keeps control
      {25, 0, 0, 1, 25, 0},     // stopped: the rule does not act
      {25, 1, 0, 2, 27, 1},     // ... nor cancel a dive it began
      {20, 0, 1, 1, 20, 0},     // at 20 not yet below 20
      {20, 1, 1, 1, 21, 1},     // at 21 it is
  };
  for (const auto& c : cases) {
    state.depth = c.depth;
    state.diveRate = c.diveRate;
    state.speed = c.speed;
    for (int step = 0; step < c.steps; ++step) updateDepth(game);
    EXPECT_EQ(state.depth, c.depthAfter) << "from depth " << c.depth << " speed " << c.speed;
    EXPECT_EQ(state.diveRate, c.diveRateAfter) << "from depth " << c.depth << " speed " << c.speed;
  }
}

struct EdgeCase {
  float x, y;
  bool entersSquare;
};

TEST_F(OwnShip, TheSquareIsSetUpWithin21UnitsOfItsEdge) {
  const EdgeCase cases[] = {
      {9985, 7500, true},      // 15 units west of the eastern edge
      {9975, 7500, false},     // 25 units west of it
      {9979.4f, 7500, false},  // rounds to offset 4979
      {9979.5f, 7500, true},   // rounds to 4980
      {5020, 7500, true},      // 20 east of the western edge
      {5021, 7500, false},     // 21 east of it
      {7500, 5010, true},      // near the southern edge
      {7500, 9990, true},      // near the northern edge
  };
  state.mapSquares[7][kLandmarkX] = 6000;
  for (const auto& c : cases) {
    state.subX = c.x;
    state.subY = c.y;
    state.currentSquare = 0;
    state.entityX[1] = 0;
    checkSquareBoundary(game);
    EXPECT_EQ(state.currentSquare == 7, c.entersSquare) << c.x << ", " << c.y;
    EXPECT_EQ(state.entityX[1] == 6000, c.entersSquare) << c.x << ", " << c.y;
  }
}

TEST_F(OwnShip, OffsetsAreTheRoundedPositionWithinTheSquare) {
  state.subX = 12345.5f;
  state.subY = 19999;
  checkSquareBoundary(game);
  EXPECT_EQ(state.squareOffsetX, 2346);
  EXPECT_EQ(state.squareOffsetY, 4999);
}

TEST_F(OwnShip, TheStopKeyActsAfterThisStepsTurn) {
  state.speed = 10;
  state.rudder = 0.005f;
  state.diveRate = 1;
  state.lastKey = std::string("5");
  updateTurnRate(game);
  EXPECT_FLOAT_EQ(state.turnRate, 0.05f);
  EXPECT_EQ(state.rudder, 0);
  EXPECT_EQ(state.diveRate, 0);
  updateTurnRate(game);
  EXPECT_EQ(state.turnRate, 0);
}

TEST_F(OwnShip, OtherKeysLeaveTheRudder) {
  state.speed = -4;
  state.rudder = -0.005f;
  state.lastKey = std::string("T");
  updateTurnRate(game);
  EXPECT_FLOAT_EQ(state.turnRate, 0.02f);
  EXPECT_EQ(state.rudder, -0.005f);
}

struct MoveCase {
  float x, y, heading, speed;
  float xAfter, yAfter;
};

TEST_F(OwnShip, TheBoatMovesAlongItsHeadingAndSlidesAlongTheSeasEdge) {
  const MoveCase cases[] = {
      {24995, 7500, kEast, 10, 24999, 7500},         // 4 short of the eastern limit
      {5, 7500, kWest, 10, 1, 7500},                 // western limit
      {7500, 19995, kNorth, 10, 7500, 19999},        // northern limit
      {7500, 3, kSouth, 10, 7500, 1},                // southern limit
      {24998, 7500, 0.7854f, 10, 24999, 7507.071f},  // slides north along the edge
      {24995, 7500, kEast, -10, 24985, 7500},        // astern
      {0.5f, 0.5f, kEast, 0, 1, 1},                  // held in even when stopped
  };
  for (const auto& c : cases) {
    state.subX = c.x;
    state.subY = c.y;
    state.heading = c.heading;
    state.speed = c.speed;
    updatePosition(game);
    EXPECT_NEAR(state.subX, c.xAfter, 0.01) << c.x << ", " << c.y << " heading " << c.heading;
    EXPECT_NEAR(state.subY, c.yAfter, 0.01) << c.x << ", " << c.y << " heading " << c.heading;
  }
}

// A landmark at (10000, 10000) with semi-axes 500 east-west and 400 north-south.
class Grounding : public OwnShip {
 protected:
  Grounding() {
    state.entityX[1] = 10000;
    state.entityY[1] = 10000;
    state.landmarkRadiusX = 500;
    state.landmarkRadiusY = 400;
    state.orderedSpeed = 12;
    state.diveRate = 1;
  }
};

struct GroundingCase {
  float x, y, depth, speed, bearing;
  bool aground;
  float xAfter, yAfter;
};

TEST_F(Grounding, ABoatOnTheShoalStopsAndIsPushedAway) {
  const GroundingCase cases[] = {
      {9600, 10000, 0, 8, kEast, true, 9594, 10000},    // inside, running ahead: 6 units
      {9600, 10000, 0, 0, kEast, true, 9599, 10000},    // stopped: 1 unit
      {9600, 10000, 0, -3, kEast, true, 9599, 10000},   // astern: 1 unit
      {9500, 10000, 0, 8, kEast, true, 9494, 10000},    // on the ellipse itself
      {9400, 10000, 0, 8, kEast, false, 9400, 10000},   // outside at the surface
      {9400, 10000, 400, 8, kEast, true, 9394, 10000},  // deeper the shoal reaches farther
      {10000, 9700, 0, 8, kNorth, true, 10000, 9694},   // the landmark to the north
  };
  for (const auto& c : cases) {
    state.subX = c.x;
    state.subY = c.y;
    state.depth = c.depth;
    state.speed = c.speed;
    state.entityBearing[1] = c.bearing;
    state.orderedSpeed = 12;
    state.diveRate = 1;
    checkGrounding(game);
    EXPECT_NEAR(state.subX, c.xAfter, 0.01) << c.x << ", " << c.y << " depth " << c.depth;
    EXPECT_NEAR(state.subY, c.yAfter, 0.01) << c.x << ", " << c.y << " depth " << c.depth;
    EXPECT_EQ(state.orderedSpeed == 0, c.aground) << c.x << ", " << c.y << " depth " << c.depth;
    EXPECT_EQ(state.diveRate == 0, c.aground) << c.x << ", " << c.y << " depth " << c.depth;
    EXPECT_EQ(state.speed, c.speed) << "the speed runs down through the ramp";
  }
}

TEST_F(Grounding, ALandmarkWithAZeroRadiusHasNoShoal) {
  for (const float radiusX : {0.0f, 500.0f}) {
    state.landmarkRadiusX = radiusX;
    state.landmarkRadiusY = radiusX == 0 ? 400.0f : 0.0f;
    state.subX = 10000;  // right on the centre: both terms would be 0 / 0
    state.subY = 10000;
    state.speed = 8;
    checkGrounding(game);
    EXPECT_EQ(state.subX, 10000);
    EXPECT_EQ(state.subY, 10000);
    EXPECT_EQ(state.orderedSpeed, 12);
  }
}

struct HeadingCase {
  float heading, turnRate, headingAfter;
};

TEST_F(OwnShip, BehindAnotherScreenTheHeadingWrapsDroppingTheOvershoot) {
  const HeadingCase cases[] = {
      {6.27f, 0.05f, 0}, {0.02f, -0.05f, 6.28f}, {1, 0.05f, 1.05f}, {6.28f, 0, 6.28f}, {0, 0, 0},
  };
  state.awayFromControlRoom = 1;
  for (const auto& c : cases) {
    state.heading = c.heading;
    state.turnRate = c.turnRate;
    updateSpeedAndHeading(game);
    EXPECT_FLOAT_EQ(state.heading, c.headingAfter) << c.heading << " turning " << c.turnRate;
  }
}

struct RampCase {
  float speed, order;
  int steps;
};

TEST_F(OwnShip, BehindAnotherScreenTheSpeedGainsAQuarterAndLosesOnePerStep) {
  const RampCase cases[] = {{0.5f, 3, 10}, {20, 6, 14}, {0, -2, 2}, {-2, 0, 8}};
  state.awayFromControlRoom = 1;
  for (const auto& c : cases) {
    state.speed = c.speed;
    state.orderedSpeed = c.order;
    for (int step = 1; step < c.steps; ++step) updateSpeedAndHeading(game);
    EXPECT_NE(state.speed, c.order) << "one step early, from " << c.speed;
    updateSpeedAndHeading(game);
    EXPECT_EQ(state.speed, c.order) << "from " << c.speed;
    updateSpeedAndHeading(game);
    EXPECT_EQ(state.speed, c.order) << "stays, from " << c.speed;
  }
}

TEST_F(OwnShip, InTheControlRoomSpeedAndHeadingAreLeftToTheInstruments) {
  state.awayFromControlRoom = 0;
  state.speed = 2;
  state.orderedSpeed = 10;
  state.heading = 1;
  state.turnRate = 0.05f;
  updateSpeedAndHeading(game);
  EXPECT_EQ(state.speed, 2);
  EXPECT_EQ(state.heading, 1);
}

}  // namespace
}  // namespace subpatrol
