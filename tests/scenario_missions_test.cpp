// The shipped scenario: the sea (MAP) and the twenty missions (COURSE<n>, ORDER<n>), read
// through the game's own loaders and checked for what a damaged or careless edit breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mission/mission_files.h"
#include "platform/display.h"
#include "platform/draw_script.h"
#include "platform/game_error.h"
#include "state/game_state.h"
#include "stations/ocean_chart.h"

namespace subpatrol {
namespace {

const std::filesystem::path kDataDirectory = SUBPATROL_FIXTURES "/../../data";
constexpr int kMissionCount = 20;

// The sea as the vessels may use it, and what the submarine can do in it.
constexpr double kSeaLow = 200, kSeaEastHigh = 24800, kSeaNorthHigh = 19800;
constexpr double kSquareSize = 5000;
constexpr int kStartSquare = 7;           // the submarine is placed in it at start
constexpr double kTopSpeed = 20;          // diesel, full ahead
constexpr double kHardestDifficulty = 9;  // added to every leg speed
constexpr double kLandmarkSight = 4000;   // the periscope shows a landmark up to this range

int squareOf(double x, double y) {
  return static_cast<int>(x * 0.0002) + 1 + 5 * static_cast<int>(y * 0.0002);
}

bool isWhole(double v) { return v == std::floor(v); }

struct Point {
  double x, y;
};

struct Landmark {
  int square;
  double x, y, radiusX, radiusY;
  int outline, scale;
};

Landmark landmarkOf(const GameState& state, int square) {
  const auto& row = state.mapSquares[static_cast<std::size_t>(square)];
  return {square,
          row[kLandmarkX],
          row[kLandmarkY],
          row[kRadiusX],
          row[kRadiusY],
          static_cast<int>(row[kOutlineIndex]),
          static_cast<int>(row[kOutlineScale])};
}

bool hasLandmark(const GameState& state, int square) {
  return state.mapSquares[static_cast<std::size_t>(square)][kLandmarkX] >= 0;
}

// The distance of a leg from the landmark's centre, in semi-axes: above 1 the leg keeps
// off the shoal ellipse.
double shoalDistance(Point a, Point b, const Landmark& land) {
  const double ax = (a.x - land.x) / land.radiusX, ay = (a.y - land.y) / land.radiusY;
  const double dx = (b.x - a.x) / land.radiusX, dy = (b.y - a.y) / land.radiusY;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 == 0 ? 0 : std::clamp(-(ax * dx + ay * dy) / length2, 0.0, 1.0);
  return std::hypot(ax + t * dx, ay + t * dy);
}

// Whatever follows the last item a loader reads; only blanks may stand there.
std::string restOfFile(DataFiles& files, int slot) {
  std::string rest;
  while (!files.atEnd(slot)) rest += files.readLine(slot);
  return rest;
}

bool isBlankText(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

struct MapFile {
  GameState state;
  std::vector<Landmark> landmarks;  // the squares that have one
  std::string rest;                 // after item 120
  std::string error;
};

MapFile loadShippedMap() {
  MapFile map;
  DataFiles files(kDataDirectory);
  try {
    loadMap(files, map.state);
    files.openText(kMapSlot, "MAP");
    for (int item = 1; item <= kSquareCount * 6; ++item) files.readNumber(kMapSlot);
    map.rest = restOfFile(files, kMapSlot);
  } catch (const GameError& e) {
    map.error = e.what();
  }
  for (int q = 1; q <= kSquareCount; ++q) {
    if (hasLandmark(map.state, q)) map.landmarks.push_back(landmarkOf(map.state, q));
  }
  return map;
}

class ScenarioMissionsMap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { map_ = std::make_unique<MapFile>(loadShippedMap()); }
  static void TearDownTestSuite() { map_.reset(); }
  static std::unique_ptr<MapFile> map_;
};
std::unique_ptr<MapFile> ScenarioMissionsMap::map_;

TEST_F(ScenarioMissionsMap, HoldsTwentySquaresAndNothingMore) {
  EXPECT_EQ(map_->error, "");
  EXPECT_TRUE(isBlankText(map_->rest)) << "after item 120: " << map_->rest;
}

TEST_F(ScenarioMissionsMap, LandmarksLieWithinTheirSquares) {
  for (const Landmark& land : map_->landmarks) {
    SCOPED_TRACE("square " + std::to_string(land.square));
    EXPECT_EQ(squareOf(land.x, land.y), land.square);
    // The shoal counts only while the submarine is in this square: it must not reach over.
    EXPECT_EQ(squareOf(land.x - land.radiusX, land.y - land.radiusY), land.square);
    EXPECT_EQ(squareOf(land.x + land.radiusX, land.y + land.radiusY), land.square);
    // A semi-axis of 150 or less leaves the ships' landfall ellipse undefined or inside out.
    EXPECT_GT(land.radiusX, 150);
    EXPECT_GT(land.radiusY, 150);
    EXPECT_GE(land.outline, 1) << "outline 0 draws no coast";
    EXPECT_LE(land.outline, 3);
    EXPECT_GE(land.scale, 1);
    EXPECT_LE(land.scale, 255);
    const auto& row = map_->state.mapSquares[static_cast<std::size_t>(land.square)];
    EXPECT_TRUE(isWhole(row[kOutlineIndex]) && isWhole(row[kOutlineScale]));
  }
}

TEST_F(ScenarioMissionsMap, EmptySquaresKeepTheirLandmarkOutOfSight) {
  for (int q = 1; q <= kSquareCount; ++q) {
    if (hasLandmark(map_->state, q)) continue;
    SCOPED_TRACE("square " + std::to_string(q));
    const Landmark land = landmarkOf(map_->state, q);
    // Still used by the grounding and landfall formulas, so never 150 or less.
    EXPECT_GT(land.radiusX, 150);
    EXPECT_GT(land.radiusY, 150);
    // Neither the periscope nor the shoal may find it from anywhere in the sea.
    const double nearestX = std::clamp(land.x, 0.0, 5 * kSquareSize);
    const double nearestY = std::clamp(land.y, 0.0, 4 * kSquareSize);
    const double range = std::hypot(land.x - nearestX, land.y - nearestY);
    EXPECT_GT(range, kLandmarkSight + std::max(land.radiusX, land.radiusY));
  }
}

// drawCircle: an aspect of 1 or less squeezes the vertical radius, above 1 the horizontal.
std::pair<long, long> drawnRadii(const ChartIsland& island) {
  if (island.aspect <= 1) return {island.radius, std::lround(island.radius * island.aspect)};
  return {std::lround(island.radius / island.aspect), island.radius};
}

TEST_F(ScenarioMissionsMap, EveryChartIslandIsTheLandmarkOfOneSquare) {
  std::set<int> matched;
  for (const ChartIsland& island : kChartIslands) {
    SCOPED_TRACE("chart island at " + std::to_string(island.x) + "," + std::to_string(island.y));
    const auto [radiusX, radiusY] = drawnRadii(island);
    const ChartPixel centre{island.x, island.y};
    int found = 0;
    for (const Landmark& land : map_->landmarks) {
      const auto x = static_cast<float>(land.x), y = static_cast<float>(land.y);
      if (oceanChartPosition(x, y) != centre) continue;
      ++found;
      matched.insert(land.square);
      EXPECT_EQ(std::lround(land.radiusX * 0.01252), radiusX) << "square " << land.square;
      EXPECT_EQ(std::lround(land.radiusY * 0.0096505), radiusY) << "square " << land.square;
    }
    EXPECT_EQ(found, 1);
  }
  EXPECT_EQ(matched.size(), std::size(kChartIslands));
  EXPECT_EQ(map_->landmarks.size(), std::size(kChartIslands)) << "a landmark the chart lacks";
}

// Draws the coast as the area chart does and fills it; returns the land's pixel count, or
// -1 when the fill ran out into the sea.
int areaChartLandPixels(const Landmark& land) {
  auto display = std::make_unique<Display>();
  display->setGraphicsMode();
  display->setColours(17, 0);
  display->clearScreen();
  display->drawBox(0, 0, 319, 199, 3);
  // The chart's projection: a square's offsets, 0.0638 pixels a unit across, 0.0398 up.
  const auto offset = [](double v) { return static_cast<double>(std::lround(v) % 5000); };
  const int x = static_cast<int>(std::lround(offset(land.x) * 0.0638));
  const int y = static_cast<int>(std::lround(199 - offset(land.y) * 0.0398));
  display->setPixel(x, y, 0);
  drawScript(*display,
             "S" + std::to_string(land.scale) + kLandOutlines.at(static_cast<std::size_t>(land.outline)));
  display->floodFill(x, y, 1, 3);
  if (display->readPixel(1, 1) == 1) return -1;
  int count = 0;
  for (int py = 0; py < Display::kHeight; ++py) {
    for (int px = 0; px < Display::kWidth; ++px) count += display->readPixel(px, py) == 1;
  }
  return count;
}

TEST_F(ScenarioMissionsMap, CoastDrawingsHaveAboutTheShoalsSize) {
  for (const Landmark& land : map_->landmarks) {
    SCOPED_TRACE("square " + std::to_string(land.square));
    // The area chart's dotted ring: 0.064 pixels a unit across, 0.04 up.
    const double ringArea = std::numbers::pi * land.radiusX * 0.064 * land.radiusY * 0.04;
    const int pixels = areaChartLandPixels(land);
    if (pixels < 0) {
      ADD_FAILURE() << "the coast does not close at scale " << land.scale;
      continue;
    }
    EXPECT_GT(pixels, 0.7 * ringArea);
    EXPECT_LT(pixels, 1.4 * ringArea);
  }
}

// ---- Missions ----

struct Mission {
  int number = 0;
  GameState state;
  std::string rest;  // after item 171
  std::vector<std::string> orders;
  std::string error;
};

Mission loadMission(const MapFile& map, int number) {
  Mission mission;
  mission.number = number;
  mission.state = map.state;
  DataFiles files(kDataDirectory);
  try {
    files.openText(kScenarioSlot, scenarioFileName("ORDER", number));
    while (!files.atEnd(kScenarioSlot)) mission.orders.push_back(files.readLine(kScenarioSlot));
    files.close(kScenarioSlot);
    loadCourse(files, mission.state, number);
    mission.rest = restOfFile(files, kScenarioSlot);
  } catch (const GameError& e) {
    mission.error = e.what();
  }
  return mission;
}

Point startOf(const GameState& s, int e) {
  return {s.entityX[static_cast<std::size_t>(e)], s.entityY[static_cast<std::size_t>(e)]};
}

Point waypointOf(const GameState& s, int e, int w) {
  const auto& row = s.courseTable[static_cast<std::size_t>(e)][static_cast<std::size_t>(w)];
  return {row[1], row[2]};
}

double legSpeedOf(const GameState& s, int e, int w) {
  return s.courseTable[static_cast<std::size_t>(e)][static_cast<std::size_t>(w)][3];
}

int typeOf(const GameState& s, int e) { return static_cast<int>(s.entityType[static_cast<std::size_t>(e)]); }

// The tender and the destroyers sail their course again after waypoint 7.
bool startsAgain(const GameState& s, int e) { return e == 2 || typeOf(s, e) == 7; }

std::vector<std::pair<Point, Point>> legsOf(const GameState& s, int e) {
  std::vector<std::pair<Point, Point>> legs{{startOf(s, e), waypointOf(s, e, 1)}};
  for (int w = 1; w < kWaypointCount; ++w) {
    legs.push_back({waypointOf(s, e, w), waypointOf(s, e, w + 1)});
  }
  if (startsAgain(s, e)) legs.push_back({waypointOf(s, e, kWaypointCount), waypointOf(s, e, 1)});
  return legs;
}

bool hasRendezvous(const GameState& s) {
  return s.rendezvousSquare >= 1 && s.rendezvousSquare <= kSquareCount;
}
bool hasConvoy(const GameState& s) { return s.lastTargetShip >= 3; }

class ScenarioMissions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    map_ = std::make_unique<MapFile>(loadShippedMap());
    missions_ = std::make_unique<std::vector<Mission>>();
    for (int n = 1; n <= kMissionCount; ++n) missions_->push_back(loadMission(*map_, n));
  }
  static void TearDownTestSuite() {
    missions_.reset();
    map_.reset();
  }
  static std::string nameOf(const Mission& m) { return "mission " + std::to_string(m.number); }
  static std::unique_ptr<MapFile> map_;
  static std::unique_ptr<std::vector<Mission>> missions_;
};
std::unique_ptr<MapFile> ScenarioMissions::map_;
std::unique_ptr<std::vector<Mission>> ScenarioMissions::missions_;

