/*
 * Tests torpedoHit on a boat whose control-room panel is drawn in graphics mode with its sprites
 * captured. The paths covered sink a ship unseen, sink it in view with an explosion, fail and only
 * slow it, or lose the boat, and every path has to re-enable the key events. Hit builds the scene
 * and places ship 3 and torpedo 1 at a bearing; each case uses a fresh Hit, because a hit changes
 * the state, the log and the display. The explosion tests read the sizes computed for the column
 * and the debris. They also see what the window shows as the animation runs, through a host that
 * looks at the screen before each sleep.
 */
#include "world/torpedo_hit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "control_room/helm.h"
#include "control_room_fixture.h"
#include "log/captains_log.h"
#include "platform/game_error.h"
#include "screen_switches.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;
using testing::Tone;

constexpr int kShip = 3;
constexpr float kShipRange = 300;

// Looks at the screen every time the game waits: the explosion is drawn between waits.
class WatchingHost : public testing::ToneRecordingHost {
 public:
  // watch may be left empty, in which case this behaves as a plain tone-recording host.
  void sleepUntil(double time) override {
    if (watch) watch();
    ToneRecordingHost::sleepUntil(time);
  }
  std::function<void()> watch;
};

// The boat on the surface heading east with the periscope raised, by day, looking ahead;
// ship 3 is in sight 300 away and torpedo 1 has just reached it.
struct Hit {
  // Members are built in declaration order: data and host exist before platform receives them, and
  // marks and s are built after game.
  Hit() : platform(host, data.path()), game(platform, 6.0) {
    game.panelMarks = &marks;
    platform.display.setGraphicsMode();
    platform.display.setColours(8, 1);
    captureSprites(platform.display, game.sprites);
    ControlRoomFixture::setStartValues(s);
    // The boat faces bearing 0, which is the axis that place measures the ship's bearing from.
    s.heading = 0, s.periscopeRaised = 1;
    drawPanel(game);
    bindKeyEvents(game);
    // The default target is dead ahead, type 4, size 10.
    place(0, 4, 10);
  }

  // Ship and torpedo at this bearing from the bow.
  void place(float bearing, float type, float size) {
    s.entityType[kShip] = type, s.entitySize[kShip] = size, s.entityAspect[kShip] = 0;
    // The bearing is in radians from the boat: 0 puts the ship 300 along x, and 1.571 is a quarter
    // turn round.
    s.entityX[kShip] = s.subX + kShipRange * std::cos(bearing);
    s.entityY[kShip] = s.subY + kShipRange * std::sin(bearing);
    // Range, waypoint and the visible list are set by hand, so the hit sees this ship as the one
    // in sight without any world update.
    s.entitySpeed[kShip] = 6, s.entityWaypoint[kShip] = 3, s.entityRange[kShip] = kShipRange;
    s.visibleCount = 1, s.visibleList[1] = kShip;
    // The torpedo sits 10 short of the ship on the same bearing, and its run equals the distance
    // it has covered.
    s.torpedoX[1] = s.subX + (kShipRange - 10) * std::cos(bearing);
    s.torpedoY[1] = s.subY + (kShipRange - 10) * std::sin(bearing);
    s.torpedoSpeed[1] = 17, s.torpedoRun[1] = kShipRange - 10;
  }

  void setKeyEvents(bool enabled) {
    // Key events are numbered from 1 to kKeyEventCount.
    for (int n = 1; n <= kKeyEventCount; ++n) {
      if (enabled)
        platform.keyboard.enableKeyEvent(n);
      else
        platform.keyboard.disableKeyEvent(n);
    }
  }

  bool allKeyEventsEnabled() const {
    for (int n = 1; n <= kKeyEventCount; ++n) {
      if (!platform.keyboard.enabled(n)) return false;
    }
    return true;
  }

  void hit() { torpedoHit(game, 1, 1); }

