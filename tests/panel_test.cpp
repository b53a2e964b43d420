#include "control_room/panel.h"

#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "control_room/dials.h"
#include "control_room/panel_layout.h"
#include "control_room/sprite_capture.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::TestPlatform;

// A game whose sprites are captured on a cleared control-room screen and whose state holds
// the values a new game starts the control room with.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    Display& d = game.display;
    d.setGraphicsMode();
    d.setColours(8, 1);
    captureSprites(d, game.sprites);
    GameState& s = game.state;
    s.soundOn = 1;
    s.propulsion = 2;
    s.fuel = 36040;
    s.battery = 1000;
    s.heading = 1.507f;
    s.periscopeRaised = -1;
    s.oxygen = 1426;
    s.torpedoesLeft = 24;
    s.scopeSide = 1;
    s.timeOfDay = 1;
    s.horizonRow = 79;
  }

  // True when the screen at (x, y) holds the sprite, each pixel passed through `shown`.
  template <typename Shown>
  bool showsSprite(int x, int y, const Sprite& sprite, Shown shown) const {
    for (int sy = 0; sy < sprite.height; ++sy) {
      for (int sx = 0; sx < sprite.width; ++sx) {
        if (game.display.readPixel(x + sx, y + sy) != shown(sprite.at(sx, sy))) return false;
      }
    }
    return true;
  }
  bool showsSprite(int x, int y, const Sprite& sprite) const {
    return showsSprite(x, y, sprite, [](int c) { return c; });
  }

  std::unique_ptr<TestPlatform> test = std::make_unique<TestPlatform>();
  Game game{test->platform, 6.0};
};

// The digit sprites as rows of "#" (colour 1) and "." (colour 0), top row first.
const std::array<std::array<const char*, 5>, 10> kDigitRows{{
    {".##..", "#..#.", "#..#.", "#..#.", ".##.."},
    {".#..", "##..", ".#..", ".#..", "###."},
    {".##.", "#..#", "..#.", ".#..", "####"},
    {"..##.", ".#..#", "...#.", ".#..#", "..##."},
    {"...#.", "..##.", ".#.#.", ".####", "...#."},
    {".####", ".#...", "..##.", "....#", ".###."},
    {"...#.", "..#..", ".#.#.", ".#..#", "..##."},
    {".####", "....#", "...#.", "..#..", "..#.."},
    {"..##.", ".#..#", "..##.", ".#..#", "..##."},
    {"..##.", ".#..#", "..#.#", "...#.", "..#.."},
}};

// One row of a sprite in the table's notation; colours other than 0 and 1 show as "?".
std::string rowOf(const Sprite& sprite, int y) {
  std::string row;
  for (int x = 0; x < sprite.width; ++x) row += ".#??"[sprite.at(x, y)];
  return row;
}

TEST_F(PanelTest, DigitScriptDrawsTheTenLabelDigits) {
  for (std::size_t d = 0; d < kDigitRows.size(); ++d) {
    const Sprite& digit = game.sprites.digitSprite[d];
    ASSERT_EQ(digit.height, 5) << d;
    for (std::size_t y = 0; y < 5; ++y) {
      EXPECT_EQ(rowOf(digit, static_cast<int>(y)), kDigitRows[d][y]) << "digit " << d;
    }
  }
}

TEST_F(PanelTest, SpritesHaveTheirCaptureSizesAndTheScreenIsLeftCleared) {
  const SpriteSet& s = game.sprites;
  const struct {
    const char* name;
    const Sprite& sprite;
    int width, height;
  } cases[] = {
      {"oxygenMarker", s.oxygenMarker, 7, 10},
      {"arrowUp", s.arrowUp, 8, 8},
      {"arrowRight", s.arrowRight, 8, 9},
      {"arrowDown", s.arrowDown, 7, 8},
      {"arrowLeft", s.arrowLeft, 8, 8},
      {"lampOn", s.lampOn, 13, 13},
      {"lampOff", s.lampOff, 13, 13},
      {"tubeMark", s.tubeMark, 7, 7},
      {"labelDiesel", s.labelDiesel, 49, 9},
      {"labelOff", s.labelOff, 49, 9},
      {"labelElec", s.labelElec, 49, 9},
      {"reticleHorizontal", s.reticleHorizontal, 91, 5},
      {"reticleVertical", s.reticleVertical, 5, 58},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.sprite.width, c.width) << c.name;
    EXPECT_EQ(c.sprite.height, c.height) << c.name;
  }
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) ASSERT_EQ(game.display.readPixel(x, y), 0);
  }
}