TEST_F(ScenarioMissions, CourseFilesHold171NumbersAndNothingMore) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    EXPECT_EQ(m.error, "");
    EXPECT_TRUE(isBlankText(m.rest)) << "after item 171: " << m.rest;
  }
}

TEST_F(ScenarioMissions, TasksAreWellFormed) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    const GameState& s = m.state;
    EXPECT_TRUE(hasRendezvous(s) || hasConvoy(s)) << "orders without a task";
    EXPECT_TRUE(s.rendezvousSquare == 0 || hasRendezvous(s));
    EXPECT_TRUE(s.requiredTimeOfDay == 0 || s.requiredTimeOfDay == 1);
    EXPECT_TRUE(s.lastTargetShip == 0 || (hasConvoy(s) && s.lastTargetShip <= kEntityCount));
    EXPECT_TRUE(isWhole(s.rendezvousSquare) && isWhole(s.lastTargetShip));
    if (hasRendezvous(s)) {
      EXPECT_TRUE(hasLandmark(s, static_cast<int>(s.rendezvousSquare)))
          << "no landmark to meet at in square " << s.rendezvousSquare;
    }
  }
}

TEST_F(ScenarioMissions, VesselsHaveTheirTypes) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    const GameState& s = m.state;
    EXPECT_EQ(s.entityType[2], 2.0f) << "entity 2 is the tender";
    for (int e = 3; e <= kEntityCount; ++e) {
      const float type = s.entityType[static_cast<std::size_t>(e)];
      EXPECT_TRUE(isWhole(type) && type >= 3 && type <= kEntityTypeCount) << "ship " << e;
      // Small craft (type 3) never enter the log: they are traffic, not targets.
      if (static_cast<float>(e) <= s.lastTargetShip) {
        EXPECT_GE(type, 4) << "target " << e;
      }
    }
  }
}

