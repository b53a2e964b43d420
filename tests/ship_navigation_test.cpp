// The tender and the ships following their waypoints, starting again or stopping at the
// end of their course, and stopping in the waters of the current square's landmark.
#include "world/ship_navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "state/game.h"
#include "test_support.h"

namespace subpatrol {
namespace {

constexpr float kFarAway = 30000;

// Ship 4 sails a course of seven waypoints 1000 apart eastward from (1000, 5000), leg w
// at speed w.
class ShipNavigation : public ::testing::Test {
 protected:
  ShipNavigation() {
    state.entityRange.fill(kFarAway);  // as measured: no ship is near enough to look out
    state.entityX[1] = -9999;          // an open square: no landmark waters
    state.entityY[1] = -9999;
    state.landmarkRadiusX = 1000;
    state.landmarkRadiusY = 1000;
    for (int e = 2; e <= kEntityCount; ++e) {
      for (int w = 1; w <= kWaypointCount; ++w) {
        state.courseTable[at(e)][at(w)] = {0, 1000.0f * static_cast<float>(w), 5000, static_cast<float>(w)};
      }
    }
    state.entityType[4] = 4;
  }

  // The ship at its target for waypoint w, as at the end of a leg.
  void atWaypoint(int ship, float waypoint, float x, float y) {
    state.entityWaypoint[at(ship)] = waypoint;
    state.entityX[at(ship)] = x;
    state.entityY[at(ship)] = y;
    state.entityTargetX[at(ship)] = x;
    state.entityTargetY[at(ship)] = y;
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
  GameState& state = game.state;
};

TEST_F(ShipNavigation, AfterNewOrdersEveryShipStartsLegOne) {
  state.difficulty = 4;
  atWaypoint(4, 0, 1000, 4000);
  followCourse(state, 4);
  EXPECT_EQ(state.entityWaypoint[4], 1);
  EXPECT_EQ(state.entityTargetX[4], 1000);
  EXPECT_EQ(state.entityTargetY[4], 5000);
  EXPECT_EQ(state.entitySpeed[4], 1 + 4);
  EXPECT_NEAR(state.entityHeading[4], 1.5708f, 1e-6);
}

struct ReachCase {
  float dx, dy;  // from the target to the ship
  bool reached;
};

// Both differences must be 20 or less; until then the ship holds its heading.
TEST_F(ShipNavigation, AWaypointIsReachedWithin20OnBothAxes) {
  const ReachCase cases[] = {
      {15, 25, false}, {25, 15, false}, {20, -20, true}, {-20, 20, true}, {0, 0, true},
  };
  for (const auto& c : cases) {
    atWaypoint(4, 2, 2000 + c.dx, 5000 + c.dy);
    state.entityTargetX[4] = 2000;
    state.entityTargetY[4] = 5000;
    state.entityHeading[4] = 1;
    followCourse(state, 4);
    EXPECT_EQ(state.entityWaypoint[4], c.reached ? 3 : 2) << c.dx << ", " << c.dy;
    EXPECT_EQ(state.entityHeading[4] == 1, !c.reached) << c.dx << ", " << c.dy;
  }
}

struct HeadingCase {
  float targetDx, targetDy, heading;
};

TEST_F(ShipNavigation, TheNewHeadingPointsAtTheNextWaypoint) {
  const HeadingCase cases[] = {
      {1000, 0, 0},           {0, 1000, 1.5708f},     {-1000, 0, 3.1416f},    {0, -1000, 4.7124f},
      {1000, -1000, 5.4978f}, {-1000, -1000, 3.927f}, {-1000, 1000, 2.3562f},
  };
  for (const auto& c : cases) {
    atWaypoint(4, 2, 3000 - c.targetDx, 5000 - c.targetDy);
    followCourse(state, 4);
    EXPECT_NEAR(state.entityHeading[4], c.heading, 1e-4) << c.targetDx << ", " << c.targetDy;
  }
}

struct EndOfCourseCase {
  const char* what;
  int ship;
  float type;
  float waypoint, speed;  // afterwards
  float targetX, heading;
};

// Merchants stop at their last waypoint, facing it; the tender and type-7 escorts sail on.
TEST_F(ShipNavigation, AtTheEndOfTheCourse) {
  const EndOfCourseCase cases[] = {
      {"merchant", 4, 4, 8, 0, 7010, 0},
      {"escort", 5, 7, 1, 1, 1000, 3.1416f},
      {"tender", 2, 2, 1, 1, 1000, 3.1416f},
      {"cruiser", 6, 8, 8, 0, 7010, 0},
  };
  for (const auto& c : cases) {
    state.entityType[at(c.ship)] = c.type;
    atWaypoint(c.ship, 7, 7000, 5000);
    state.entityTargetX[at(c.ship)] = 7010;  // within reach, just ahead
    state.entitySpeed[at(c.ship)] = 7;
    followCourse(state, c.ship);
    EXPECT_EQ(state.entityWaypoint[at(c.ship)], c.waypoint) << c.what;
    EXPECT_EQ(state.entitySpeed[at(c.ship)], c.speed) << c.what;
    EXPECT_EQ(state.entityTargetX[at(c.ship)], c.targetX) << c.what;
    EXPECT_NEAR(state.entityHeading[at(c.ship)], c.heading, 1e-4) << c.what;
  }
}

// A stopped merchant stays stopped: waypoint 8 is never reached again.
TEST_F(ShipNavigation, AStoppedMerchantStaysAtItsLastWaypoint) {
  atWaypoint(4, 8, 7000, 5000);
  state.entityHeading[4] = 2;
  followCourse(state, 4);
  EXPECT_EQ(state.entityWaypoint[4], 8);
  EXPECT_EQ(state.entityHeading[4], 2);
}

// A ship finishing its course west of the sea's edge takes the empty row after the last.
TEST_F(ShipNavigation, FinishingAtXZeroOrLessSteersForTheOrigin) {
  state.difficulty = 2;
  atWaypoint(4, 7, -50, 5000);
  followCourse(state, 4);
  EXPECT_EQ(state.entityWaypoint[4], 8);
  EXPECT_EQ(state.entityTargetX[4], 0);
  EXPECT_EQ(state.entityTargetY[4], 0);
  EXPECT_EQ(state.entitySpeed[4], 2);
}

TEST_F(ShipNavigation, ATorpedoedShipGetsItsLegSpeedBackAtTheNextWaypoint) {
  state.difficulty = 9;
  atWaypoint(4, 3, 3000, 5000);
  state.entitySpeed[4] = 1.75f;
  followCourse(state, 4);
  EXPECT_EQ(state.entitySpeed[4], 4 + 9);
}

// When an alert ends the ship's target is its own position and its waypoint one back, so
// it takes the same waypoint again and turns back onto its leg.
TEST_F(ShipNavigation, AfterAnAlertTheShipResumesTheSameLeg) {
  atWaypoint(4, 3 - 1, 2500, 6000);
  followCourse(state, 4);
  EXPECT_EQ(state.entityWaypoint[4], 3);
  EXPECT_EQ(state.entityTargetX[4], 3000);
  EXPECT_EQ(state.entityTargetY[4], 5000);
  EXPECT_NEAR(state.entityHeading[4], std::atan2(-1000.0f, 500.0f) + 6.2832f, 1e-4);
}

TEST_F(ShipNavigation, ShipsMoveAlongTheirHeadingAndLeaveTheSeaFreely) {
  atWaypoint(4, 8, 10, 5000);
  state.entityTargetX[4] = 99999;  // not reached: the heading holds
  state.entitySpeed[4] = 12;
  state.entityHeading[4] = 3.1416f;
  sailShips(game);
  EXPECT_NEAR(state.entityX[4], -2, 1e-3);
  EXPECT_NEAR(state.entityY[4], 5000, 1e-3);
}

struct LandfallCase {
  float distance;
  bool alerted;  // the merchant, 500 from the boat, runs from her at 7
  bool stopped;
};

// The landmark's waters are its ellipse shrunk by 150 on both semi-axes. The stop comes
// after the alert reaction, so it holds a running ship as well.
TEST_F(ShipNavigation, ShipsStopInTheWatersOfTheCurrentLandmark) {
  const LandfallCase cases[] = {
      {999, false, true}, {1001, false, false}, {999, true, true}, {1001, true, false}};
  for (const auto& c : cases) {
    state.entityX[1] = 12000;
    state.entityY[1] = 12000;
    state.landmarkRadiusX = 1150;
    state.landmarkRadiusY = 1150;
    state.alertTimer = c.alerted ? 1 : 0;
    state.entityRange[4] = c.alerted ? 500 : kFarAway;
    atWaypoint(4, 8, 12000 + c.distance * 0.6f, 12000 + c.distance * 0.8f);
    state.entityTargetX[4] = 0;
    state.entitySpeed[4] = 6;
    sailShips(game);
    EXPECT_EQ(state.entitySpeed[4] == 0, c.stopped) << c.distance << (c.alerted ? " alerted" : "");
  }
}

// A shrunk semi-axis of 0 would divide by zero; such a landmark has no waters.
TEST_F(ShipNavigation, ALandmarkOfRadius150HasNoWaters) {
  state.entityX[1] = 12000;
  state.entityY[1] = 12000;
  state.landmarkRadiusX = 150;
  state.landmarkRadiusY = 150;
  atWaypoint(4, 8, 12000, 12000);
  state.entityTargetX[4] = 0;
  state.entitySpeed[4] = 6;
  sailShips(game);
  EXPECT_EQ(state.entitySpeed[4], 6);
}

}  // namespace
}  // namespace subpatrol
