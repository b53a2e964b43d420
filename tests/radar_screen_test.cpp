// The radar screen over a boat at rest at (7500, 7500) heading north, with the world
// running behind it. A run ends with the key "L", which leaves for the captain's log without
// clearing the screen, so the picture can be read afterwards.
#include "stations/radar_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "state/screens.h"
#include "station_run.h"
#include "world/contacts.h"

namespace subpatrol {
namespace {

constexpr float kNorth = 1.5708f;
constexpr int kScopeX = 111, kScopeY = 100;
const KeyPress kLeave{'L', 0};

// The key that ends the run is typed once the world has taken passes - 1 steps, so it is
// read at the end of pass `passes`.
std::vector<ScriptCommand> leaveAfter(long passes) {
  return {PassesCommand{passes - 1}, KeysCommand{{kLeave}}};
}

class RadarRun : public testing::StationRun {
 public:
  explicit RadarRun(std::vector<ScriptCommand> script = leaveAfter(1))
      : StationRun(std::move(script), false) {
    state().heading = kNorth;
  }

  // Entity i at an offset from the boat, at rest.
  void place(int i, float dx, float dy) { StationRun::place(i, 7500 + dx, 7500 + dy); }

  // Opens the radar as the control room left it (contacts measured) and returns the screen
  // it switched to.
  Screen show() {
    measureContacts(room_.game);
    return showAgain();
  }
  Screen showAgain() {
    if (const std::optional<Screen> next = run(radarScreen)) return *next;
    ADD_FAILURE() << "the radar screen returned";
    return Screen::Radar;
  }

  std::string text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length; ++c) {
      out += static_cast<char>(display().textCharacterAt(row, c));
    }
    return out;
  }
  // Pixels inside the scope's rim that are not background.
  int litInsideScope() const {
    int lit = 0;
    for (int y = 0; y < Display::kHeight; ++y) {
      for (int x = 0; x < Display::kWidth; ++x) {
        const double ex = (x - kScopeX) / 100.0, ey = (y - kScopeY) / 90.0;
        lit += ex * ex + ey * ey < 1 && pixel(x, y) != 0;
      }
    }
    return lit;
  }
};

struct EchoCase {
  const char* what;
  int entity;
  float dx, dy;  // from the boat
  int x, y;      // where its echo must be
  int colour;    // 2 shown, 0 not shown
};

// Head-up: ahead is up, port is left, 0.065 pixels a unit; only within 1350.
TEST(RadarScreen, EchoesShowWhereTheContactsLie) {
  const EchoCase cases[] = {
      {"ship 1000 dead ahead", 3, 0, 1000, 111, 35, 2},
      {"ship 1349 last seen abeam to port", 4, -1349, 0, 23, 100, 2},
      {"ship 600 abeam to starboard", 5, 600, 0, 150, 100, 2},
      {"ship 1350 last seen dead astern", 6, 0, -1350, 111, 188, 0},
      {"landmark 600 ahead", 1, 0, 600, 111, 61, 2},
      {"ring of radius 5 round the landmark", 1, 0, 600, 116, 61, 2},
  };
  RadarRun radar;
  radar.state().radarSweepAngle = 2.4f;  // the sweep line crosses none of them
  for (const EchoCase& c : cases) radar.place(c.entity, c.dx, c.dy);
  // Ships beyond sight (1220) keep the bearing they were last seen at.
  radar.state().entityRelBearing[4] = 1.5708f;
  radar.state().entityRelBearing[6] = 3.1416f;
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  for (const EchoCase& c : cases) EXPECT_EQ(radar.pixel(c.x, c.y), c.colour) << c.what;
}

struct ReadoutCase {
  float heading, speed, depth;
  const char* compass;
  const char* speedShown;
  const char* depthShown;
};

// The compass card reads north as 0 and east as 90; the depth is shown rounded down.
TEST(RadarScreen, ReadoutsShowCompassSpeedAndDepth) {
  const ReadoutCase cases[] = {
      {1.5708f, 0, 0, "  0", "  0", "  0"},
      {0, 7.5f, 30.7f, " 90", "  8", " 30"},
      {3.1416f, -2, 45, "270", " -2", " 45"},
      {4.7124f, 20, 100.6f, "180", " 20", "100"},
  };
  for (const ReadoutCase& c : cases) {
    RadarRun radar;
    radar.state().heading = c.heading;
    radar.state().speed = radar.state().orderedSpeed = c.speed;
    radar.state().depth = c.depth;
    radar.state().torpedoesLeft = 17;
    ASSERT_EQ(radar.show(), Screen::CaptainsLog);
    EXPECT_EQ(radar.text(5, 32, 3), c.compass) << c.heading;
    EXPECT_EQ(radar.text(10, 32, 3), c.speedShown) << c.speed;
    EXPECT_EQ(radar.text(15, 32, 3), c.depthShown) << c.depth;
    EXPECT_EQ(radar.text(21, 30, 8), "TORP 17 ");
  }
}