TEST_F(ScenarioMissions, CoursesStayInTheSeaAndOffTheShoals) {
  for (const Mission& m : *missions_) {
    for (int e = 2; e <= kEntityCount; ++e) {
      SCOPED_TRACE(nameOf(m) + ", vessel " + std::to_string(e));
      for (const auto& [from, to] : legsOf(m.state, e)) {
        for (const Point p : {from, to}) {
          EXPECT_TRUE(p.x >= kSeaLow && p.x <= kSeaEastHigh && p.y >= kSeaLow && p.y <= kSeaNorthHigh)
              << p.x << "," << p.y;
        }
        for (const Landmark& land : map_->landmarks) {
          EXPECT_GT(shoalDistance(from, to, land), 1)
              << "leg " << from.x << "," << from.y << " to " << to.x << "," << to.y
              << " runs over the island of square " << land.square;
        }
      }
      const Point start = startOf(m.state, e);
      EXPECT_NE(squareOf(start.x, start.y), kStartSquare) << "starts where the submarine may lie";
    }
  }
}

TEST_F(ScenarioMissions, SpeedsSuitEveryDifficulty) {
  for (const Mission& m : *missions_) {
    for (int e = 2; e <= kEntityCount; ++e) {
      SCOPED_TRACE(nameOf(m) + ", vessel " + std::to_string(e));
      for (int w = 1; w <= kWaypointCount; ++w) {
        const double speed = legSpeedOf(m.state, e, w);
        EXPECT_GE(speed, 1) << "leg " << w << " never ends at difficulty 0";
        EXPECT_LT(speed + kHardestDifficulty, kTopSpeed) << "leg " << w << " outruns the submarine";
      }
    }
  }
}

