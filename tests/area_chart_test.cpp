// The area chart of the square the boat is in, over the shipped map, with the world running
// behind it. A run that should keep its picture ends with the key "Q", which draws the
// chart afresh through the top-level loop without clearing the screen first.
#include "stations/area_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mission/map_squares.h"
#include "mission/mission_files.h"
#include "platform/game_error.h"
#include "platform/rounding.h"
#include "state/screens.h"
#include "station_run.h"

namespace subpatrol {
namespace {

constexpr int kSea = 0, kLand = 1, kShoal = 2, kFrame = 3, kTrack = 1, kShip = 2;
// Square 5's island lies at (22923, 2280): its centre pixel is (186, 108).
constexpr float kSquare5X = 21500, kSquare5Y = 1000;
constexpr int kSquare5CentreX = 186, kSquare5CentreY = 108;
// Square 8 has no landmark.
constexpr float kOpenSeaX = 12000, kOpenSeaY = 7000;

using testing::keysOf;
using testing::withDeadline;

class AreaRun : public testing::StationRun {
 public:
  explicit AreaRun(std::vector<ScriptCommand> script, float x = kSquare5X, float y = kSquare5Y)
      : StationRun(withDeadline(std::move(script))) {
    GameState& s = state();
    DataFiles files(SUBPATROL_SHIPPED_DATA);
    loadMap(files, s);
    for (std::size_t i = 0; i < kLandOutlines.size(); ++i) s.landOutlines[i] = kLandOutlines[i];
    for (int e = 2; e <= kEntityCount; ++e) place(e, 0, -2000);  // parked as if sunk
    moveBoat(x, y);
  }
  // Keys typed before the chart opens.
  explicit AreaRun(const std::string& keys = "Q", float x = kSquare5X, float y = kSquare5Y)
      : AreaRun({KeysCommand{keysOf(keys)}}, x, y) {}

  // As the world step leaves it: the square entered and the offsets within it.
  void moveBoat(float x, float y) {
    GameState& s = state();
    s.subX = x, s.subY = y;
    s.squareOffsetX = std::fmod(x, 5000.0f), s.squareOffsetY = std::fmod(y, 5000.0f);
    enterMapSquare(s);
  }

  std::optional<Screen> show() { return run(areaChart); }

  int pixelOf(float x, float y) const {
    const AreaPixel at = areaChartPosition(x, y);
    return pixel(at.x, at.y);
  }
  int count(int colour) const {
    int n = 0;
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) n += pixel(x, y) == colour;
    }
    return n;
  }
};

struct PointCase {
  float x, y;
  int square;
  AreaPixel at;
};

// Squares are numbered from the south-west; each fills the chart, north up.
TEST(AreaChartPosition, SquaresAndPixelsOfTheSeasCorners) {
  const PointCase cases[] = {
      {0, 0, 1, {0, 199}},          {24999, 0, 5, {319, 199}},  {0, 19999, 16, {0, 0}},
      {24999, 19999, 20, {319, 0}}, {6000, 6000, 7, {64, 159}},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(squareOf(c.x, c.y), c.square) << c.x << "," << c.y;
    EXPECT_EQ(areaChartPosition(c.x, c.y), c.at) << c.x << "," << c.y;
  }
  EXPECT_LE(squareOf(0, -2000), 0);  // where sunk vessels are parked: no square
}

// The coast is filled with land and ringed by the shoal's dots.
TEST(AreaChart, LandmarkIsFilledAndRingedByItsShoal) {
  AreaRun chart;
  ASSERT_EQ(chart.show(), Screen::AreaChart);
  EXPECT_EQ(chart.pixel(kSquare5CentreX, kSquare5CentreY), kLand);
  // The fortieth dot lies due east of the centre, 1198 x 0.064 pixels out.
  EXPECT_EQ(chart.pixel(263, kSquare5CentreY), kShoal);
  EXPECT_GT(chart.count(kLand), 2000);
  EXPECT_GE(chart.count(kShoal), 38);
}

// Square 5 has a small mark below and right of its landmark; the same landmark in another
// square has not.
TEST(AreaChart, OnlySquareFiveHasTheExtraMark) {
  for (const float square : {5.0f, 4.0f}) {
    AreaRun chart;
    chart.state().currentSquare = square;
    ASSERT_TRUE(drawAreaChart(chart.game()));
    EXPECT_EQ(chart.pixel(kSquare5CentreX + 5, kSquare5CentreY + 10), square == 5 ? kFrame : kLand) << square;
  }
}

