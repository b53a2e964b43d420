// How a mission is completed (rendezvous, convoy) and how the sea takes the boat
// (crushing depth).
#include "world/mission_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "control_room_fixture.h"
#include "log/captains_log.h"
#include "platform/game_error.h"
#include "platform/random.h"
#include "screen_switches.h"
#include "world/ship_navigation.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

// In the control room, with the shipped captain's log, in map square 6.
struct Outcome : ControlRoomFixture {
  Outcome() {
    testing::copyShippedData(data.path());
    s.currentSquare = 6;
    s.landmarkRadiusX = 100;
    s.landmarkRadiusY = 100;
    s.entityX[1] = -9999;
    s.entityRange.fill(5000);
  }
  int missionsCompleted() { return readLog(game).missionsCompleted; }
  // The message box is cleared to colour 0 over the periscope window's sky.
  bool messageShown() const { return pixel(10, 10) == 0 && pixel(309, 60) == 0; }
  GameState& s = game.state;
};

struct RendezvousCase {
  const char* what;
  float range, timeOfDay, square, speed;
  bool met;
};

// Stopped within 200 of the landmark's east-west semi-axis, in the ordered square and time.
TEST(MissionOutcome, Rendezvous) {
  const RendezvousCase cases[] = {
      {"290 from the centre", 290, 0, 6, 0, true},  {"310 from the centre", 310, 0, 6, 0, false},
      {"300 is not below it", 300, 0, 6, 0, false}, {"by day", 290, 1, 6, 0, false},
      {"in another square", 290, 0, 7, 0, false},   {"moving at 0.25", 290, 0, 6, 0.25f, false},
  };
  for (const auto& c : cases) {
    Outcome room;
    room.s.rendezvousSquare = 6;
    room.s.requiredTimeOfDay = 0;
    room.s.entityRange[1] = c.range;
    room.s.timeOfDay = c.timeOfDay;
    room.s.currentSquare = c.square;
    room.s.speed = c.speed;
    const int before = room.missionsCompleted();
    checkRendezvous(room.game);
    EXPECT_EQ(room.s.rendezvousSquare, c.met ? 1 : 6) << c.what;
    EXPECT_EQ(room.missionsCompleted(), before + (c.met ? 1 : 0)) << c.what;
    EXPECT_EQ(room.messageShown(), c.met) << c.what;
  }
}

// There is no other latch: square 1 counts again under the same conditions.
TEST(MissionOutcome, ARendezvousInSquareOneIsReportedAgain) {
  Outcome room;
  room.s.rendezvousSquare = 1;
  room.s.requiredTimeOfDay = 1;
  room.s.currentSquare = 1;
  room.s.entityRange[1] = 50;
  const int before = room.missionsCompleted();
  checkRendezvous(room.game);
  checkRendezvous(room.game);
  EXPECT_EQ(room.missionsCompleted(), before + 2);
}

struct TallyCase {
  const char* what;
  float lastTargetShip;
  float y3, y4, y5, y6;
  float tally;
};

// Afloat sets the tally to 10, gone takes one off: it ends negative only when every
// target ship is gone.
TEST(MissionOutcome, TheConvoyTally) {
  const TallyCase cases[] = {
      {"all three sunk", 5, -2000, -2000, -2000, 500, -3},
      {"the middle one afloat", 5, -2000, 500, -2000, -2000, 9},
      {"the last one afloat", 5, -2000, -2000, 500, -2000, 10},
      {"sailed off below -900", 5, -901, -2000, -2000, 500, -3},
      {"-900 is still afloat", 5, -900, -2000, -2000, 500, 8},
      {"no convoy", 0, -2000, -2000, -2000, -2000, 0},
      {"convoy of one", 3, -2000, 500, 500, 500, -1},
  };
  for (const auto& c : cases) {
    Outcome room;
    room.s.lastTargetShip = c.lastTargetShip;
    room.s.convoyTally = 55;  // counted afresh
    const float ys[] = {c.y3, c.y4, c.y5, c.y6};
    for (int i = 3; i <= 6; ++i) {
      room.s.entityY[at(i)] = ys[i - 3];
      room.s.entityWaypoint[at(i)] = 8;  // parked or stopped: no course to follow
    }
    sailShips(room.game);
    EXPECT_EQ(room.s.convoyTally, c.tally) << c.what;
  }
}

TEST(MissionOutcome, TheConvoySuccessIsReportedOncePerOrders) {
  Outcome room;
  const int before = room.missionsCompleted();
  room.s.convoyTally = -3;
  checkConvoyMission(room.game);
  EXPECT_EQ(room.s.convoyMissionDone, 1);
  EXPECT_TRUE(room.messageShown());
  EXPECT_EQ(room.missionsCompleted(), before + 1);
  room.game.display.fillBox(0, 0, 319, 199, 1);
  checkConvoyMission(room.game);
  EXPECT_FALSE(room.messageShown());
  EXPECT_EQ(room.missionsCompleted(), before + 1);
}

// The ship loop's tally and the success check run in the same step: orders naming ships
// 3-5 are completed once all three lie parked, whatever ships 6-8 do.
TEST(MissionOutcome, AConvoyGoneIsReportedInTheSameStep) {
  Outcome room;
  room.s.awayFromControlRoom = 1;  // no periscope window to draw
  room.s.lastTargetShip = 5;
  for (int i = 3; i <= kEntityCount; ++i) {
    room.s.entityX[at(i)] = i <= 5 ? 0 : 12000;
    room.s.entityY[at(i)] = i <= 5 ? -2000 : 3000;
    room.s.entityWaypoint[at(i)] = 8;
  }
  const int before = room.missionsCompleted();
  worldStep(room.game);
  EXPECT_EQ(room.s.convoyMissionDone, 1);
  EXPECT_EQ(room.missionsCompleted(), before + 1);
}

TEST(MissionOutcome, NoConvoyNoSuccess) {
  Outcome room;
  room.s.convoyTally = 0;
  checkConvoyMission(room.game);
  EXPECT_EQ(room.s.convoyMissionDone, 0);
}

struct CrushCase {
  float depth, chance;
};

TEST(MissionOutcome, TheChanceOfTheHullGivingWay) {
  const CrushCase cases[] = {
      {350, -0.0008f}, {357, -0.000016f}, {358, 0.000096f}, {400, 0.0048f}, {500, 0.016f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(crushChance(c.depth), c.chance, 2e-6) << c.depth;
    EXPECT_EQ(crushChance(c.depth) > 0, c.depth >= 358) << c.depth;
  }
}

// A random number is drawn on every step, at any depth.
TEST(MissionOutcome, TheCrushRollDrawsAtAnyDepth) {
  for (const float depth : {0.0f, 357.0f}) {
    Outcome room;
    room.s.depth = depth;
    room.platform.seedRandom(3);
    Random reference;
    reference.seed(3);
    for (int step = 0; step < 1000; ++step) crushDepthRoll(room.game);
    for (int step = 0; step < 1000; ++step) reference.next();
    EXPECT_EQ(room.platform.random(), reference.next()) << depth;
  }
}

// Deep enough the roll cannot fail: the boat is lost (the 800 Hz crack of the glass).
TEST(MissionOutcome, CrushedAtGreatDepth) {
  Outcome room;
  room.s.depth = 9300;
  room.host.type(KeyPress{'N', 0});
  EXPECT_THROW(testing::playOn(room.game, [&] { crushDepthRoll(room.game); }), ProgramEnd);
  EXPECT_NE(std::find(room.host.tones.begin(), room.host.tones.end(), Tone{800, 9}), room.host.tones.end());
}

}  // namespace
}  // namespace subpatrol
