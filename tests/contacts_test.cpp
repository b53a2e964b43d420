// Contacts: ranges, sight, bearings, aspect, apparent size, screen column, the view
// signature and an entity running over the submarine.
#include "world/contacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "screen_switches.h"
#include "state/game.h"
#include "state/screens.h"
#include "test_support.h"

namespace subpatrol {
namespace {

constexpr float kSubX = 10000, kSubY = 10000;
constexpr float kFarAway = -30000;  // out of sight, and never on top of the submarine

class Contacts : public ::testing::Test {
 protected:
  Contacts() {
    state.subX = kSubX;
    state.subY = kSubY;
    state.heading = 0;
    state.scopeSide = 1;
    state.horizonRow = 79;
    state.depth = 100;  // below anything that could run over it
    for (int i = 1; i <= kEntityCount; ++i) state.entityX[at(i)] = kFarAway;
    state.landmarkRadiusX = 1000;
    state.landmarkRadiusY = 1000;
  }

  // Puts entity i at a range and true bearing from the submarine.
  void place(int i, float range, float bearing) {
    state.entityX[at(i)] = kSubX + range * std::cos(bearing);
    state.entityY[at(i)] = kSubY + range * std::sin(bearing);
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
  GameState& state = game.state;
};

struct SightCase {
  int entity;
  float range;
  bool visible;
};

TEST_F(Contacts, ShipsAreSeenUpTo1220AndTheLandmarkUpTo4000) {
  const SightCase cases[] = {
      {3, 1220, true}, {3, 1220.5f, false}, {2, 1220, true},     {8, 1221, false},
      {1, 3999, true}, {1, 4000, true},     {1, 4000.5f, false},
  };
  for (const auto& c : cases) {
    state.entityX[at(c.entity)] = kSubX + c.range;
    state.entityY[at(c.entity)] = kSubY;
    measureContacts(game);
    EXPECT_EQ(state.entityRange[at(c.entity)], c.range);
    EXPECT_EQ(state.visibleCount, c.visible ? 1 : 0) << "entity " << c.entity << " at " << c.range;
    state.entityX[at(c.entity)] = kFarAway;
  }
}

TEST_F(Contacts, TheLandmarkComesFirstInTheVisibleList) {
  place(5, 100, 1);
  place(3, 900, 2);
  place(1, 3999, 3);
  measureContacts(game);
  ASSERT_EQ(state.visibleCount, 3);
  EXPECT_EQ(state.visibleList[1], 1);
  EXPECT_EQ(state.visibleList[2], 3);
  EXPECT_EQ(state.visibleList[3], 5);
}

// The radar screen plots a ship that has left sight at its last bearing.
TEST_F(Contacts, AShipOutOfSightKeepsItsLastProjection) {
  place(4, 1000, 0.5f);
  state.entityHeading[4] = 2;
  measureContacts(game);
  const GameState seen = state;
  place(4, 1220.5f, 2.5f);
  state.entityHeading[4] = 4;
  measureContacts(game);
  EXPECT_NEAR(state.entityRange[4], 1220.5f, 0.01);
  EXPECT_EQ(state.entityBearing[4], seen.entityBearing[4]);
  EXPECT_EQ(state.entityRelBearing[4], seen.entityRelBearing[4]);
  EXPECT_EQ(state.entityAspect[4], seen.entityAspect[4]);
  EXPECT_EQ(state.entitySize[4], seen.entitySize[4]);
  EXPECT_EQ(state.entityScreenX[4], seen.entityScreenX[4]);
}

struct BearingCase {
  float dx, dy, bearing;
};

TEST_F(Contacts, BearingsRunCounterClockwiseFromEast) {
  const BearingCase cases[] = {
      {100, 0, 0},         {0, 100, 1.5708f},    {-100, 0, 3.1416f},   {0, -100, 4.7124f},
      {100, 100, 0.7854f}, {-100, 100, 2.3562f}, {-100, -100, 3.927f}, {100, -100, 5.4978f},
  };
  for (const auto& c : cases) {
    state.entityX[3] = kSubX + c.dx;
    state.entityY[3] = kSubY + c.dy;
    measureContacts(game);
    EXPECT_NEAR(state.entityBearing[3], c.bearing, 1e-4) << c.dx << ", " << c.dy;
  }
}

TEST_F(Contacts, RelativeBearingsStayWithinOneTurn) {
  state.heading = 1.507f;
  place(3, 500, 1.5f);
  measureContacts(game);
  EXPECT_NEAR(state.entityRelBearing[3], 6.2762f, 1e-4);
}

struct AspectCase {
  float bearing, entityHeading, aspect;
};

TEST_F(Contacts, AspectIsTheSixteenthOfATurnBetweenSightLineAndHeading) {
  const AspectCase cases[] = {
      {0.5f, 0.5f, 0},          // moving straight away
      {2, 2 - 1.5708f, 4},      // crossing at right angles
      {2, 2 + 1.5708f, 12},     // ... the other way
      {0.2f, 7.0f, 15},         // -17 wraps to 15
      {0.2f, 0.2f + 62.8f, 0},  // a ship turned ten times round
  };
  for (const auto& c : cases) {
    place(3, 500, c.bearing);
    state.entityHeading[3] = c.entityHeading;
    measureContacts(game);
    EXPECT_EQ(state.entityAspect[3], c.aspect) << "bearing " << c.bearing << " heading " << c.entityHeading;
  }
}

struct SizeCase {
  int entity;
  float type, range, size;
};

TEST_F(Contacts, ApparentSizeByTypeAndRange) {
  const SizeCase cases[] = {
      {3, 7, 100, 10.4f},   // type 7
      {3, 7, 500, 2.1f},    // type 7
      {3, 3, 100, 11.9f},   // any other type
      {3, 3, 500, 2.8f},    // any other type
      {3, 8, 16, 141.2f},   // not above 250, so not clamped
      {3, 3, 15.2f, 250},   // above 250: clamped
      {1, 1, 2000, 1.25f},  // the landmark, radius 1000
  };
  for (const auto& c : cases) {
    state.entityType[at(c.entity)] = c.type;
    place(c.entity, c.range, 0);
    measureContacts(game);
    EXPECT_NEAR(state.entitySize[at(c.entity)], c.size, 0.05) << "type " << c.type << " at " << c.range;
    state.entityX[at(c.entity)] = kFarAway;
  }
}

// Where a size formula has no value the size is the largest, and nothing that is not a
// number reaches the window or the signature.
TEST_F(Contacts, SizeFormulasAreFiniteAtTheirSingularRanges) {
  const SizeCase cases[] = {
      {3, 7, 3, 250},    // type 7 below range 6
      {3, 7, 0, 250},    // type 7 below range 6
      {3, 7, 6, 250},    // type 7 at range 6
      {3, 3, 15, 250},   // any other type at 15
      {1, 1, 910, 250},  // the landmark at landmarkRadiusX - 90
  };
  for (const auto& c : cases) {
    state.entityType[at(c.entity)] = c.type;
    state.entityX[at(c.entity)] = kSubX + c.range;
    state.entityY[at(c.entity)] = kSubY;
    measureContacts(game);
    const auto e = at(c.entity);
    EXPECT_EQ(state.entitySize[e], c.size) << "type " << c.type << " at " << c.range;
    EXPECT_TRUE(std::isfinite(state.entityScreenX[e])) << "type " << c.type << " at " << c.range;
    EXPECT_TRUE(std::isfinite(state.viewSum[8])) << "type " << c.type << " at " << c.range;
    state.entityX[e] = kFarAway;
  }
}

TEST_F(Contacts, InsideTheLandmarksRadiusItsSizeIsNegativeAndItIsNotDrawn) {
  place(1, 500, 0);
  measureContacts(game);
  EXPECT_LT(state.entitySize[1], 0.5f);
  EXPECT_TRUE(std::isfinite(state.entityScreenX[1]));
}

// The submarine heads east, so a true bearing is also the bearing from the bow.
struct ColumnCase {
  float scopeBearing, scopeSide, relBearing, entityHeading;
  float lengthPerSize;  // 0.5 seen end-on, 2 broadside
  float sinScope;       // sine of the bearing from the periscope's direction
};

TEST_F(Contacts, TheScreenColumnFollowsTheBearingFromThePeriscope) {
  const ColumnCase cases[] = {
      {0, 1, 0, 0, 0.5f, 0},                      // dead ahead: the window's centre
      {0, 1, 1.5708f, 1.5708f, 0.5f, 1},          // abeam to port, end-on
      {0, 1, 4.7124f, 3.1416f, 2, -1},            // abeam to starboard, broadside
      {1.5708f, -1, 1.5708f, 0, 2, 0},            // port view, dead ahead of it
      {1.5708f, -1, 3.1416f, 3.1416f, 0.5f, 1},   // port view, astern is at its edge
      {4.7124f, -1, 5.236f, 5.236f, 0.5f, 0.5f},  // starboard view, 30 degrees off
  };
  for (const auto& c : cases) {
    state.scopeBearing = c.scopeBearing;
    state.scopeSide = c.scopeSide;
    place(3, 300, c.relBearing);
    state.entityHeading[3] = c.entityHeading;
    measureContacts(game);
    const float length = c.lengthPerSize * state.entitySize[3];
    EXPECT_NEAR(state.entityScreenX[3], 160 - c.sinScope * (length * c.scopeSide + 227), 0.05)
        << "scope " << c.scopeBearing << " bearing " << c.relBearing;
  }
}

TEST_F(Contacts, TheSignatureStaysWhenNothingMoves) {
  place(1, 3000, 2);
  place(3, 600, 0.3f);
  place(6, 1100, 4);
  measureContacts(game);
  const float signature = state.viewSum[8];
  measureContacts(game);
  EXPECT_EQ(state.viewSum[8], signature);
}

TEST_F(Contacts, AnEntityMovingFarOutOfSightChangesTheSignature) {
  state.entityX[7] = kSubX + 8000;
  state.entityY[7] = kSubY;
  measureContacts(game);
  const float signature = state.viewSum[8];
  state.entityX[7] += 10;
  measureContacts(game);
  EXPECT_NEAR(state.viewSum[8] - signature, 10, 0.1);
  EXPECT_EQ(state.viewSum[0], 0);
}

struct CollisionCase {
  float depth, periscopeRaised, range;
  bool periscopeTorn;
};

TEST_F(Contacts, AShipOverTheBoatTearsOffTheRaisedPeriscopeAtMiddleDepths) {
  const CollisionCase cases[] = {
      {34, 1, 20, true},  {40, 1, 10, true},   {60, 1, 0, true},
      {61, 1, 10, false}, {40, -1, 10, false}, {40, 1, 20.5f, false},
  };
  for (const auto& c : cases) {
    state.depth = c.depth;
    state.periscopeRaised = c.periscopeRaised;
    state.compartmentDamaged[6] = 0;
    place(4, c.range, 0);
    measureContacts(game);
    EXPECT_EQ(state.compartmentDamaged[6] == 1, c.periscopeTorn)
        << "depth " << c.depth << " periscope " << c.periscopeRaised << " range " << c.range;
  }
}

// The loss ends in the question whether to play again; "Y" leads to a new game.
class Ramming : public Contacts {
 protected:
  Ramming() {
    state.soundOn = 0;
    game.display.setGraphicsMode();
  }
};

struct RammingCase {
  int entity;
  float depth, periscopeRaised;
};

TEST_F(Ramming, AnEntityOverAShallowBoatLosesItAndEndsTheStage) {
  const RammingCase cases[] = {{4, 33, -1}, {4, 33, 1}, {2, 0, -1}};  // 2: the tender
  for (const auto& c : cases) {
    state.depth = c.depth;
    state.periscopeRaised = c.periscopeRaised;
    place(c.entity, 15, 1);
    state.entityX[6] = kSubX + 500;
    state.entityRange[6] = 0;
    test.type("Y");
    EXPECT_THROW(testing::playOn(game, [&] { measureContacts(game); }), ScreenSwitch)
        << "entity " << c.entity;
    EXPECT_EQ(state.entityRange[6], 0) << "entities after the rammer are not measured";
    state.entityX[c.entity] = kFarAway;
  }
}

}  // namespace
}  // namespace subpatrol
