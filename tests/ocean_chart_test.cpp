// The ocean chart over a boat at rest at (7500, 7500), the world running behind it. A run
// that should keep its picture ends with the key "C", which draws the chart afresh through
// the top-level loop without clearing the screen first.
#include "stations/ocean_chart.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"
#include "platform/rounding.h"
#include "state/screens.h"
#include "station_run.h"

namespace subpatrol {
namespace {

constexpr int kSea = 1, kLand = 0, kTrack = 0, kShip = 2;
const ChartPixel kBoatAtRest{94, 124};  // (7500, 7500)
using testing::keysOf;
using testing::withDeadline;

class ChartRun : public testing::StationRun {
 public:
  // The script's keys, then the deadline.
  explicit ChartRun(std::vector<ScriptCommand> script) : StationRun(withDeadline(std::move(script))) {
    for (int e = 2; e <= kEntityCount; ++e) place(e, 0, -2000);  // parked as if sunk
  }
  // Keys typed before the chart opens.
  explicit ChartRun(const std::string& keys = "C") : ChartRun({KeysCommand{keysOf(keys)}}) {}

  std::optional<Screen> show() { return run(oceanChart); }

  using StationRun::pixel;
  int pixel(ChartPixel at) const { return pixel(at.x, at.y); }
  int pixelOf(float x, float y) const { return pixel(oceanChartPosition(x, y)); }
};

struct PositionCase {
  float x, y;
  ChartPixel at;
};

// North is up; the sea of 25000 x 20000 spans columns 0-313 and rows 3-196.
TEST(OceanChartPosition, NorthIsUpAndTheSeaFillsTheChart) {
  const PositionCase cases[] = {
      {5000, 5000, {63, 148}},  // 62.6 and 147.7
      {0, 0, {0, 196}},
      {25000, 20000, {313, 3}},
      {7500, 7500, kBoatAtRest},
  };
  for (const PositionCase& c : cases) {
    EXPECT_EQ(oceanChartPosition(c.x, c.y), c.at) << c.x << "," << c.y;
  }
}

// Typed coordinates can be any number; they stay off the chart instead of wrapping onto it.
TEST(OceanChartPosition, PointsFarOffTheSeaStayOffTheChart) {
  const float far[] = {1e9f, -1e9f, FLT_MAX, -FLT_MAX};
  for (const float x : far) {
    for (const float y : far) {
      const ChartPixel at = oceanChartPosition(x, y);
      EXPECT_FALSE(Display::inRaster(at.x, at.y)) << x << "," << y;
    }
  }
}

TEST(OceanChart, IslandsAreFilledWithLand) {
  ChartRun chart;
  ASSERT_EQ(chart.show(), Screen::OceanChart);
  for (const ChartIsland& island : kChartIslands) {
    const int radiusAcross =
        island.aspect <= 1 ? island.radius : roundHalfAway(island.radius / island.aspect);
    EXPECT_EQ(chart.pixel({island.x, island.y}), kLand) << island.x << "," << island.y;
    EXPECT_EQ(chart.pixel({island.x + radiusAcross + 2, island.y}), kSea) << island.x;
  }
}

struct DifficultyCase {
  float difficulty;
  bool shown;
};

// The tender and the ships are plotted at difficulty 2 or lower; never the landmark.
TEST(OceanChart, VesselsAreShownOnlyAtLowDifficulty) {
  const DifficultyCase cases[] = {{0, true}, {2, true}, {2.5f, false}, {3, false}};
  for (const DifficultyCase& c : cases) {
    ChartRun chart;
    chart.state().difficulty = c.difficulty;
    chart.place(1, 20000, 6000);
    chart.place(2, 15000, 15000);
    chart.place(5, 20000, 15000);
    chart.place(8, 22000, 12000);
    ASSERT_EQ(chart.show(), Screen::OceanChart);
    EXPECT_EQ(chart.pixelOf(15000, 15000), c.shown ? 0 : kSea) << c.difficulty;
    EXPECT_EQ(chart.pixelOf(20000, 15000), c.shown ? kShip : kSea) << c.difficulty;
    EXPECT_EQ(chart.pixelOf(22000, 12000), c.shown ? kShip : kSea) << c.difficulty;
    EXPECT_EQ(chart.pixelOf(20000, 6000), kSea) << c.difficulty;
  }
}

// Forty steps east at speed 20 move the boat 800 units: a track of ten pixels.
TEST(OceanChart, TrackGrowsAsTheWorldRuns) {
  ChartRun chart({PassesCommand{40}, KeysCommand{keysOf("C")}});
  chart.state().heading = 0;
  chart.state().speed = chart.state().orderedSpeed = 20;
  ASSERT_EQ(chart.show(), Screen::OceanChart);
  EXPECT_NEAR(chart.state().subX, 8320, 20);
  for (int x = kBoatAtRest.x; x <= kBoatAtRest.x + 10; ++x) {
    EXPECT_EQ(chart.pixel({x, kBoatAtRest.y}), kTrack) << x;
  }
  EXPECT_EQ(chart.pixel({kBoatAtRest.x + 12, kBoatAtRest.y}), kSea);
}

struct KeyCase {
  const char* key;
  Screen next;
};

// A command key leaves for its screen; any other key (lower case too) for the control room.
TEST(OceanChart, KeysLeaveForTheirScreens) {
  const KeyCase cases[] = {
      {"x", Screen::ControlRoom},  {"c", Screen::ControlRoom}, {"C", Screen::OceanChart},
      {"Q", Screen::AreaChart},    {"L", Screen::CaptainsLog}, {"R", Screen::DamageReport},
      {"\t", Screen::GameControl},
  };
  for (const KeyCase& c : cases) {
    ChartRun chart(c.key);
    EXPECT_EQ(chart.show(), c.next) << c.key;
    EXPECT_EQ(chart.state().lastKey, c.key);
  }
}

// Back in the control room the screen is cleared and the three keys are on again.
TEST(OceanChart, FiveStopsTurningAndAnyOtherKeyReturnsToTheControlRoom) {
  ChartRun chart("5x");
  chart.state().rudder = 0.005f;
  chart.state().diveRate = 1;
  ASSERT_EQ(chart.show(), Screen::ControlRoom);
  EXPECT_EQ(chart.game().worldSteps, 2);  // "5" kept the chart up for a second pass
  EXPECT_EQ(chart.state().rudder, 0);
  EXPECT_EQ(chart.state().diveRate, 0);
  EXPECT_EQ(chart.state().awayFromControlRoom, 0);
  EXPECT_EQ(chart.pixel({0, 0}), 0);
  for (const int n : {2, 4, 8}) EXPECT_TRUE(chart.keyboard().enabled(n)) << n;
}

// F2, F4 and F8 are off while the chart shows: F2 reaches it as a plain key and leads back
// to the control room with the periscope down. The speed keys and F6 still act.
TEST(OceanChart, PeriscopeAndFiringKeysAreOff) {
  ChartRun chart({KeysCommand{{KeyPress{0, scan::kF1 + 2}}}, PassesCommand{1},
                  KeysCommand{{KeyPress{0, scan::kF1 + 1}}}});
  ASSERT_EQ(chart.show(), Screen::ControlRoom);
  EXPECT_EQ(chart.state().orderedSpeed, 16);  // F3 on diesel
  EXPECT_EQ(chart.state().periscopeRaised, -1);

  ChartRun probe({KeysCommand{{KeyPress{'C', 0}}}});
  ASSERT_EQ(probe.show(), Screen::OceanChart);
  EXPECT_EQ(probe.state().awayFromControlRoom, 1);
  for (int n = 1; n <= kKeyEventCount; ++n) {
    EXPECT_EQ(probe.keyboard().enabled(n), n != 2 && n != 4 && n != 8) << n;
  }
  ChartRun radar({KeysCommand{{KeyPress{0, scan::kF1 + 5}}}});
  EXPECT_EQ(radar.show(), Screen::Radar);
}

struct EntryCase {
  const char* what;
  float alertTimer;
  const char* accessCode;
  const char* typed;  // after "Z"; the run then ends with "C"
  bool moved;
};

// "Z" asks for the code unless the ships are alerted; the right code (as set, upper case
// only) moves the boat to the typed point and starts the track there.
TEST(OceanChart, HiddenEntryMovesTheBoatOnlyWithTheCode) {
  const EntryCase cases[] = {
      {"right code", 0, "KRIM", "KRIM\r12000,3000\r", true},
      {"wrong code", 0, "KRIM", "KRIMX\r", false},
      {"lower case", 0, "KRIM", "krim\r", false},
      {"empty", 0, "KRIM", "\r", false},
      {"the code set", 0, "SEAWOLF", "SEAWOLF\r12000,3000\r", true},
      {"not the game's own when another is set", 0, "SEAWOLF", "KRIM\r", false},
      {"ships alerted: no question", 40, "KRIM", "", false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChartRun chart(std::string("Z") + c.typed + "C");
    chart.game().accessCode = c.accessCode;
    chart.state().alertTimer = c.alertTimer;
    ASSERT_EQ(chart.show(), Screen::OceanChart);
    EXPECT_EQ(chart.row(1), "");  // the chart was drawn afresh
    EXPECT_EQ(chart.state().subX, c.moved ? 12000 : 7500);
    EXPECT_EQ(chart.state().subY, c.moved ? 3000 : 7500);
    EXPECT_EQ(chart.pixelOf(12000, 3000), c.moved ? kTrack : kSea);
    EXPECT_EQ(chart.pixel(kBoatAtRest), c.moved ? kSea : kTrack);
    if (c.moved) {
      EXPECT_EQ(chart.state().currentSquare, 3);
    }
  }
}

// The code shows as stars while it is typed.
TEST(OceanChart, TheCodeIsMaskedAsItIsTyped) {
  ChartRun chart("ZKRI");
  EXPECT_EQ(chart.show(), std::nullopt);  // still waiting for the rest of it
  EXPECT_EQ(chart.row(1), "PASSWORD?***");
  EXPECT_EQ(chart.row(2), "");
}

// Numbers out of the sea are taken as typed; the next step holds the boat to the sea.
TEST(OceanChart, CoordinatesOffTheSeaAreHeldToItByTheWorld) {
  ChartRun chart("ZKRIM\r-500,1e39\rC");
  ASSERT_EQ(chart.show(), Screen::OceanChart);
  EXPECT_EQ(chart.state().subX, 1);
  EXPECT_EQ(chart.state().subY, 19999);
  EXPECT_EQ(chart.state().currentSquare, 16);
}

TEST(OceanChart, GoldenWithTrackAndShips) {
  for (const float difficulty : {2.0f, 3.0f}) {
    ChartRun chart({PassesCommand{400}, KeysCommand{keysOf("C")}});
    GameState& s = chart.state();
    s.difficulty = difficulty;
    s.subX = 4000, s.subY = 9000;
    s.heading = 0.4f, s.rudder = 0.0002f;
    s.speed = s.orderedSpeed = 20;
    chart.place(2, 11000, 13000);
    const float ships[][2] = {{16000, 4000},  {17500, 4300},  {19000, 4600},
                              {21000, 17000}, {22500, 16000}, {3000, 17500}};
    for (int e = 3; e <= kEntityCount; ++e) chart.place(e, ships[e - 3][0], ships[e - 3][1]);
    ASSERT_EQ(chart.show(), Screen::OceanChart);
    const std::string name = difficulty == 2 ? "ocean_chart_ships" : "ocean_chart_no_ships";
    EXPECT_EQ(testing::compareWithGolden(chart.game().display, name), "");
  }
}

// ---- The access code as a setting of the program ----

TEST(AccessCodeOption, IsTakenWhenTypableAndNeverRepeatedInAMessage) {
  std::string error;
  const auto options = parseCommandLine({"--access-code", "SEA-WOLF7"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->accessCode, "SEA-WOLF7");
  EXPECT_FALSE(parseCommandLine({}, error)->accessCode);
  const std::string bad[] = {"TWO WORDS", std::string(255, 'K'), "TAB\tBED"};
  for (const std::string& code : bad) {
    error.clear();
    EXPECT_FALSE(parseCommandLine({"--access-code", code}, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(error.find(code), std::string::npos);
  }
}

// C opens the chart with the world running behind it; the code set on the command line
// moves the boat; another key returns to the control room. The code is in no output.
TEST(OceanChartProgram, ChartRunsTheWorldAndTheCodeIsASetting) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << R"(key Space
key Space
passes 2
set heading 0
set speed 10
set orderedSpeed 10
state before.json
key C
passes 12
state chart.json
key Z
type SEAWOLF
key Enter
type 12000,3000
key Enter
passes 3
state moved.json
key x
passes 2
state back.json
key Esc
)";
  const auto run = testing::runSubpatrol(
      directory.path(), "--headless --data data --clock 12:00:07 --keys keys.txt --access-code SEAWOLF");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string before = testing::fileText(directory.path() / "before.json");
  const std::string chart = testing::fileText(directory.path() / "chart.json");
  const std::string moved = testing::fileText(directory.path() / "moved.json");
  const std::string back = testing::fileText(directory.path() / "back.json");
  EXPECT_EQ(testing::stateNumber(chart, "awayFromControlRoom"), 1);
  EXPECT_NEAR(testing::stateNumber(chart, "subX") - testing::stateNumber(before, "subX"), 120, 10)
      << "12 steps at speed 10";
  EXPECT_EQ(testing::stateNumber(moved, "currentSquare"), 3);
  EXPECT_NEAR(testing::stateNumber(moved, "subX"), 12030, 10);
  EXPECT_EQ(testing::stateNumber(moved, "subY"), 3000);
  EXPECT_EQ(testing::stateNumber(back, "awayFromControlRoom"), 0);
  for (const std::string& output : {before, chart, moved, back, run.errors}) {
    EXPECT_EQ(output.find("SEAWOLF"), std::string::npos);
  }
}

}  // namespace
}  // namespace subpatrol