// The marker's blank first and last rows erase its trail as it moves by one row.
TEST_F(PanelTest, GlyphSpritesKeepTheBlankBorderAroundTheCell) {
  const Sprite& marker = game.sprites.oxygenMarker;
  EXPECT_EQ(rowOf(marker, 0), ".......");
  EXPECT_EQ(rowOf(marker, 9), ".......");
  EXPECT_NE(rowOf(marker, 4), ".......");
  EXPECT_EQ(game.sprites.lampOn.at(6, 6), 2);                              // lit core
  EXPECT_EQ(game.sprites.lampOff.at(6, 6), 0);                             // dark core
  EXPECT_EQ(game.sprites.lampOn.at(0, 6), game.sprites.lampOff.at(0, 6));  // same rim
}

TEST(DialGeometry, NeedleTipsPointWhereTheScalesPutTheirValues) {
  const struct {
    const char* name;
    Point tip;
    float x, y;
  } cases[] = {
      {"depth 0 up", depthNeedleTip(0), 36, 113},
      {"depth 100 right", depthNeedleTip(100), 62, 135},
      {"depth 200 down", depthNeedleTip(200), 36, 157},
      {"speed 0 up", speedNeedleTip(0), 103, 113},
      {"speed 5 about right", speedNeedleTip(5), 129, 134.5f},
      {"heading east right", headingNeedleTip(0), 196, 135},
      {"heading north up", headingNeedleTip(1.5708f), 170, 113},
      {"heading west left", headingNeedleTip(3.1416f), 144, 135},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.tip.x, c.x, 0.5f) << c.name;
    EXPECT_NEAR(c.tip.y, c.y, 0.5f) << c.name;
  }
}

TEST_F(PanelTest, PanelStoresTheNeedleTipsAndAsksForAWindowRedraw) {
  game.state.speed = 3;
  game.state.depth = 40;
  game.state.lastViewSignature = 7;
  drawPanel(game);
  const GameState& s = game.state;
  EXPECT_EQ(s.speedNeedleX, speedNeedleTip(3).x);
  EXPECT_EQ(s.speedNeedleY, speedNeedleTip(3).y);
  EXPECT_EQ(s.depthNeedleX, depthNeedleTip(40).x);
  EXPECT_EQ(s.depthNeedleY, depthNeedleTip(40).y);
  EXPECT_EQ(s.headingNeedleX, headingNeedleTip(1.507f).x);
  EXPECT_EQ(s.headingNeedleY, headingNeedleTip(1.507f).y);
  EXPECT_EQ(s.lastViewSignature, 107);
}

TEST_F(PanelTest, TubesShowTheLastTorpedoesInTheHighestTubes) {
  const struct {
    float torpedoesLeft;
    int runningTube;  // 0: none running
    std::array<bool, 4> loaded;
  } cases[] = {
      {24, 0, {true, true, true, true}},  {3, 0, {false, true, true, true}},
      {2, 0, {false, false, true, true}}, {0, 0, {false, false, false, false}},
      {24, 2, {true, false, true, true}},
  };
  for (const auto& c : cases) {
    game.display.clearScreen();
    game.state.torpedoesLeft = c.torpedoesLeft;
    game.state.torpedoSpeed = {};
    if (c.runningTube) game.state.torpedoSpeed[static_cast<std::size_t>(c.runningTube)] = 17;
    drawPanel(game);
    for (int tube = 1; tube <= 4; ++tube) {
      // The mark's top-left pixel lies clear of the tube number.
      const int shown = game.display.readPixel(tubeMarkX(tube), kTubeMarkY);
      EXPECT_EQ(shown, c.loaded[static_cast<std::size_t>(tube - 1)] ? 2 : 0)
          << c.torpedoesLeft << " left, tube " << tube;
    }
  }
}

