// The map squares: the number of a point and the landmark of the submarine's square.
#include "mission/map_squares.h"

#include <gtest/gtest.h>

#include "state/game_state.h"

namespace subpatrol {
namespace {

struct SquareCase {
  float x, y;
  int square;
};

TEST(SquareOf, SquaresAreNumberedRowByRowFromTheSouthWest) {
  const SquareCase cases[] = {
      {0, 0, 1},
      {24999, 0, 5},
      {0, 19999, 16},
      {24999, 19999, 20},
      {4999, 0, 1},
      {5000, 0, 2},
      {0, 4999, 1},
      {0, 5000, 6},
      {7500, 7500, 7},
      {0, -2000, -4},
      {24999, -1, 0},  // south of the sea:
                       // no square
      {-1, 0, 0},      // west of it too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(squareOf(c.x, c.y), c.square) << c.x << ", " << c.y;
  }
}

// Every square's landmark row holds numbers that tell the squares apart.
GameState withMap() {
  GameState state;
  for (int square = 1; square <= kSquareCount; ++square) {
    auto& row = state.mapSquares[static_cast<std::size_t>(square)];
    for (int field = kLandmarkX; field <= kOutlineScale; ++field) {
      row[static_cast<std::size_t>(field)] = static_cast<float>(square * 10 + field);
    }
  }
  return state;
}

TEST(EnterMapSquare, LoadsTheLandmarkOfTheSquareHoldingTheSubmarine) {
  GameState state = withMap();
  state.subX = 12500;
  state.subY = 12500;
  state.entityType[1] = 5;
  enterMapSquare(state);
  EXPECT_EQ(state.currentSquare, 13);
  EXPECT_EQ(state.entityX[1], 131);
  EXPECT_EQ(state.entityY[1], 132);
  EXPECT_EQ(state.landmarkRadiusX, 133);
  EXPECT_EQ(state.landmarkRadiusY, 134);
  EXPECT_EQ(state.landmarkOutline, 135);
  EXPECT_EQ(state.landmarkScale, 136);
  EXPECT_EQ(state.entityType[1], 1);
}

TEST(EnterMapSquare, ASquareWithoutLandmarkKeepsItsNegativeX) {
  GameState state;
  state.mapSquares[7][kLandmarkX] = -9999;
  state.mapSquares[7][kLandmarkY] = -9999;
  state.subX = 7500;
  state.subY = 7500;
  enterMapSquare(state);
  EXPECT_EQ(state.currentSquare, 7);
  EXPECT_EQ(state.entityX[1], -9999);
}

// A position typed in on the ocean chart is taken as typed and may lie off the sea; the
// square is then the nearest one on it.
TEST(EnterMapSquare, APositionOffTheSeaTakesTheNearestSquare) {
  const SquareCase cases[] = {
      {30000, 7500, 10}, {-5, 7500, 6},       {7500, 25000, 17},
      {7500, -3, 2},     {-1e30f, 1e30f, 16}, {1e30f, -1e30f, 5},
  };
  for (const auto& c : cases) {
    GameState state = withMap();
    state.subX = c.x;
    state.subY = c.y;
    enterMapSquare(state);
    EXPECT_EQ(state.currentSquare, c.square) << c.x << ", " << c.y;
    EXPECT_EQ(state.entityX[1], c.square * 10 + kLandmarkX) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace subpatrol