// Without a landmark only the frame and the tick marks are drawn.
TEST(AreaChart, OpenSeaShowsOnlyFrameAndTicks) {
  AreaRun chart("Q", kOpenSeaX, kOpenSeaY);
  EXPECT_FALSE(drawAreaChart(chart.game()));
  const int frame = 2 * 320 + 2 * 198;
  const int ticks = 16 * 5;  // each 6 pixels long, one of them on the frame
  EXPECT_EQ(chart.count(kFrame), frame + ticks);
  EXPECT_EQ(chart.count(kSea), 320 * 200 - frame - ticks);
}

struct LandmarkCase {
  float outline, scale;
  const char* message;
};

// A damaged map stops the game with the message its coast drawing gives.
TEST(AreaChart, DamagedCoastDataStopsWithTheGamesMessage) {
  const LandmarkCase cases[] = {
      {4, 15, "Subscript out of range"}, {-1, 15, "Subscript out of range"}, {1, 0, kIllegalFunctionCall},
      {1, 256, kIllegalFunctionCall},    {1, NAN, kIllegalFunctionCall},
  };
  for (const LandmarkCase& c : cases) {
    AreaRun chart;
    chart.state().landmarkOutline = c.outline;
    chart.state().landmarkScale = c.scale;
    try {
      drawAreaChart(chart.game());
      ADD_FAILURE() << c.outline << " " << c.scale << " was drawn";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.outline << " " << c.scale;
    }
  }
}

struct VesselCase {
  const char* what;
  float difficulty;
  float x, y;  // of ship 4
  int colour;
};

// Vessels in the square are plotted up to difficulty 5: the tender in land colour, ships
// in the shoal's; none from another square or parked south of the sea.
TEST(AreaChart, VesselsInTheSquareAreShownUpToDifficultyFive) {
  const VesselCase cases[] = {
      {"difficulty 5", 5, 22000, 4000, kShip},
      {"difficulty 5.5", 5.5f, 22000, 4000, kSea},
      {"in the square to the west", 0, 17000, 4000, kSea},
      {"parked as sunk", 0, 22000, -2000, kSea},
  };
  for (const VesselCase& c : cases) {
    AreaRun chart;
    chart.state().difficulty = c.difficulty;
    chart.place(2, 24000, 600);
    chart.place(4, c.x, c.y);
    ASSERT_EQ(chart.show(), Screen::AreaChart);
    EXPECT_EQ(chart.pixelOf(22000, 4000), c.colour) << c.what;
    EXPECT_EQ(chart.pixelOf(24000, 600), c.difficulty <= 5 ? kTrack : kSea) << c.what;
  }
}

// Crossing into square 8: the chart of the new square is drawn and the track starts again.
TEST(AreaChart, NewSquareIsDrawnAfreshWhenTheBoatCrossesIntoIt) {
  AreaRun chart({PassesCommand{8}, KeysCommand{keysOf("Q")}}, 9975, kOpenSeaY);
  GameState& s = chart.state();
  s.heading = 0;
  s.speed = s.orderedSpeed = 10;
  ASSERT_EQ(chart.show(), Screen::AreaChart);
  EXPECT_EQ(s.currentSquare, 8);
  const int row = 199 - roundHalfAway(2000 * 0.0398);
  EXPECT_EQ(chart.pixel(318, row), kSea);  // the old square's track is gone
  EXPECT_EQ(chart.pixel(1, row), kTrack);
  EXPECT_EQ(chart.pixel(2, row), kTrack);
}

struct KeyCase {
  const char* key;
  Screen next;
};

// A command key leaves for its screen; any other key (lower case too) for the control room.
TEST(AreaChart, KeysLeaveForTheirScreens) {
  const KeyCase cases[] = {
      {"x", Screen::ControlRoom},  {"q", Screen::ControlRoom}, {"Q", Screen::AreaChart},
      {"C", Screen::OceanChart},   {"L", Screen::CaptainsLog}, {"R", Screen::DamageReport},
      {"\t", Screen::GameControl},
  };
  for (const KeyCase& c : cases) {
    AreaRun chart(c.key);
    EXPECT_EQ(chart.show(), c.next) << c.key;
  }
}

