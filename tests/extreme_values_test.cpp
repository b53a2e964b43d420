// No number that a "set" or the hidden position entry's typed coordinates can bring (huge,
// not finite) may hang the game, crash it or reach outside the raster: for every field in
// turn, one world step and one redraw of every screen with such a value in it. A case that
// runs too long is reported by name before the run is stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "control_room/control_room_panel_marks.h"
#include "control_room/main_loop.h"
#include "control_room/sprite_capture.h"
#include "game_inspector.h"
#include "headless/headless_host.h"
#include "log/game_control.h"
#include "log/log_screen.h"
#include "mission/map_squares.h"
#include "mission/mission_files.h"
#include "mission/radio_room.h"
#include "platform/game_error.h"
#include "screen_switches.h"
#include "state/screens.h"
#include "state/state_fields.h"
#include "stations/area_chart.h"
#include "stations/damage_report.h"
#include "stations/ocean_chart.h"
#include "stations/radar_screen.h"
#include "test_support.h"

namespace subpatrol {
namespace {

const char* const kValues[] = {"1e30", "-1e30", "1e9", "-1e9", "nan", "inf", "-inf"};

struct ScreenUnderTest {
  const char* name;
  void (*run)(Game&);
};

void radioRoomAndBack(Game& game) { radioRoom(game); }

const ScreenUnderTest kScreens[] = {
    {"control room", enterControlRoom}, {"radar", radarScreen},
    {"ocean chart", oceanChart},        {"area chart", areaChart},
    {"damage report", damageReport},    {"captain's log", captainsLogScreen},
    {"game control", gameControl},      {"radio room", radioRoomAndBack},
};

// Stops the whole run, naming the case, when one case takes far too long: a hang.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    done_ = true;
    thread_.join();
  }
  void start(std::string name) {
    const std::lock_guard lock(mutex_);
    name_ = std::move(name);
    started_ = std::chrono::steady_clock::now();
  }

 private:
  void watch() {
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::lock_guard lock(mutex_);
      if (std::chrono::steady_clock::now() - started_ > std::chrono::seconds(20)) {
        std::fprintf(stderr, "hangs: %s\n", name_.c_str());
        std::_Exit(1);
      }
    }
  }

  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::string name_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

// A busy patrol: orders 2 loaded, the boat south of the island of square 13 with the
// periscope up, every vessel in sight, an alert on and two torpedoes running.
GameState busyPatrol(Platform& platform) {
  GameState s;
  loadSilhouettes(platform.files, s);
  loadMap(platform.files, s);
  loadCourse(platform.files, s, 2);
  platform.files.close(1);
  s.soundOn = 1, s.timeOfDay = 1, s.difficulty = 1;
  s.subX = 12939, s.subY = 10300, s.depth = 30, s.heading = 1.5708f, s.periscopeRaised = 1;
  s.speed = 4, s.orderedSpeed = 6, s.propulsion = 1, s.rudder = 0.005f, s.diveRate = 1;
  s.fuel = 20000, s.battery = 80, s.oxygen = 1000, s.torpedoesLeft = 20, s.tubesReady = 1;
  s.scopeSide = 1, s.sectorUpper1 = 0.7854f, s.sectorLower1 = -0.1f;
  s.sectorUpper2 = 6.3f, s.sectorLower2 = 5.4978f, s.horizonRow = 79, s.alertTimer = 1;
  s.depthNeedleX = 36, s.depthNeedleY = 114, s.speedNeedleX = 103, s.speedNeedleY = 114;
  s.headingNeedleX = 170, s.headingNeedleY = 114;
  s.compartmentDamaged[3] = 1, s.damageTally = 1;
  enterMapSquare(s);
  for (int e = 2; e <= kEntityCount; ++e) {
    s.entityX[static_cast<std::size_t>(e)] = s.subX + 100.0f * static_cast<float>(e - 5);
    s.entityY[static_cast<std::size_t>(e)] = s.subY + 300;
    s.entitySpeed[static_cast<std::size_t>(e)] = 5;
  }
  for (std::size_t t = 1; t <= 2; ++t) {
    s.torpedoX[t] = s.subX, s.torpedoY[t] = s.subY + 100.0f * static_cast<float>(t);
    s.torpedoSpeed[t] = 17, s.torpedoHeading[t] = 1.5708f;
  }
  return s;
}

struct FieldElement {
  std::string name;
  std::optional<int> index;
};

// Every number of the state a "set" can reach, from the names and sizes of the state dump.
// Of the arrays of a hundred elements and more, whose elements all play the same part,
// the first, second and last.
std::vector<FieldElement> settableNumbers(const GameState& state) {
  std::vector<FieldElement> elements;
  const std::string json = gameStateJson(state);
  for (std::size_t at = json.find('"'); at != std::string::npos; at = json.find("\n\"", at)) {
    if (json[at] == '\n') ++at;
    const std::size_t end = json.find('"', at + 1);
    const std::string name = json.substr(at + 1, end - at - 1);
    const char first = json[end + 3];
    if (first == '"' || json.compare(end + 3, 2, "[[") == 0 || json.compare(end + 3, 2, "[\"") == 0) {
      at = end;
      continue;  // texts and tables: not numbers a "set" can reach
    }
    if (first != '[') {
      elements.push_back({name, std::nullopt});
    } else {
      const std::size_t close = json.find(']', end);
      const int size = static_cast<int>(std::count(json.begin() + static_cast<long>(end),
                                                   json.begin() + static_cast<long>(close), ',')) +
                       1;
      for (int i = 0; i < size; ++i) {
        if (size < 20 || i < 2 || i == size - 1) elements.push_back({name, i});
      }
    }
    at = end;
  }
  return elements;
}

// One screen drawn once from a state with the value in it; the world steps once.
void runScreen(const std::filesystem::path& data, const GameState& base, const SpriteSet& sprites,
               const FieldElement& element, const char* value, const ScreenUnderTest& screen) {
  HeadlessHost host({PassesCommand{1}}, WallTime{}, nullptr, true);
  host.setFrameSource([](Frame&) {});
  Platform platform(host, data);
  Game game(platform, 6.0);
  ControlRoomPanelMarks marks(game);
  game.panelMarks = &marks;
  GameInspector inspector(game);
  host.setInspector(&inspector);
  game.state = base;
  game.sprites = sprites;
  platform.display.setGraphicsMode();
  platform.display.setColours(8, 1);
  ASSERT_EQ(setGameStateField(game.state, element.name, element.index, value), "");
  try {
    testing::playOn(game, [&] { screen.run(game); });
  } catch (const ScreenSwitch&) {
  } catch (const ProgramEnd&) {
  } catch (const GameError&) {  // the game's own clean stop, such as an illegal colour
  }
}

TEST(ExtremeValues, NoNumberHangsOrCrashesAnyScreen) {
  testing::TempDirectory data;
  testing::copyShippedData(data.path());
  HeadlessHost host({}, WallTime{}, nullptr, false);
  Platform platform(host, data.path());
  SpriteSet sprites;
  captureSprites(platform.display, sprites);
  const GameState base = busyPatrol(platform);
  Watchdog watchdog;
  for (const FieldElement& element : settableNumbers(base)) {
    for (const char* value : kValues) {
      for (const ScreenUnderTest& screen : kScreens) {
        std::ostringstream name;
        name << element.name;
        if (element.index) name << '[' << *element.index << ']';
        name << ' ' << value << " on the " << screen.name;
        watchdog.start(name.str());
        SCOPED_TRACE(name.str());
        runScreen(data.path(), base, sprites, element, value, screen);
      }
    }
  }
}

}  // namespace
}  // namespace subpatrol
