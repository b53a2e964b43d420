// One world step: its pace and the order of its stages; and the periscope window's redraw
// that follows it in the control room.
#include "world/world_step.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "control_room/main_loop.h"
#include "state/game.h"
#include "test_support.h"

namespace subpatrol {
namespace {

constexpr int kSeaColour = 2;

// A stopped submarine well inside square 7 with nothing near it, its air, fuel and battery
// full. By night and with the waterline at 79 a redrawn window shows no reticle and sea
// from row 80 down.
class WorldStep : public ::testing::Test {
 protected:
  WorldStep() {
    game.display.setGraphicsMode();
    state.subX = 7500;
    state.subY = 7500;
    state.heading = 1.507f;
    state.horizonRow = 79;
    state.scopeSide = 1;
    state.periscopeRaised = -1;
    state.timeOfDay = 0;
    state.oxygen = 1426;
    state.fuel = 36040;
    state.battery = 1000;
    for (std::size_t i = 1; i <= kEntityCount; ++i) state.entityX[i] = -30000;
  }

  bool windowDrawn() const { return game.display.readPixel(0, 97) == kSeaColour; }

  // A step as the control room's pass takes it: the redraw decision follows.
  void stepWithRedraw() {
    worldStep(game);
    periscopeRedrawDecision(game);
  }

  // The signature of the unchanging view, found by a step that draws nothing.
  float steadySignature() {
    state.awayFromControlRoom = 1;
    worldStep(game);
    state.awayFromControlRoom = 0;
    return state.viewSum[kEntityCount];
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
  GameState& state = game.state;
};

TEST_F(WorldStep, EachStepWaitsForItsTurnAndIsCounted) {
  const double start = test.platform.now();
  worldStep(game);
  worldStep(game);
  EXPECT_EQ(game.worldSteps, 2);
  EXPECT_GE(test.platform.now() - start, 1.0 / 6.0);
}

TEST_F(WorldStep, NothingMovingIsNotRedrawn) {
  stepWithRedraw();
  EXPECT_TRUE(windowDrawn());
  game.display.clearScreen();
  stepWithRedraw();
  EXPECT_FALSE(windowDrawn());
}

struct RedrawCase {
  float depth, periscopeRaised, away, signatureChange;
  bool drawn, signatureTakenOver;
};

TEST_F(WorldStep, TheWindowIsRedrawnWhenTheViewMovedEnoughAndCanBeSeen) {
  const RedrawCase cases[] = {
      {0, -1, 0, 4.5f, false, false},  // a change below 5 is not redrawn
      {0, -1, 0, -4.5f, false, false},
      {0, -1, 0, 5.5f, true, true},
      {0, -1, 0, -5.5f, true, true},
      {20, -1, 0, 100, true, true},   // the boat's own eye is still above the water
      {30, -1, 0, 100, false, true},  // under water: taken over, not drawn
      {30, 1, 0, 100, true, true},    // the periscope still looks out
      {45, 1, 0, 100, true, true},
      {46, 1, 0, 100, false, true},
      {0, -1, 1, 100, false, false},  // another screen is shown
  };
  const float signature = steadySignature();
  for (const auto& c : cases) {
    game.display.clearScreen();
    state.depth = c.depth;
    state.periscopeRaised = c.periscopeRaised;
    state.awayFromControlRoom = c.away;
    state.lastViewSignature = signature - c.signatureChange;
    stepWithRedraw();
    EXPECT_EQ(windowDrawn(), c.drawn) << "depth " << c.depth << " periscope " << c.periscopeRaised << " away "
                                      << c.away << " change " << c.signatureChange;
    EXPECT_EQ(state.lastViewSignature, c.signatureTakenOver ? signature : signature - c.signatureChange)
        << "depth " << c.depth << " periscope " << c.periscopeRaised << " away " << c.away << " change "
        << c.signatureChange;
  }
}

// The turn rate is taken before the stop key clears the rudder, the move before the turn.
TEST_F(WorldStep, BehindAnotherScreenTheStopKeyStillLetsThisStepTurn) {
  state.awayFromControlRoom = 1;
  state.heading = 0;
  state.speed = 10;
  state.orderedSpeed = 10;
  state.rudder = 0.005f;
  state.lastKey = std::string("5");
  worldStep(game);
  EXPECT_NEAR(state.subX, 7510, 0.001);
  EXPECT_NEAR(state.heading, 0.05f, 1e-6);
  worldStep(game);
  EXPECT_NEAR(state.heading, 0.05f, 1e-6);
  EXPECT_NEAR(state.subY, 7500 + 10 * std::sin(0.05f), 0.01);
}

// The square's edge is tested where the boat was before this step's move.
TEST_F(WorldStep, TheSquareIsSetUpFromThePositionBeforeTheMove) {
  state.mapSquares[7][kLandmarkX] = 6000;
  state.awayFromControlRoom = 1;
  state.subX = 9975;
  state.heading = 0;
  state.speed = 10;
  state.orderedSpeed = 10;
  worldStep(game);
  EXPECT_NEAR(state.subX, 9985, 0.001);
  EXPECT_EQ(state.currentSquare, 0);
  worldStep(game);
  EXPECT_EQ(state.currentSquare, 7);
  EXPECT_EQ(state.entityX[1], 6000);
}

}  // namespace
}  // namespace subpatrol
