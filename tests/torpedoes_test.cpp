#include "world/torpedoes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "control_room/helm.h"
#include "control_room/panel_layout.h"
#include "control_room_fixture.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

constexpr std::uint8_t kF8 = scan::kF1 + 7;
constexpr int kMarkColour = 2;

// The control room with the key events bound, as the player fires from it.
struct Tubes : ControlRoomFixture {
  Tubes() {
    enableKeyEvents();
    bindKeyEvents(game);
  }

  void fire() { pressEvent(kF8); }

  // A torpedo of this tube already in the water.
  void launch(int tube, float x, float y, float heading, float run = 0) {
    const auto t = at(tube);
    s.torpedoX[t] = x, s.torpedoY[t] = y, s.torpedoHeading[t] = heading, s.torpedoRun[t] = run;
    s.torpedoSpeed[t] = 17;
  }

  // The panel drawn afresh from the state, as on entering the control room.
  void redrawPanel() {
    platform.display.clearScreen();
    drawPanel(game);
  }

  // The mark's top-left pixel lies clear of the tube number.
  bool showsLoaded(int tube) const { return pixel(tubeMarkX(tube), kTubeMarkY) == kMarkColour; }

  // The count's two cells hold what printing it on a clean screen gives.
  bool showsCount(float count) const {
    const auto reference = std::make_unique<Display>();
    reference->setGraphicsMode();
    reference->setColours(8, 1);
    reference->locate(kTorpedoNumberCell.row, kTorpedoNumberCell.column);
    reference->printUsing("##", count);
    const int left = (kTorpedoNumberCell.column - 1) * 8, top = (kTorpedoNumberCell.row - 1) * 8;
    for (int y = top; y < top + 8; ++y) {
      for (int x = left; x < left + 16; ++x) {
        if (pixel(x, y) != reference->readPixel(x, y)) return false;
      }
    }
    return true;
  }

  GameState& s = game.state;
};

TEST(TorpedoRun, FiftyOneUnitsAStepAlongTheHeadingUntilTheNineteenthStep) {
  for (const float heading : {0.0f, 1.5708f, 3.1416f, 4.7124f, 0.6f}) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.subX = 5000, s.subY = 5000, s.heading = heading, s.tubesReady = 1;
    tubes.fire();
    advanceTorpedoes(tubes.game);
    EXPECT_NEAR(s.torpedoX[1], 5000 + 51 * std::cos(heading), 0.01) << heading;
    EXPECT_NEAR(s.torpedoY[1], 5000 + 51 * std::sin(heading), 0.01) << heading;
    EXPECT_EQ(s.torpedoRun[1], 51);
    for (int step = 2; step <= 18; ++step) advanceTorpedoes(tubes.game);
    EXPECT_EQ(s.torpedoRun[1], 918) << heading;
    advanceTorpedoes(tubes.game);
    const std::array<float, 6> idle{s.torpedoX[1],       s.torpedoY[1],   s.torpedoSpeed[1],
                                    s.torpedoHeading[1], s.torpedoRun[1], s.torpedoSpent[1]};
    EXPECT_EQ(idle, (std::array<float, 6>{-999, -999, 0, 0, 0, 0})) << heading;
  }
}

TEST(Firing, TubesFireInTurnAndATubeStillRunningBlocksTheShot) {
  const struct {
    float lastTube;
    std::vector<int> running;
    int fired;  // 0: nothing happens
  } cases[] = {
      {0, {}, 1},  {1, {}, 2}, {3, {1}, 4}, {4, {2, 3}, 1}, {4, {1}, 0},  // tube 1's torpedo is still out
      {2, {3}, 0},                                                        // tube 4 is free, but 3 comes first
  };
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.tubesReady = 1, s.lastTube = c.lastTube, s.subX = 6000, s.subY = 7000, s.heading = 2;
    for (const int tube : c.running) tubes.launch(tube, 100, 100, 0);
    tubes.fire();
    if (c.fired == 0) {
      EXPECT_EQ(s.lastTube, c.lastTube) << c.lastTube;
      EXPECT_EQ(s.torpedoesLeft, 24) << c.lastTube;
      EXPECT_TRUE(tubes.host.tones.empty()) << c.lastTube;
      continue;
    }
    const auto t = at(c.fired);
    EXPECT_EQ(s.lastTube, c.fired) << c.lastTube;
    EXPECT_EQ((std::array<float, 4>{s.torpedoX[t], s.torpedoY[t], s.torpedoHeading[t], s.torpedoSpeed[t]}),
              (std::array<float, 4>{6000, 7000, 2, 17}));
    EXPECT_EQ(s.torpedoesLeft, 23);
    EXPECT_EQ(tubes.host.tones, (std::vector<Tone>{{600, 1}})) << c.lastTube;
    EXPECT_FALSE(tubes.showsLoaded(c.fired)) << c.lastTube;
    EXPECT_TRUE(tubes.showsCount(23)) << c.lastTube;
  }
}