  // These are the values every sinking case expects the ship to be left with: moved to (0, -2000),
  // stopped, at waypoint 8 and size 0.
  bool shipParked() const {
    return s.entityX[kShip] == 0 && s.entityY[kShip] == -2000 && s.entitySpeed[kShip] == 0 &&
           s.entityWaypoint[kShip] == 8 && s.entitySize[kShip] == 0;
  }

  int pixel(int x, int y) const { return platform.display.readPixel(x, y); }

  testing::TempDirectory data;
  WatchingHost host;
  Platform platform;
  Game game;
  ControlRoomPanelMarks marks{game};
  GameState& s = game.state;
};

enum class Outcome { SunkUnseen, SunkWatched, Failed };

struct PathCase {
  const char* name;
  float depth, periscopeRaised, away;
  float bearing, scopeBearing;
  float difficulty, type, size;
  Outcome outcome;
};

// Each path ends with all fourteen key events enabled, even those that were off before.
TEST(TorpedoHit, EveryPathSinksOrSparesTheShipAndEnablesTheKeyEvents) {
  // The fields after the name are depth, periscopeRaised, away from the control room, ship
  // bearing, scope bearing, difficulty, type and size. The cases show that a hit is watched or not
  // depending on depth together with periscope state, on the bearing against the scope window, and
  // on whether the control room is shown. Only a watched hit draws an explosion or can fail.
  const PathCase cases[] = {
      {"dead ahead", 0, 1, 0, 0, 0, 0, 4, 10, Outcome::SunkWatched},
      {"30 degrees off", 0, 1, 0, 0.52f, 0, 0, 5, 10, Outcome::SunkWatched},
      {"periscope lowered at depth 20", 20, -1, 0, 0, 0, 0, 4, 10, Outcome::SunkWatched},
      {"periscope raised at depth 45", 45, 1, 0, 0, 0, 0, 4, 10, Outcome::SunkWatched},
      {"to port, the window trained to port", 0, 1, 0, 1.571f, 1.571f, 0, 4, 10, Outcome::SunkWatched},
      {"type 7 of size 25 counts 50", 0, 1, 0, 0, 0, 0, 7, 25, Outcome::SunkWatched},
      {"60 degrees off", 0, 1, 0, 1.05f, 0, 0, 4, 10, Outcome::SunkUnseen},
      {"to port, the window ahead", 0, 1, 0, 1.571f, 0, 0, 4, 10, Outcome::SunkUnseen},
      {"periscope lowered at depth 30", 30, -1, 0, 0, 0, 0, 4, 10, Outcome::SunkUnseen},
      {"depth 46", 46, 1, 0, 0, 0, 0, 4, 10, Outcome::SunkUnseen},
      {"another screen shown", 0, 1, 1, 0, 0, 0, 4, 10, Outcome::SunkUnseen},
      {"an unseen hit never fails", 50, 1, 0, 0, 0, 12, 4, 10, Outcome::SunkUnseen},
      {"an unseen hit never blows up the boat", 50, 1, 0, 0, 0, 0, 7, 30, Outcome::SunkUnseen},
      {"difficulty 12 always fails", 0, 1, 0, 0, 0, 12, 4, 10, Outcome::Failed},
  };
  for (const PathCase& c : cases) {
    Hit hit;
    GameState& s = hit.s;
    s.depth = c.depth, s.periscopeRaised = c.periscopeRaised, s.awayFromControlRoom = c.away;
    s.scopeBearing = c.scopeBearing, s.difficulty = c.difficulty;
    hit.place(c.bearing, c.type, c.size);
    const float shipX = s.entityX[kShip];
    // All key events are switched off first, so the later check proves that the hit turns them on
    // and did not simply leave them as they were.
    hit.setKeyEvents(false);
    hit.hit();
    EXPECT_TRUE(hit.allKeyEventsEnabled()) << c.name;
    EXPECT_EQ(s.torpedoSpent[1], 1) << c.name;
    // Only a watched hit, whether it sinks the ship or fails, leaves an explosion height.
    EXPECT_EQ(s.explosionHeight > 0, c.outcome != Outcome::SunkUnseen) << c.name;
    const auto log = readLog(hit.game);
    // A failed hit leaves the ship where it was, slowed to 1.75, with no log entry.
    if (c.outcome == Outcome::Failed) {
      EXPECT_EQ(s.entityX[kShip], shipX) << c.name;
      EXPECT_EQ(s.entitySpeed[kShip], 1.75f) << c.name;
      EXPECT_TRUE(log.entries.empty()) << c.name;
      continue;
    }
    EXPECT_TRUE(hit.shipParked()) << c.name;
    ASSERT_EQ(log.entries.size(), 1U) << c.name;
    // The single log entry carries the platform's date at the moment of sinking.
    EXPECT_EQ(log.entries[0].dateSunk, hit.platform.dateText()) << c.name;
  }
}

