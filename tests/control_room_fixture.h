#pragma once
// A game in the control room on the headless host, with every tone it sounds recorded:
// the sprites are captured, the start values set and the panel drawn and marked.
#include <utility>
#include <vector>

#include "control_room/control_room_panel_marks.h"
#include "control_room/panel.h"
#include "control_room/sprite_capture.h"
#include "headless/headless_host.h"
#include "platform/keyboard.h"
#include "state/game.h"
#include "test_support.h"

namespace subpatrol::testing {

struct Tone {
  double frequencyHz;
  double ticks;
  bool operator==(const Tone&) const = default;
};

// Keeps the tones as well as sounding them nowhere.
class ToneRecordingHost : public HeadlessHost {
 public:
  explicit ToneRecordingHost(std::vector<ScriptCommand> script = {}, bool endWithScript = false)
      : HeadlessHost(std::move(script), WallTime{}, nullptr, endWithScript) {}

  void playTone(double start, double frequency, double duration) override {
    if (frequency > 0) tones.push_back({frequency, quantizeTicks(duration * kTicksPerSecond)});
    HeadlessHost::playTone(start, frequency, duration);
  }

  std::vector<Tone> tones;
};

struct ControlRoomFixture {
  // With a script that ends the program once it is done, a main loop can be left.
  explicit ControlRoomFixture(std::vector<ScriptCommand> script = {}, bool endWithScript = false)
      : host(std::move(script), endWithScript), platform(host, data.path()), game(platform, 6.0) {
    platform.display.setGraphicsMode();
    platform.display.setColours(8, 1);
    game.panelMarks = &marks;
    captureSprites(platform.display, game.sprites);
    setStartValues(game.state);
    drawPanel(game);
  }

  static void setStartValues(GameState& s) {
    s.soundOn = 1, s.timeOfDay = 1;
    s.subX = 7500, s.subY = 7500;
    s.propulsion = 2, s.fuel = 36040, s.battery = 1000, s.oxygen = 1426;
    s.heading = 1.507f, s.periscopeRaised = -1, s.horizonRow = 79, s.torpedoesLeft = 24;
    s.scopeSide = 1;
    s.sectorUpper1 = 0.7854f, s.sectorLower1 = -0.1f;
    s.sectorUpper2 = 6.3f, s.sectorLower2 = 5.4978f;
    s.depthNeedleX = 36, s.depthNeedleY = 114;
    s.speedNeedleX = 103, s.speedNeedleY = 114;
    s.headingNeedleX = 170, s.headingNeedleY = 114;
  }

  // The helm's key events, enabled and bound as on entering the control room.
  void enableKeyEvents() {
    for (int n = 1; n <= kKeyEventCount; ++n) platform.keyboard.enableKeyEvent(n);
  }

  // A key event delivered at the next checkpoint.
  void pressEvent(std::uint8_t scanCode) {
    host.type(KeyPress{0, scanCode});
    platform.checkEvents();
  }

  int pixel(int x, int y) const { return platform.display.readPixel(x, y); }

  TempDirectory data;
  ToneRecordingHost host;
  Platform platform;
  Game game;
  ControlRoomPanelMarks marks{game};
};

}  // namespace subpatrol::testing
