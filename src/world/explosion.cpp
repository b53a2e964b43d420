#include "world/explosion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/game_math.h"
#include "platform/rounding.h"
#include "state/codes.h"

namespace subpatrol {
namespace {

constexpr float kWindowRight = 319;
constexpr float kFarPixel = 32767;   // far enough off the raster for any line to miss it
constexpr float kLargestSize = 500;  // the largest apparent size, doubled for a small hull
constexpr double kColumnStepPause = 300;
constexpr int kSeaColour = 2;
constexpr int kDarkColour = 0;
constexpr int kDebrisColour = 3;
constexpr int kFallSteps = 14;
constexpr float kFallRows = 6;
constexpr float kDriftColumns = 2;
// The burst grows one piece a frame, and the fragments fall one step every other frame,
// so that the eye can follow them.
constexpr double kDebrisPieceSeconds = 1.0 / 60.0;
constexpr double kFallStepSeconds = 1.0 / 30.0;

// A real as a pixel coordinate; values far off the raster (or junk that is not a number)
// stay off it.
int pixelOf(float value) {
  if (std::isnan(value)) return static_cast<int>(-kFarPixel);
  return roundHalfAway(std::clamp(value, -kFarPixel, kFarPixel));
}

// Edge n of the column lies this many unit widths right of its centre.
constexpr std::array<float, kExplosionEdgeCount + 1> kEdgeOffsets{0, 0,  -1, 1,  -2, 2, -4,
                                                                  3, -6, 5,  -9, 7,  10};
// The bands of the column above the waterline, as parts of its height, and the three steps of
// its reflection below, as depths per unit of height.
constexpr std::array<float, 7> kBandHeights{0, 1, 0.8f, 0.6f, 0.3f, 0.15f, 0.05f};
constexpr std::array<float, 4> kReflectionDepths{0, 0, 0.03f, 0.06f};

struct ColumnRows {
  std::array<float, 7> above{};  // 1-6: the top row of each band
  std::array<float, 4> below{};  // 1-3: the bottom row of each reflection step
};

struct ColumnBox {
  int left, right;  // edges
  int band;
  bool above;
};

// Highest in the middle band and stepping down outwards, wider to the right than to the
// left, with a three-step reflection below the waterline.
constexpr std::array<ColumnBox, 14> kColumnBoxes{{
    {1, 3, 1, true},
    {2, 1, 2, true},
    {3, 5, 2, true},
    {4, 2, 3, true},
    {5, 7, 3, true},
    {6, 4, 4, true},
    {7, 9, 4, true},
    {8, 6, 5, true},
    {9, 11, 5, true},
    {10, 8, 6, true},
    {11, 12, 6, true},
    {10, 12, 1, false},
    {6, 9, 2, false},
    {2, 5, 3, false},
}};

struct ColumnColours {
  int above, below;
};

ColumnRows rowsAt(float horizon, float d) {
  ColumnRows rows;
  for (std::size_t b = 1; b < rows.above.size(); ++b) rows.above[b] = horizon - kBandHeights[b] * d;
  for (std::size_t b = 1; b < rows.below.size(); ++b) {
    rows.below[b] = kReflectionDepths[b] * d + horizon + 1;
  }
  return rows;
}

void setUpColumn(GameState& s, float x, float size) {
  s.explosionX = x;
  s.explosionHeight = gamePow(size, 1.6f) + 4;
  s.explosionStep = s.explosionHeight / 15 + 1;
  s.explosionWidth = s.explosionHeight / 44;
  for (int n = 1; n <= kExplosionEdgeCount; ++n) {
    const float edge = x + kEdgeOffsets[at(n)] * s.explosionWidth;
    s.explosionEdge[at(n)] = std::clamp(edge, 0.0f, kWindowRight);
  }
}

// Each box reaches from the band's new row to the row it was drawn to last.
void drawColumnStep(Game& game, float d, ColumnColours colours, ColumnRows& last) {
  game.platform.pause(kColumnStepPause);
  const GameState& s = game.state;
  const ColumnRows rows = rowsAt(s.horizonRow, d);
  for (const ColumnBox& box : kColumnBoxes) {
    const auto band = at(box.band);
    const float from = box.above ? rows.above[band] : rows.below[band];
    const float to = box.above ? last.above[band] : last.below[band];
    game.display.fillBox(pixelOf(s.explosionEdge[at(box.left)]), pixelOf(from),
                         pixelOf(s.explosionEdge[at(box.right)]), pixelOf(to),
                         box.above ? colours.above : colours.below);
  }
  last = rows;
}

int skyColour(const GameState& s) { return roundHalfAway(s.timeOfDay); }

void drawPieceLines(Game& game, int piece, int colour) {
  const GameState& s = game.state;
  const auto i = at(piece);
  const int horizon = pixelOf(s.horizonRow);
  const int topX = pixelOf(s.debrisTopX[i]), topY = pixelOf(s.debrisTopY[i]);
  game.display.drawLine(pixelOf(s.debrisLeftFootX[i]), horizon, topX, topY, colour);
  game.display.drawLine(pixelOf(s.debrisRightFootX[i]), horizon, topX, topY, colour);
}

// Six random numbers a piece, in this order: the top point, the two feet, the fragment.
void throwPiece(Game& game, int piece, float unit, float height) {
  GameState& s = game.state;
  const auto random = [&game] { return static_cast<float>(game.platform.random()); };
  const auto i = at(piece);
  const float x0 = s.explosionX;
  s.debrisTopX[i] = (8 * random() - 4) * unit + x0;
  s.debrisTopY[i] = s.horizonRow - random() * height;
  s.debrisLeftFootX[i] = x0 - random() * unit;
  s.debrisRightFootX[i] = random() * unit + x0;
  drawPieceLines(game, piece, kDebrisColour);
  s.fragmentX[i] = s.debrisTopX[i] + 20 * random() - 10;
  s.fragmentY[i] = s.debrisTopY[i] + 10 * random() - 8;
  game.display.setPixel(pixelOf(s.fragmentX[i]), pixelOf(s.fragmentY[i]), kDarkColour);
  const int belowWaterline = pixelOf(s.horizonRow + 2);
  game.display.drawLine(0, belowWaterline, static_cast<int>(kWindowRight), belowWaterline, kSeaColour);
}

// A fragment drifts away from the column as it falls and vanishes at the waterline.
void dropFragment(Game& game, int piece) {
  GameState& s = game.state;
  const auto i = at(piece);
  const int sky = skyColour(s);
  if (s.fragmentY[i] < s.horizonRow) {
    game.display.setPixel(pixelOf(s.fragmentX[i]), pixelOf(s.fragmentY[i]), sky);
  }
  s.fragmentY[i] += kFallRows;
  s.fragmentX[i] += s.fragmentX[i] < s.explosionX ? -kDriftColumns : kDriftColumns;
  if (s.fragmentY[i] < s.horizonRow) {
    game.display.setPixel(pixelOf(s.fragmentX[i]), pixelOf(s.fragmentY[i]), kDarkColour);
  }
}

int pieceCount(const GameState& s) { return roundHalfAway(s.debrisCount); }

}  // namespace

void explosionColumn(Game& game, float x, float size) {
  GameState& s = game.state;
  setUpColumn(s, x, size > 0 ? std::min(size, kLargestSize) : 0);
  ColumnRows last = rowsAt(s.horizonRow, 0);
  const ColumnColours rising{kSeaColour, kDarkColour};
  // The column grows and falls by a real step of at least 1, as the game counts it.
  // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
  for (float d = 0; d <= s.explosionHeight; d += s.explosionStep) drawColumnStep(game, d, rising, last);
  const ColumnColours falling{skyColour(s), kSeaColour};
  // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter)
  for (float d = s.explosionHeight; d >= 0; d -= s.explosionStep) drawColumnStep(game, d, falling, last);
}

// Two pieces for every unit of size and twenty more, at most sixty.
void throwDebris(Game& game, float size) {
  GameState& s = game.state;
  const float pieces = std::min(2 * size + 20, static_cast<float>(kMostDebris));
  s.debrisCount = pieces >= 1 ? static_cast<float>(intFloor(pieces)) : 0;
  const float unit = 8 * s.explosionWidth + 1;
  const float height = 17 * s.explosionStep;
  for (int piece = 1; piece <= pieceCount(s); ++piece) {
    throwPiece(game, piece, unit, height);
    game.platform.waitSeconds(kDebrisPieceSeconds);
  }
}

void settleDebris(Game& game) {
  const int pieces = pieceCount(game.state);
  for (int piece = pieces; piece >= 1; --piece) {
    drawPieceLines(game, piece, skyColour(game.state));
  }
  for (int step = 1; step <= kFallSteps; ++step) {
    for (int piece = pieces; piece >= 1; --piece) dropFragment(game, piece);
    game.platform.waitSeconds(kFallStepSeconds);
  }
}

}  // namespace subpatrol