// Diesel is shown as captured; electric and stopped are shown inverted, dark on light.
TEST_F(PanelTest, PowerLabelFollowsThePropulsion) {
  const SpriteSet& s = game.sprites;
  const struct {
    float propulsion;
    const Sprite& label;
    bool inverted;
  } cases[] = {{2, s.labelDiesel, false}, {1, s.labelElec, true}, {0, s.labelOff, true}};
  for (const auto& c : cases) {
    game.display.clearScreen();
    game.state.propulsion = c.propulsion;
    drawPanel(game);
    const auto shown = [&](int colour) { return c.inverted ? colour ^ 3 : colour; };
    EXPECT_TRUE(showsSprite(kPowerLabel.x, kPowerLabel.y, c.label, shown)) << c.propulsion;
  }
  // "  OFF ": a light block with dark letters.
  EXPECT_EQ(game.display.readPixel(kPowerLabel.x, kPowerLabel.y), 3);
  bool darkLetter = false;
  for (int x = kPowerLabel.x; x < kPowerLabel.x + 49; ++x) {
    darkLetter |= game.display.readPixel(x, kPowerLabel.y + 4) == 0;
  }
  EXPECT_TRUE(darkLetter);
}

TEST_F(PanelTest, FullOxygenPutsTheMarkerLevelWithTheScaleTop) {
  EXPECT_EQ(oxygenMarkerRow(1426), 113);
  EXPECT_EQ(oxygenMarkerRow(110), 169);
  // Any oxygen at all leaves the row a number: far off the panel, never an overflow.
  EXPECT_LT(oxygenMarkerRow(std::numeric_limits<float>::infinity()), -1000);
  EXPECT_GT(oxygenMarkerRow(-std::numeric_limits<float>::infinity()), 1000);
  drawPanel(game);
  EXPECT_TRUE(showsSprite(kOxygenMarkerX, 113, game.sprites.oxygenMarker));
  EXPECT_TRUE(showsSprite(313, 113, game.sprites.digitSprite[1]));
}

TEST_F(PanelTest, RaisedPeriscopeShowsTheSkyAboveWaterAtShallowDepth) {
  const struct {
    float periscopeRaised;
    float horizonRow;
    int topColour;
  } cases[] = {{-1, -1, 2}, {1, 79, 1}};
  for (const auto& c : cases) {
    game.display.clearScreen();
    game.state.depth = 30;
    game.state.periscopeRaised = c.periscopeRaised;
    drawPanel(game);
    EXPECT_EQ(game.state.horizonRow, c.horizonRow) << c.periscopeRaised;
    EXPECT_EQ(game.display.readPixel(160, 0), c.topColour) << c.periscopeRaised;
    EXPECT_EQ(game.display.readPixel(160, 79), c.topColour) << c.periscopeRaised;
    EXPECT_EQ(game.display.readPixel(160, 80), 2) << c.periscopeRaised;
  }
}

// Fields that a bad `set` made NaN, infinite or huge are drawn without undefined behaviour
// (the sanitizer build checks the conversions): a scope bearing below 1 or NaN shows the
// arrow ahead, and a surface far above the boat leaves the window under water.
TEST_F(PanelTest, NumbersBeyondAnyRangeDrawWithoutFault) {
  const struct {
    float value;
    bool arrowAhead;
    bool windowUnderWater;  // as a depth
  } cases[] = {
      {NAN, true, true},       {-INFINITY, true, false}, {-1e30f, true, false},
      {INFINITY, false, true}, {1e30f, false, true},
  };
  for (const auto& c : cases) {
    GameState& s = game.state;
    s.scopeBearing = s.fuel = s.speed = s.heading = c.value;
    s.depth = 0;
    game.display.clearScreen();
    drawPanel(game);
    const PixelPos arrow = kScopeArrowAheadAstern;
    EXPECT_EQ(showsSprite(arrow.x, arrow.y, game.sprites.arrowUp), c.arrowAhead) << c.value;

    s.depth = c.value;
    game.display.clearScreen();
    drawPanel(game);
    EXPECT_EQ(game.display.readPixel(10, 2) == 2, c.windowUnderWater) << c.value;  // 2: the sea
  }
}

TEST_F(PanelTest, ControlRoomAtTheStartOfAGame) {
  game.display.clearScreen();
  drawPanel(game);
  EXPECT_EQ(testing::compareWithGolden(game.display, "control_room_panel"), "");
}

}  // namespace
}  // namespace subpatrol