// The failure check is the first random number the hit draws.
TEST(TorpedoHit, AtDifficulty9AWatchedHitFailsWhenTheDrawIsBelowThreeQuarters) {
  int failures = 0;
  for (int seed = 0; seed < 16; ++seed) {
    Hit hit;
    hit.s.difficulty = 9;
    // The same seed is set twice: once to peek at the first draw, then again so the hit draws that
    // same number. Across 16 seeds both outcomes must occur, so a hit that always fails or never
    // fails cannot pass.
    hit.platform.seedRandom(seed);
    const double draw = hit.platform.random();
    hit.platform.seedRandom(seed);
    hit.hit();
    const bool failed = hit.s.entitySpeed[kShip] == 1.75f;
    EXPECT_EQ(failed, draw < 0.75) << "seed " << seed << " draws " << draw;
    failures += failed ? 1 : 0;
  }
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 16);
}

// A watched ship that looks bigger than 50 (a small hull counts double) takes the boat with
// it: the loss sequence, then the question to play again.
TEST(TorpedoHit, AWatchedShipAbove50LosesTheBoatBeforeItSinks) {
  const struct { float type, size; } cases[] = {{4, 50.5f}, {7, 25.5f}};  // a small hull of 25.5 counts 51
  for (const auto& c : cases) {
    Hit hit;
    hit.place(0, c.type, c.size);
    // The typed-ahead N answers the play-again question, so the game ends with ProgramEnd instead
    // of waiting for a key.
    hit.host.type(KeyPress{'N', 0});
    EXPECT_THROW(testing::playOn(hit.game, [&] { hit.hit(); }), ProgramEnd) << c.type << " " << c.size;
    EXPECT_EQ(hit.host.tones.front(), (Tone{800, 9})) << "the loss sequence starts";
    // The ship was placed dead ahead on the boat's y, and that y is unchanged, so the ship was
    // never parked at -2000.
    EXPECT_EQ(hit.s.entityY[kShip], hit.s.subY) << "not sunk";
  }
}

TEST(Explosion, ShipOfSize10) {
  Hit hit;
  hit.hit();
  const GameState& s = hit.s;
  EXPECT_NEAR(s.explosionHeight, 43.81f, 0.01f);  // 10^1.6 + 4
  EXPECT_NEAR(s.explosionStep, 3.921f, 0.001f);   // 12 steps each way
  EXPECT_NEAR(s.explosionWidth, 0.9957f, 0.0001f);
  // A ship dead ahead is drawn at the window's centre column, 160 of 320.
  EXPECT_EQ(s.explosionX, 160);
  // Twice the size plus twenty: size 10 gives 40 pieces.
  EXPECT_EQ(s.debrisCount, 40);
}