TEST_F(ScenarioMissions, TenderCallsAtTheStartSquare) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    bool calls = false;
    for (int w = 1; w <= kWaypointCount; ++w) {
      const Point p = waypointOf(m.state, 2, w);
      calls = calls || squareOf(p.x, p.y) == kStartSquare;
    }
    EXPECT_TRUE(calls) << "no resupply near the start";
  }
}

// ---- Orders ----

constexpr std::size_t kRowWidth = 40;
constexpr std::size_t kMostOrderRows = 8;  // the Morse of each row takes a while
const std::string kDateTimeGroup = "            DTG 06/1200 ZULU";

std::string printedLine(const std::string& line) {
  return line[0] == '@' ? line.substr(1) + kDateTimeGroup : line;
}

// The orders as the radio room prints them: lines run on without a break, an empty line
// ends the row, the screen wraps after column 40. A word must not run over a wrap.
struct Printout {
  std::size_t rows = 0;
  std::vector<std::string> brokenWords;
};

Printout printOrders(const std::vector<std::string>& lines) {
  Printout out;
  std::size_t column = 0;
  for (const std::string& line : lines) {
    if (line.empty()) {
      out.rows += 2;  // two line ends: the row (finished or not) and one blank row
      column = 0;
      continue;
    }
    const std::string text = printedLine(line);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (++column < kRowWidth) continue;
      ++out.rows;
      column = 0;
      if (i + 1 < text.size() && text[i] != ' ' && text[i + 1] != ' ') {
        out.brokenWords.push_back(text.substr(i > 8 ? i - 8 : 0, 16));
      }
    }
  }
  if (column > 0) ++out.rows;
  return out;
}

