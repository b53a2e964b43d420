#pragma once
// A station screen opened from the control room on the headless host: keys from a script,
// the helm's key events on, the world behind it, and the screen it leaves for.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control_room/helm.h"
#include "control_room_fixture.h"
#include "game_inspector.h"
#include "platform/game_error.h"
#include "state/screens.h"

namespace subpatrol::testing {

// A run still waiting for keys after this much virtual time is ended.
constexpr double kStationDeadline = 30;

inline std::vector<KeyPress> keysOf(const std::string& text) {
  std::vector<KeyPress> keys;
  for (const char c : text) keys.push_back(KeyPress{c, 0});
  return keys;
}

inline std::vector<ScriptCommand> withDeadline(std::vector<ScriptCommand> script) {
  script.push_back(WaitCommand{kStationDeadline});
  return script;
}

class StationRun {
 public:
  explicit StationRun(std::vector<ScriptCommand> script, bool endWithScript = true)
      : room_(std::move(script), endWithScript), inspector_(room_.game) {
    room_.host.setInspector(&inspector_);
    room_.enableKeyEvents();
    bindKeyEvents(room_.game);
    state().requiredTimeOfDay = -1;  // no rendezvous
  }

  GameState& state() { return room_.game.state; }
  Game& game() { return room_.game; }
  Keyboard& keyboard() { return room_.platform.keyboard; }
  const Display& display() const { return room_.platform.display; }
  // Keys waiting before the screen's first look at the keyboard.
  void type(KeyPress key) { room_.host.type(key); }
  void typeAhead(const std::string& keys) {
    for (const KeyPress key : keysOf(keys)) type(key);
  }
  void place(int e, float x, float y) {
    state().entityX[e] = x;
    state().entityY[e] = y;
  }

  int pixel(int x, int y) const { return room_.pixel(x, y); }
  // A row of the text grid without its trailing blanks.
  std::string row(int number) const {
    std::string text;
    for (int column = 1; column <= Display::kColumns; ++column) {
      text += static_cast<char>(display().textCharacterAt(number, column));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  // The screen `screen` switched to; nothing when the run ended while it waited.
  std::optional<Screen> run(void (*screen)(Game&)) {
    try {
      screen(room_.game);
    } catch (const ScreenSwitch& change) {
      return change.next;
    } catch (const ProgramEnd&) {
    }
    return std::nullopt;
  }

 protected:
  ControlRoomFixture room_;
  GameInspector inspector_;
};

}  // namespace subpatrol::testing
