#include "mission/map_squares.h"

#include <cmath>

#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr float kSquaresPerUnit = 0.0002f;  // one square per 5000 units
constexpr int kColumns = 5;
constexpr int kRows = 4;

// Column or row of a coordinate, held to the sea's grid. A position off the sea (typed in
// on the ocean chart, or pushed past the edge by a shoal) takes the nearest square on it,
// so the map table is never read outside its rows. fmax and fmin also turn a NaN into 0.
int gridIndex(float coordinate, int count) {
  const float cell = coordinate * kSquaresPerUnit;
  return intFloor(std::fmin(std::fmax(cell, 0.0f), static_cast<float>(count - 1)));
}

}  // namespace

int squareOf(float x, float y) {
  return intFloor(x * kSquaresPerUnit) + 1 + kColumns * intFloor(y * kSquaresPerUnit);
}

void enterMapSquare(GameState& state) {
  const int square = gridIndex(state.subX, kColumns) + 1 + kColumns * gridIndex(state.subY, kRows);
  state.currentSquare = static_cast<float>(square);
  const auto& row = state.mapSquares[at(square)];
  state.entityX[EntitySlot::kLandmark] = row[kLandmarkX];
  state.entityY[EntitySlot::kLandmark] = row[kLandmarkY];
  state.landmarkRadiusX = row[kRadiusX];
  state.landmarkRadiusY = row[kRadiusY];
  state.landmarkOutline = row[kOutlineIndex];
  state.landmarkScale = row[kOutlineScale];
  state.entityType[EntitySlot::kLandmark] = EntityType::kLandmark;
}

}  // namespace subpatrol