TEST(Explosion, DebrisIsTwiceTheSizeAndTwentyAtMostSixty) {
  const struct {
    float type, size, pieces;
  } cases[] = {{4, 10.7f, 41}, {4, 20, 60}, {4, 50, 60}, {7, 10, 60}, {7, 25, 60}, {5, 0.5f, 21}};
  for (const auto& c : cases) {
    Hit hit;
    hit.place(0, c.type, c.size);
    hit.hit();
    EXPECT_EQ(hit.s.debrisCount, c.pieces) << c.type << " " << c.size;
  }
}

// Near the window's sides the column reaches off the screen; its edges stop at the border.
TEST(Explosion, ColumnEdgesStayOnTheScreen) {
  const struct {
    float bearing;
    float firstEdge;
  } cases[] = {{0.78f, 0}, {5.5f, 319}};
  for (const auto& c : cases) {
    Hit hit;
    hit.place(c.bearing, 4, 10);
    hit.hit();
    EXPECT_EQ(hit.s.explosionEdge[1], c.firstEdge) << c.bearing;
    // Edges are numbered from 1 to kExplosionEdgeCount, and each must lie between 0 and 319.
    for (int n = 1; n <= kExplosionEdgeCount; ++n) {
      EXPECT_GE(hit.s.explosionEdge[static_cast<std::size_t>(n)], 0) << n;
      EXPECT_LE(hit.s.explosionEdge[static_cast<std::size_t>(n)], 319) << n;
    }
  }
}

// What the window shows over the explosion, seen at every wait.
struct ExplosionWatch {
  // 99 is below every row scanned, so the value stays 99 if the column never shows.
  int highestColumnRow = 99;  // at the column's centre, colour 2 above the waterline
  bool darkReflection = false;
  bool columnGoneWhenDebrisFlies = false;
  bool debris = false, fragments = false;

  void look(const Hit& hit) {
    const bool debrisBefore = debris;
    // Rows 0 to 78 lie above the waterline at row 79. Colour 3 counts as debris, and colour 0 seen
    // after debris has flown counts as fragments.
    for (int y = 0; y < 79; ++y) {
      if (hit.pixel(160, y) == 2) highestColumnRow = std::min(highestColumnRow, y);
      for (int x = 0; x < 320; ++x) {
        debris = debris || hit.pixel(x, y) == 3;
        fragments = fragments || (debrisBefore && hit.pixel(x, y) == 0);
      }
    }
    // Row 80 lies just below the waterline; colour 0 at the centre there is the dark reflection.
    darkReflection = darkReflection || hit.pixel(160, 80) == 0;
    // The column is checked only on the look where debris first appears, and it must already be
    // gone by then.
    if (debris && !debrisBefore) columnGoneWhenDebrisFlies = !columnShown(hit);
  }

  static bool columnShown(const Hit& hit) {
    for (int y = 0; y < 79; ++y) {
      if (hit.pixel(160, y) == 2) return true;
    }
    return false;
  }
};

TEST(Explosion, TheColumnRisesAndFallsThenDebrisFliesAndNoKeyEventInterrupts) {
  Hit hit;
  ExplosionWatch watch;
  bool typed = false;
  hit.host.watch = [&] {
    watch.look(hit);
    // F1 is typed on the first wait only, while the hit has the key events off. orderedSpeed
    // staying 0 then shows the key was not handled during the explosion.
    if (!typed) hit.host.type(KeyPress{0, scan::kF1});
    typed = true;
  };
  hit.hit();
  EXPECT_EQ(watch.highestColumnRow, 36);  // 79 less 11 steps of 3.92
  EXPECT_TRUE(watch.darkReflection);
  EXPECT_TRUE(watch.columnGoneWhenDebrisFlies);
  EXPECT_TRUE(watch.debris);
  EXPECT_TRUE(watch.fragments);
  EXPECT_EQ(hit.s.orderedSpeed, 0) << "F1 was pressed while the events were off";
  // The column's foot on the waterline stays until the window is redrawn without the ship.
  EXPECT_EQ(hit.pixel(160, 79), 1);
}

}  // namespace
}  // namespace subpatrol