// A depth and heading that a bad `set` made NaN are shown as 0, never converted with
// undefined behaviour (the sanitizer build checks the conversions).
TEST(RadarScreen, ReadoutsShowNaNAsZero) {
  RadarRun radar;
  radar.state().depth = NAN;
  radar.state().heading = NAN;
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  EXPECT_EQ(radar.text(5, 32, 3), "  0");
  EXPECT_EQ(radar.text(15, 32, 3), "  0");
}

struct SweepCase {
  float start;
  long passes;
  float after;
};

// A fifth of a radian a pass; past 6.28 it starts again at 0.
TEST(RadarScreen, SweepTurnsAndRestartsAfterAFullTurn) {
  const SweepCase cases[] = {{1.0f, 3, 1.6f}, {0, 31, 6.2f}, {0, 32, 0}, {6.1f, 1, 0}};
  for (const SweepCase& c : cases) {
    RadarRun radar(leaveAfter(c.passes));
    radar.state().radarSweepAngle = c.start;
    ASSERT_EQ(radar.show(), Screen::CaptainsLog);
    EXPECT_NEAR(radar.state().radarSweepAngle, c.after, 1e-4) << c.start << " " << c.passes;
  }
}

// Opened again, the sweep goes on from the angle it had reached.
TEST(RadarScreen, SweepGoesOnWhereItStopped) {
  RadarRun radar(leaveAfter(3));
  radar.state().radarSweepAngle = 1.0f;
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  radar.type(kLeave);
  ASSERT_EQ(radar.showAgain(), Screen::CaptainsLog);
  const float drawnAt = 1.6f;
  const int endX = static_cast<int>(std::lround(std::cos(drawnAt) * 99 + kScopeX));
  const int endY = static_cast<int>(std::lround(std::sin(drawnAt) * 89 + kScopeY));
  EXPECT_EQ(radar.pixel(endX, endY), 2);
  EXPECT_EQ(radar.pixel(211, 100), 0);  // no line east, where a fresh sweep would start
  EXPECT_NEAR(radar.state().radarSweepAngle, 1.8f, 1e-4);
}

// Periscope up and down, the radar key and firing are off; the other ten keep working.
TEST(RadarScreen, DisablesThePeriscopeRadarAndFiringKeys) {
  // The event key acts in the pass it is read in; the key after it leaves a pass later.
  RadarRun radar({KeysCommand{{KeyPress{0, scan::kF1}}}, PassesCommand{1}, KeysCommand{{kLeave}}});
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  for (int n = 1; n <= kKeyEventCount; ++n) {
    const bool off = n == 2 || n == 4 || n == 6 || n == 8;
    EXPECT_EQ(radar.keyboard().enabled(n), !off) << n;
  }
  EXPECT_EQ(radar.state().orderedSpeed, 20);  // F1 on diesel
}

// A disabled function key reaches the screen as a plain key and leads back to the
// control room, with the periscope left as it was.
TEST(RadarScreen, AnyOtherKeyLeadsBackToTheControlRoom) {
  RadarRun radar({KeysCommand{{KeyPress{0, scan::kF1 + 1}}}});
  ASSERT_EQ(radar.show(), Screen::ControlRoom);
  EXPECT_EQ(radar.state().periscopeRaised, -1);
  EXPECT_EQ(radar.state().awayFromControlRoom, 0);
  EXPECT_EQ(radar.litInsideScope(), 0);
  EXPECT_EQ(radar.pixel(0, 0), 0);  // the frame is gone with the rest of the screen
}

// "5" centres the rudder and holds the depth without leaving the screen.
TEST(RadarScreen, FiveStopsTurningAndDiving) {
  RadarRun radar({KeysCommand{{KeyPress{'5', 0}, kLeave}}});
  radar.state().rudder = 0.005f;
  radar.state().diveRate = 1;
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  EXPECT_EQ(radar.state().rudder, 0);
  EXPECT_EQ(radar.state().diveRate, 0);
}

struct DepthCase {
  float depth;
  bool scopeShown;
};