std::string normalisedText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += " " + line;
  return std::regex_replace(text, std::regex(" +"), " ");
}

std::vector<int> matchedNumbers(const std::string& text, const std::string& pattern) {
  std::vector<int> numbers;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    numbers.push_back(std::stoi((*it)[1]));
  }
  return numbers;
}

TEST_F(ScenarioMissions, OrdersFitTheTeleprinter) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    for (const std::string& line : m.orders) {
      if (line.empty()) continue;
      const std::string text = printedLine(line);
      EXPECT_TRUE(text.size() == kRowWidth || text.back() == ' ') << "line '" << line << "'";
      EXPECT_TRUE(std::none_of(text.begin(), text.end(),
                               [](unsigned char c) { return std::islower(c) || c < ' ' || c > '~'; }))
          << "line '" << line << "'";
    }
    const Printout printout = printOrders(m.orders);
    EXPECT_GT(printout.rows, 0u);
    EXPECT_LE(printout.rows, kMostOrderRows);
    for (const std::string& word : printout.brokenWords) ADD_FAILURE() << "wraps inside '" << word << "'";
  }
}

// The orders name what the course file sets: "SQUARE <n>" with "BY DAY" or "BY NIGHT" for
// a rendezvous; "<N> SHIPS" (or "1 SHIP") and "FROM SQUARE <a> TO SQUARE <b>", the squares
// of the leading ship's start and last waypoint, for a convoy. No other square is named.
TEST_F(ScenarioMissions, OrdersSayWhatTheCourseSets) {
  for (const Mission& m : *missions_) {
    SCOPED_TRACE(nameOf(m));
    const GameState& s = m.state;
    const std::string text = normalisedText(m.orders);
    std::set<int> squares;
    const bool day = text.find("BY DAY") != std::string::npos;
    const bool night = text.find("BY NIGHT") != std::string::npos;
    if (hasRendezvous(s)) {
      squares.insert(static_cast<int>(s.rendezvousSquare));
      EXPECT_EQ(day, s.requiredTimeOfDay == 1);
      EXPECT_EQ(night, s.requiredTimeOfDay == 0);
    } else {
      EXPECT_FALSE(day || night) << "a time of day without a rendezvous";
    }
    const std::vector<int> counts = matchedNumbers(text, R"(\b(\d+) SHIPS?\b)");
    if (hasConvoy(s)) {
      EXPECT_EQ(counts, std::vector<int>{static_cast<int>(s.lastTargetShip) - 2});
      const Point from = startOf(s, 3), to = waypointOf(s, 3, kWaypointCount);
      const std::string route = "FROM SQUARE " + std::to_string(squareOf(from.x, from.y)) + " TO SQUARE " +
                                std::to_string(squareOf(to.x, to.y));
      EXPECT_NE(text.find(route), std::string::npos) << "want '" << route << "' in " << text;
      squares.insert({squareOf(from.x, from.y), squareOf(to.x, to.y)});
    } else {
      EXPECT_TRUE(counts.empty()) << "a convoy size without a convoy";
    }
    const std::vector<int> named = matchedNumbers(text, R"(\bSQUARE (\d+)\b)");
    EXPECT_EQ(std::set<int>(named.begin(), named.end()), squares) << text;
  }
}

}  // namespace
}  // namespace subpatrol