TEST(Firing, NothingWithTubesSecuredTorpedoRoomDamagedOrNoTorpedoes) {
  const struct {
    float tubesReady, torpedoRoomDamaged, torpedoesLeft;
  } cases[] = {{0, 0, 24}, {1, 1, 24}, {1, 0, 0}};
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.tubesReady = c.tubesReady, s.compartmentDamaged[2] = c.torpedoRoomDamaged;
    s.torpedoesLeft = c.torpedoesLeft;
    tubes.fire();
    EXPECT_EQ(s.lastTube, 0);
    EXPECT_EQ(s.torpedoSpeed, TubeArray{});
    EXPECT_EQ(s.torpedoesLeft, c.torpedoesLeft);
    EXPECT_TRUE(tubes.host.tones.empty());
  }
}

// Four quick shots empty the tubes; the fifth waits for tube 1, and the marks come back as
// the runs end.
TEST(Firing, FourQuickShotsThenTube1AgainOnceItsRunHasEnded) {
  Tubes tubes;
  GameState& s = tubes.s;
  s.tubesReady = 1;
  for (int shot = 1; shot <= 5; ++shot) tubes.fire();
  EXPECT_EQ(s.lastTube, 4);
  EXPECT_EQ(s.torpedoesLeft, 20);
  EXPECT_TRUE(tubes.showsCount(20));
  for (int tube = 1; tube <= 4; ++tube) EXPECT_FALSE(tubes.showsLoaded(tube)) << tube;
  tubes.host.tones.clear();
  for (int step = 1; step <= 19; ++step) advanceTorpedoes(tubes.game);
  for (int tube = 1; tube <= 4; ++tube) EXPECT_TRUE(tubes.showsLoaded(tube)) << tube;
  EXPECT_EQ(tubes.host.tones, std::vector<Tone>(4, Tone{600, 4}));
  tubes.fire();
  EXPECT_EQ(s.lastTube, 1);
  EXPECT_EQ(s.torpedoSpeed[1], 17);
}

// With 3 aboard and tube 1's torpedo out there are 2 left: 4 - 1 = 3 is not below 2.
// A torpedo that has hit ends its run like any other and may hit again once fired anew.
TEST(RunEnd, TheMarkReturnsOnlyWhileTheStockReachesTheTubeInTheControlRoom) {
  const struct {
    int tube;
    float torpedoesLeft, away, spent;
    bool restored;
  } cases[] = {
      {1, 23, 0, 0, true}, {1, 2, 0, 0, false},  {1, 4, 0, 0, true},  {4, 1, 0, 0, true},
      {4, 0, 0, 0, false}, {2, 24, 1, 0, false}, {3, 24, 0, 1, true},
  };
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.torpedoesLeft = c.torpedoesLeft;
    tubes.launch(c.tube, 5000, 5000, 0, 950);
    s.torpedoSpent[at(c.tube)] = c.spent;
    tubes.redrawPanel();
    s.awayFromControlRoom = c.away;
    advanceTorpedoes(tubes.game);
    EXPECT_EQ(s.torpedoSpeed[at(c.tube)], 0);
    EXPECT_EQ(s.torpedoSpent[at(c.tube)], 0);
    EXPECT_EQ(tubes.showsLoaded(c.tube), c.restored) << c.tube << " with " << c.torpedoesLeft;
    EXPECT_EQ(tubes.host.tones.size(), c.restored ? 1U : 0U) << c.tube << " " << c.torpedoesLeft;
  }
}

// Making the tubes ready takes half a unit of propulsion off a moving order, astern too;
// securing them gives it back.
TEST(TubesToggle, LampAndSpeedCorrectionFollowTheOrderAndPropulsion) {
  const struct {
    float ordered, propulsion, readyBefore;
    float orderedAfter;
  } cases[] = {
      {20, 2, 0, 19}, {10, 1, 0, 9.5f}, {-2, 2, 0, -3}, {0, 2, 0, 0},
      {16, 0, 0, 16}, {19, 2, 1, 20},   {-3, 2, 1, -2}, {9.5f, 1, 1, 10},
  };
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.orderedSpeed = c.ordered, s.propulsion = c.propulsion, s.tubesReady = c.readyBefore;
    tubes.redrawPanel();
    helmLetterKey(tubes.game, "T");
    const bool ready = c.readyBefore == 0;
    EXPECT_EQ(s.tubesReady, ready ? 1 : 0);
    EXPECT_EQ(s.orderedSpeed, c.orderedAfter) << c.ordered << " on " << c.propulsion;
    EXPECT_EQ(tubes.pixel(219, 171), ready ? 2 : 0) << "lamp centre";
    EXPECT_EQ(tubes.host.tones, (std::vector<Tone>{{3000, 1}}));
  }
}

TEST(TubesToggle, OnlyACapitalT) {
  Tubes tubes;
  helmLetterKey(tubes.game, "t");
  EXPECT_EQ(tubes.s.tubesReady, 0);
  EXPECT_TRUE(tubes.host.tones.empty());
}