// Deeper than 45 the scope stands still (no mark, sweep or echo); the read-outs go on.
TEST(RadarScreen, ScopeWorksOnlyNearTheSurface) {
  const DepthCase cases[] = {{45, true}, {46, false}};
  for (const DepthCase& c : cases) {
    RadarRun radar;
    radar.state().depth = c.depth;
    radar.place(3, 0, 1000);
    ASSERT_EQ(radar.show(), Screen::CaptainsLog);
    EXPECT_EQ(radar.pixel(111, 35), c.scopeShown ? 2 : 0) << c.depth;  // the echo
    EXPECT_EQ(radar.pixel(111, 98), c.scopeShown ? 3 : 0) << c.depth;  // the own-ship mark
    if (!c.scopeShown) {
      EXPECT_EQ(radar.litInsideScope(), 0);
    }
    EXPECT_EQ(radar.text(15, 32, 3), c.depth == 45 ? " 45" : " 46");
  }
}

// "R" flashes the inside of the scope and clears it: after it (and a pass at depth, which
// draws nothing in the scope) the screen is the same as one that never showed an echo.
// The two fills stay inside the rim: labels, frames and bolts are untouched.
TEST(RadarScreen, FlashClearsTheScopeAndNothingElse) {
  RadarRun flashed({KeysCommand{{KeyPress{'R', 0}}}, SetCommand{"depth", std::nullopt, "46"},
                    PassesCommand{1}, KeysCommand{{kLeave}}});
  flashed.place(1, -300, 700);
  flashed.place(3, 0, 1000);
  ASSERT_EQ(flashed.show(), Screen::CaptainsLog);

  RadarRun plain(leaveAfter(2));
  plain.state().depth = 46;
  ASSERT_EQ(plain.show(), Screen::CaptainsLog);

  int differing = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) differing += flashed.pixel(x, y) != plain.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(plain.text(7, 30, 7), "HEADING");
}

// Ships under way leave trails behind their echoes; the landmark is ringed.
TEST(RadarScreen, GoldenWithEchoesAndTrails) {
  RadarRun radar(leaveAfter(40));
  GameState& s = radar.state();
  s.radarSweepAngle = 4.0f;
  radar.place(1, -500, 700);
  for (const auto& [ship, dx, dy, speed, heading] :
       {std::tuple{3, 600.0f, 400.0f, 6.0f, 3.1416f}, std::tuple{4, -900.0f, -300.0f, 4.0f, 0.8f},
        std::tuple{5, 200.0f, -1100.0f, 8.0f, 1.5708f}}) {
    radar.place(ship, dx, dy);
    s.entityType[ship] = 3;
    s.entitySpeed[ship] = speed;
    s.entityHeading[ship] = heading;
    s.entityWaypoint[ship] = 1;
    s.entityTargetX[ship] = -20000;  // a waypoint far off: each holds its heading
  }
  ASSERT_EQ(radar.show(), Screen::CaptainsLog);
  EXPECT_EQ(testing::compareWithGolden(radar.display(), "radar_screen_echoes"), "");
}

// A number field of a state dump.
float stateField(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string key = "\"" + name + "\": ";
  const auto at = json.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << name << " in " << file;
    return NAN;
  }
  return std::strtof(json.c_str() + at + key.size(), nullptr);
}

// Through the program: F6 opens the radar, the boat runs on behind it, and a key that is
// no command leads back to the control room, where every key event works again.
TEST(RadarScreenProgram, OpensOnF6RunsTheWorldAndReturns) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << R"(# cut the first orders short, then leave the radio room
type xx
passes 2
key F1
passes 10
key F6
passes 3
state radar1.json
passes 10
state radar2.json
# off on the radar, F2 arrives as a plain key
key F2
passes 3
state back.json
key F2
passes 3
state raised.json
key Esc
)";
  const auto run =
      testing::runSubpatrol(directory.path(), "--headless --data data --clock 12:00:07 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  const auto at = [&directory](const char* file) { return directory.path() / file; };
  EXPECT_EQ(stateField(at("radar1.json"), "awayFromControlRoom"), 1);
  EXPECT_EQ(stateField(at("radar2.json"), "awayFromControlRoom"), 1);
  EXPECT_NE(stateField(at("radar2.json"), "subX"), stateField(at("radar1.json"), "subX"));
  EXPECT_GT(stateField(at("radar2.json"), "subY"), stateField(at("radar1.json"), "subY"));
  EXPECT_NEAR(stateField(at("radar2.json"), "radarSweepAngle"),
              stateField(at("radar1.json"), "radarSweepAngle") + 2, 1e-4);
  EXPECT_EQ(stateField(at("back.json"), "awayFromControlRoom"), 0);
  EXPECT_EQ(stateField(at("back.json"), "periscopeRaised"), -1);
  EXPECT_EQ(stateField(at("raised.json"), "periscopeRaised"), 1);
}

}  // namespace
}  // namespace subpatrol
