// One pass of the control room's main loop, as the player waits and as the view changes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "control_room/control_room_panel_marks.h"
#include "control_room/main_loop.h"
#include "control_room/panel.h"
#include "control_room/sprite_capture.h"
#include "headless/headless_host.h"
#include "mission/map_squares.h"
#include "mission/mission_files.h"
#include "state/game.h"

namespace subpatrol {
namespace {

// A game in the control room on the headless host with the shipped scenario, the boat
// east of the island of square 6 with the island ahead in the periscope.
struct BenchGame {
  BenchGame()
      : host({}, WallTime{}, nullptr, false), platform(host, SUBPATROL_SHIPPED_DATA), game(platform, 6.0) {
    host.setFrameSource([this](Frame& frame) { platform.display.render(frame); });
    game.panelMarks = &marks;
    platform.display.setGraphicsMode();
    platform.display.setColours(8, 1);
    captureSprites(platform.display, game.sprites);
    GameState& s = game.state;
    loadSilhouettes(platform.files, s);
    loadMap(platform.files, s);
    s.soundOn = 1, s.timeOfDay = 1, s.subX = 4400, s.subY = 6425, s.heading = 3.1416f;
    s.propulsion = 2, s.fuel = 36040, s.battery = 1000, s.oxygen = 1426, s.torpedoesLeft = 24;
    s.periscopeRaised = 1, s.horizonRow = 79, s.scopeSide = 1;
    s.sectorUpper1 = 0.7854f, s.sectorLower1 = -0.1f, s.sectorUpper2 = 6.3f, s.sectorLower2 = 5.4978f;
    enterMapSquare(s);
    drawPanel(game);
  }
  HeadlessHost host;
  Platform platform;
  Game game;
  ControlRoomPanelMarks marks{game};
};

void BM_MainLoopPassQuiet(benchmark::State& state) {
  auto bench = std::make_unique<BenchGame>();
  mainLoopPass(bench->game);  // the redraw that follows the panel
  for (auto _ : state) mainLoopPass(bench->game);
}
BENCHMARK(BM_MainLoopPassQuiet);

void BM_MainLoopPassWithRedraw(benchmark::State& state) {
  auto bench = std::make_unique<BenchGame>();
  for (auto _ : state) {
    bench->game.state.lastViewSignature += 1000;  // the view has changed
    mainLoopPass(bench->game);
  }
}
BENCHMARK(BM_MainLoopPassWithRedraw);

}  // namespace
}  // namespace subpatrol
