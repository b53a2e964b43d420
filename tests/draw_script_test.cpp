#include "platform/draw_script.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>

#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

class DrawScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_->setGraphicsMode();
    display_->setColours(8, 1);
  }
  std::set<std::pair<int, int>> lit(int colour = 3) const {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) {
        if (display_->readPixel(x, y) == colour) points.emplace(x, y);
      }
    }
    return points;
  }
  void at(int x, int y) const {
    EXPECT_EQ(display_->currentX(), x);
    EXPECT_EQ(display_->currentY(), y);
  }
  std::unique_ptr<Display> display_ = std::make_unique<Display>();
  Display& d = *display_;
};

TEST_F(DrawScriptTest, OctagonClosesAndReturnsToItsStart) {
  d.clearScreen();
  drawScript(d, "S4C3R5F4D5G4L5H4U5E4");
  at(160, 100);
  // Closed: every lit pixel has exactly two lit 8-neighbours.
  const auto points = lit();
  EXPECT_EQ(points.size(), 4u * 5 + 4u * 4);
  for (const auto& [x, y] : points) {
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && points.count({x + dx, y + dy});
    }
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
}

TEST_F(DrawScriptTest, PrefixesMoveWithoutDrawingOrReturnAfterDrawing) {
  d.moveTo(100, 100);
  drawScript(d, "S4BR4");
  at(104, 100);
  EXPECT_TRUE(lit().empty());
  drawScript(d, "NU6");
  at(104, 100);
  EXPECT_EQ(lit().size(), 7u);
  EXPECT_EQ(d.readPixel(104, 94), 3);
  drawScript(d, "R2");  // the prefixes were used up by their moves
  at(106, 100);
  EXPECT_EQ(d.readPixel(105, 100), 3);
}

TEST_F(DrawScriptTest, AngleTwoTurnsTheFigureAround) {
  d.moveTo(160, 100);
  drawScript(d, "S4A2C3");
  drawScript(d, "R35");
  at(125, 100);
  EXPECT_EQ(d.readPixel(125, 100), 3);
  EXPECT_EQ(d.readPixel(161, 100), 0);
}

TEST_F(DrawScriptTest, QuarterTurnsRotateCounterClockwise) {
  const struct { int angle, x, y; } cases[] = {{0, 110, 100}, {1, 100, 90}, {2, 90, 100}, {3, 100, 110}};
  for (const auto& c : cases) {
    d.moveTo(100, 100);
    drawScript(d, "S4A" + std::to_string(c.angle) + "R10");
    at(c.x, c.y);
  }
}

TEST_F(DrawScriptTest, CountsScaleAndTruncate) {
  const struct {
    const char* script;
    int x, y;
  } cases[] = {
      {"S4FG9R9D2L10G3H", 87, 114},  // the final H moves one step
      {"S8R3", 106, 100},            // scale 8: two pixels a step
      {"S1R3", 100, 100},            // 3 x 1 / 4 truncates to 0
      {"S3L3", 98, 100},             // -9 / 4 truncates toward zero to -2
      {"S4M+5,-7", 105, 93},         // a relative move is scaled too
      {"S8M+5,-7", 110, 86},
      {"S4M20,30", 20, 30},        // an absolute move is not
      {"s4 ; r5 ; d5", 105, 105},  // lower case, blanks and semicolons
      {"S4E2F2G2H2", 100, 100},
  };
  for (const auto& c : cases) {
    d.setScriptAngle(0);
    d.moveTo(100, 100);
    drawScript(d, c.script);
    EXPECT_EQ(d.currentX(), c.x) << c.script;
    EXPECT_EQ(d.currentY(), c.y) << c.script;
  }
}

TEST_F(DrawScriptTest, PenStatePersistsAcrossScriptsAndClears) {
  drawScript(d, "S8C1");
  d.clearScreen();
  drawScript(d, "R2");
  at(164, 100);
  EXPECT_EQ(d.readPixel(162, 100), 1);
  d.drawLine(0, 0, 0, 5, 2);  // another drawing operation sets the colour scripts draw in
  drawScript(d, "D1");
  EXPECT_EQ(d.readPixel(0, 6), 2);
}

TEST_F(DrawScriptTest, IllegalCommandsAndValues) {
  for (const char* script :
       {"X", "C4", "S0", "S256", "A4", "M10", "M10,", "M,5", "R123456", "C", "Q1", "=5"}) {
    EXPECT_THROW(drawScript(d, script), GameError) << script;
  }
  try {
    drawScript(d, "C9");
  } catch (const GameError& error) {
    EXPECT_STREQ(error.what(), "Illegal function call");
  }
}

TEST_F(DrawScriptTest, FarMovesAreClippedNotWrapped) {
  d.moveTo(100, 100);
  drawScript(d, "S255R99999R99999R99999L99999");
  EXPECT_EQ(d.readPixel(319, 100), 3);
  EXPECT_LE(d.currentX(), 32767);
}

// A pen put far off the raster (the viewer's --start takes any int) moves from there
// without overflowing and stops at the pen's limit.
TEST_F(DrawScriptTest, PenFarOffTheRasterMovesWithoutOverflow) {
  const struct {
    int startX, startY;
    const char* script;
    int x, y;
  } cases[] = {
      {0, INT_MIN, "U5", 0, -32767},
      {0, INT_MIN, "BM+0,-5", 0, -32767},
      {INT_MAX, 0, "S255R99999", 32767, 0},
      {INT_MIN, INT_MAX, "S4A2E7", -32767, 32767},
  };
  for (const auto& c : cases) {
    d.setScriptAngle(0);
    d.moveTo(c.startX, c.startY);
    drawScript(d, c.script);
    EXPECT_EQ(d.currentX(), c.x) << c.script;
    EXPECT_EQ(d.currentY(), c.y) << c.script;
  }
}

}  // namespace
}  // namespace subpatrol
