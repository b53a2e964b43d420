// One world step at its busiest: the island and all seven vessels in sight, an alert on
// with escorts hunting, and four torpedoes in the water.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <memory>

#include "headless/headless_host.h"
#include "mission/map_squares.h"
#include "mission/mission_files.h"
#include "platform/game_error.h"
#include "state/game.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

// What the steps change and each iteration puts back, so that the scene stays the same.
struct Scene {
  EntityArray x, y, heading, speed, waypoint;
  TubeArray torpedoX, torpedoY, torpedoRun;
};

// Virtual time runs on only while the game waits (for its tones, say). A step still waiting
// a minute after the scene was set waits for the player, at the end of the game: the
// program is ended then, so that the benchmark fails instead of waiting for ever.
class BenchHost : public HeadlessHost {
 public:
  BenchHost() : HeadlessHost({}, WallTime{}, nullptr, false) {}
  bool quitRequested() override { return now() > deadline_; }
  void allowAMinute() { deadline_ = now() + 60; }

 private:
  double deadline_ = 60;
};

// The boat at depth 60 south of the island of square 13, behind another screen (no
// periscope drawing), the vessels around it between 300 and 900 to the north, the
// torpedoes running south into empty sea.
struct BenchGame {
  BenchGame() : platform(host, SUBPATROL_SHIPPED_DATA), game(platform, 6.0) {
    host.setFrameSource([](Frame&) {});
    GameState& s = game.state;
    loadSilhouettes(platform.files, s);
    loadMap(platform.files, s);
    s.soundOn = 1, s.timeOfDay = 1, s.difficulty = 9, s.awayFromControlRoom = 1;
    s.subX = 12939, s.subY = 10300, s.depth = 60, s.heading = 1.5708f;
    s.speed = 4, s.orderedSpeed = 4;
    s.propulsion = 1, s.fuel = 36040, s.battery = 1000, s.oxygen = 1426, s.torpedoesLeft = 20;
    s.alertTimer = 1;
    enterMapSquare(s);
    placeVessels(s);
    launchTorpedoes(s);
    scene = {s.entityX,        s.entityY,  s.entityHeading, s.entitySpeed,
             s.entityWaypoint, s.torpedoX, s.torpedoY,      s.torpedoRun};
  }

  void placeVessels(GameState& s) {
    for (std::size_t e = 2; e <= kEntityCount; ++e) {
      const float bearing = 0.4f + 0.35f * static_cast<float>(e);
      const float range = 200 + 100 * static_cast<float>(e);
      s.entityType[e] = e == 2 ? 2 : static_cast<float>(e);
      s.entityX[e] = s.subX + range * std::cos(bearing);
      s.entityY[e] = s.subY + range * std::sin(bearing);
      s.entitySpeed[e] = 5;
      s.entityHeading[e] = bearing;
      s.entityWaypoint[e] = 3;
      s.entityTargetX[e] = 0;
    }
  }

  void launchTorpedoes(GameState& s) {
    for (std::size_t t = 1; t <= kTubeCount; ++t) {
      s.torpedoX[t] = s.subX;
      s.torpedoY[t] = s.subY;
      s.torpedoHeading[t] = 4.0f + 0.2f * static_cast<float>(t);
      s.torpedoSpeed[t] = 17;
    }
  }

  void restoreScene() {
    GameState& s = game.state;
    s.entityX = scene.x, s.entityY = scene.y, s.entityHeading = scene.heading;
    s.entitySpeed = scene.speed, s.entityWaypoint = scene.waypoint;
    s.torpedoX = scene.torpedoX, s.torpedoY = scene.torpedoY, s.torpedoRun = scene.torpedoRun;
    s.subX = 12939, s.subY = 10300, s.alertTimer = 1, s.oxygen = 1426, s.battery = 1000;
    host.allowAMinute();
  }

  BenchHost host;
  Platform platform;
  Game game;
  Scene scene;
};

void BM_WorldStepBusiest(benchmark::State& state) {
  auto bench = std::make_unique<BenchGame>();
  const GameState& s = bench->game.state;
  try {
    worldStep(bench->game);
    bench->restoreScene();
    if (s.visibleCount != kEntityCount) state.SkipWithError("not every entity is in sight");
    for (auto _ : state) {
      worldStep(bench->game);
      bench->restoreScene();
    }
  } catch (const ProgramEnd&) {
    state.SkipWithError("the step waited for the player");
    return;
  }
  if (s.torpedoSpeed[1] == 0 || s.torpedoSpeed[4] == 0) state.SkipWithError("a torpedo stopped");
}
BENCHMARK(BM_WorldStepBusiest);

}  // namespace
}  // namespace subpatrol