// Back in the control room the screen is cleared and the three keys are on again.
TEST(AreaChart, FiveStopsTurningAndAnyOtherKeyReturnsToTheControlRoom) {
  AreaRun chart("5x");
  chart.state().rudder = -0.005f;
  chart.state().diveRate = -1;
  ASSERT_EQ(chart.show(), Screen::ControlRoom);
  EXPECT_EQ(chart.game().worldSteps, 2);  // "5" kept the chart up for a second pass
  EXPECT_EQ(chart.state().rudder, 0);
  EXPECT_EQ(chart.state().diveRate, 0);
  EXPECT_EQ(chart.state().awayFromControlRoom, 0);
  EXPECT_EQ(chart.count(kSea), 320 * 200);
  for (const int n : {2, 4, 8}) EXPECT_TRUE(chart.keyboard().enabled(n)) << n;
}

// A chart without a landmark reads the keyboard before its first world step.
TEST(AreaChart, OpenSeaChartStartsAtTheKeyPoll) {
  AreaRun open("", kOpenSeaX, kOpenSeaY);
  open.typeAhead("x");
  ASSERT_EQ(open.show(), Screen::ControlRoom);
  EXPECT_EQ(open.game().worldSteps, 0);
  AreaRun island("");
  island.typeAhead("x");
  ASSERT_EQ(island.show(), Screen::ControlRoom);
  EXPECT_EQ(island.game().worldSteps, 1);
}

// F2, F4 and F8 are off while the chart shows: F2 reaches it as a plain key and leads back
// to the control room with the periscope down. The speed keys and F6 still act.
TEST(AreaChart, PeriscopeAndFiringKeysAreOff) {
  AreaRun chart({KeysCommand{{KeyPress{0, scan::kF1 + 2}}}, PassesCommand{1},
                 KeysCommand{{KeyPress{0, scan::kF1 + 1}}}});
  ASSERT_EQ(chart.show(), Screen::ControlRoom);
  EXPECT_EQ(chart.state().orderedSpeed, 16);  // F3 on diesel
  EXPECT_EQ(chart.state().periscopeRaised, -1);

  AreaRun probe;
  ASSERT_EQ(probe.show(), Screen::AreaChart);
  EXPECT_EQ(probe.state().awayFromControlRoom, 1);
  for (int n = 1; n <= kKeyEventCount; ++n) {
    EXPECT_EQ(probe.keyboard().enabled(n), n != 2 && n != 4 && n != 8) << n;
  }
  AreaRun radar({KeysCommand{{KeyPress{0, scan::kF1 + 5}}}});
  EXPECT_EQ(radar.show(), Screen::Radar);
}

// A boat turning through square 5 past its island, and through the open sea of square 8,
// with the tender and ships about.
TEST(AreaChart, GoldenOfSquareFiveAndOfOpenSea) {
  struct Golden {
    const char* name;
    float x, y;
  };
  for (const Golden& g :
       {Golden{"area_chart_square5", 20600, 3400}, Golden{"area_chart_open_sea", 11000, 8800}}) {
    AreaRun chart({PassesCommand{150}, KeysCommand{keysOf("Q")}}, g.x, g.y);
    GameState& s = chart.state();
    s.heading = 5.0f, s.rudder = 0.002f;
    s.speed = s.orderedSpeed = 12;
    const float baseX = std::floor(g.x / 5000) * 5000, baseY = std::floor(g.y / 5000) * 5000;
    chart.place(2, baseX + 4200, baseY + 4300);
    chart.place(3, baseX + 900, baseY + 800);
    chart.place(6, baseX + 1200, baseY + 600);
    chart.place(7, baseX + 7000, baseY + 1000);  // next square east: not shown
    ASSERT_EQ(chart.show(), Screen::AreaChart) << g.name;
    EXPECT_EQ(testing::compareWithGolden(chart.game().display, g.name), "");
  }
}

// Q opens the chart with the world running behind it; another key returns to the control
// room.
TEST(AreaChartProgram, ChartRunsTheWorldUntilAKeyReturns) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << R"(key Space
key Space
passes 2
set heading 1.5708
set speed 10
set orderedSpeed 10
state before.json
key Q
passes 12
state chart.json
key x
passes 2
state back.json
key Esc
)";
  const auto run =
      testing::runSubpatrol(directory.path(), "--headless --data data --clock 12:00:07 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string before = testing::fileText(directory.path() / "before.json");
  const std::string chart = testing::fileText(directory.path() / "chart.json");
  const std::string back = testing::fileText(directory.path() / "back.json");
  EXPECT_EQ(testing::stateNumber(chart, "awayFromControlRoom"), 1);
  EXPECT_NEAR(testing::stateNumber(chart, "subY") - testing::stateNumber(before, "subY"), 120, 10)
      << "12 steps at speed 10";
  EXPECT_EQ(testing::stateNumber(back, "awayFromControlRoom"), 0);
}

}  // namespace
}  // namespace subpatrol