// A hit test for a ship at (1000, 1000): the torpedo comes to rest at the given distance in
// the given direction from it after the first sub-step and runs on away from it.
struct HullCase {
  float type, shipHeading;
  float offset;  // direction from the ship, relative to its heading
  float distance;
  bool hit;
};

TEST(HullOutline, LongAlongTheAxisNarrowAbeam) {
  constexpr float kQuarter = 1.5708f;
  const HullCase cases[] = {
      {4, 0, 0, 27.8f, true},
      {4, 0, 0, 28.0f, false},
      {4, 0, kQuarter, 9.8f, true},
      {4, 0, kQuarter, 10.0f, false},
      {4, 2, 2 * kQuarter, 27.8f, true},  // astern: only the line through both counts
      {4, 2, 3 * kQuarter, 9.8f, true},
      {4, 2, 3 * kQuarter, 10.0f, false},
      {4, 0.5f, kQuarter / 2, 12.0f, true},  // cos^6 of 45 degrees: 18 / 8 + 9.9 = 12.15
      {4, 0.5f, kQuarter / 2, 12.3f, false},
      {7, 0, 0, 23.14f, true},
      {7, 0, 0, 23.34f, false},
      {7, 1, kQuarter, 9.14f, true},
      {7, 1, kQuarter, 9.34f, false},
  };
  for (const HullCase& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.depth = 50;  // the hit is not watched
    s.entityX[3] = 1000, s.entityY[3] = 1000, s.entityType[3] = c.type;
    s.entityHeading[3] = c.shipHeading, s.entitySpeed[3] = 5, s.entityRange[3] = 500;
    s.visibleCount = 1, s.visibleList[1] = 3;
    const float direction = c.shipHeading + c.offset;
    const float start = c.distance - 17;
    tubes.launch(1, 1000 + start * std::cos(direction), 1000 + start * std::sin(direction), direction);
    advanceTorpedoes(tubes.game);
    EXPECT_EQ(s.torpedoSpent[1], c.hit ? 1 : 0)
        << "type " << c.type << " offset " << c.offset << " at " << c.distance;
    EXPECT_EQ(s.entityY[3], c.hit ? -2000 : 1000) << c.distance;
    EXPECT_EQ(s.torpedoSpeed[1], 17) << "a hit torpedo runs on";
  }
}

// Targets are the entities in sight that were within 1200 at the last contact stage, and
// only torpedoes that have not hit yet.
TEST(HitTests, OnlyEntitiesInSightWithin1200AndTorpedoesNotSpent) {
  const struct {
    bool inSight;
    float range, spent;
    bool hit;
  } cases[] = {
      {true, 1200, 0, true}, {true, 1200.5f, 0, false}, {false, 500, 0, false}, {true, 500, 1, false}};
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.depth = 50;
    s.entityX[5] = 3000, s.entityY[5] = 3000, s.entityType[5] = 5, s.entitySpeed[5] = 4;
    s.entityRange[5] = c.range;
    s.visibleCount = c.inSight ? 2 : 1, s.visibleList[1] = 2, s.visibleList[2] = 5;
    s.entityX[2] = -5000, s.entityRange[2] = 900;  // the tender, far from the torpedo
    tubes.launch(1, 2980, 3000, 0);
    s.torpedoSpent[1] = c.spent;
    advanceTorpedoes(tubes.game);
    EXPECT_EQ(s.entitySpeed[5], c.hit ? 0 : 4) << c.inSight << " " << c.range << " " << c.spent;
  }
}

// The torpedoes move first in a world step, so their hit tests see the ships in sight and
// their ranges as the previous step's contact stage left them. Ship 3 lies 300 ahead on the
// torpedo's track; the stale contacts decide whether it is hit.
TEST(TorpedoStage, HitTestsUseTheContactsOfThePreviousStep) {
  const struct {
    const char* name;
    float visibleCount, range;
    bool hit;
  } cases[] = {
      {"in sight within 1200", 1, 300, true},
      {"not yet in sight", 0, 300, false},
      {"in sight but last seen farther than 1200", 1, 1300, false},
  };
  for (const auto& c : cases) {
    Tubes tubes;
    GameState& s = tubes.s;
    s.awayFromControlRoom = 1;  // the hit is not watched
    for (std::size_t i = 1; i <= kEntityCount; ++i) s.entityX[i] = -30000;
    s.entityX[3] = s.subX + 300, s.entityY[3] = s.subY, s.entityType[3] = 4;
    s.visibleCount = c.visibleCount, s.visibleList[1] = 3, s.entityRange[3] = c.range;
    tubes.launch(1, s.subX + 300 - 22, s.subY, 0);  // 5 short of the ship after one move
    worldStep(tubes.game);
    EXPECT_EQ(s.torpedoSpent[1], c.hit ? 1 : 0) << c.name;
    // The contact stage that follows sees the ship afloat, or no longer sees it sunk.
    EXPECT_EQ(s.visibleCount, c.hit ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace subpatrol
