#include "control_room/main_loop.h"

#include <cmath>
#include <string>

#include "control_room/helm.h"
#include "control_room/instrument_step.h"
#include "control_room/panel.h"
#include "control_room/periscope_window.h"
#include "mission/command_keys.h"
#include "platform/keyboard.h"
#include "state/codes.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

// Keys typed ahead beyond the first are thrown away, so every pass sees at most one
// fresh key.
constexpr int kFlushPolls = 20;

constexpr float kSignatureChange = 5;  // a smaller change of the view is not redrawn
constexpr float kEyeAboveWater = 21;   // depth: the boat itself still looks out
constexpr float kPeriscopeAboveWater = 46;

void readKey(Game& game) {
  game.state.lastKey = pollCommandKey(game);
  for (int i = 0; i < kFlushPolls; ++i) game.platform.pollKey();
}

// Every key reaches the command keys, the helm letters too; a key that opens another
// screen does not come back.
void letterCommands(Game& game) {
  const std::string key = game.state.lastKey;
  if (key.empty()) return;
  helmLetterKey(game, key);
  game.platform.checkEvents();
  commandKeys(game, key);
}

bool windowCanBeSeen(const GameState& state) {
  return state.depth < kEyeAboveWater ||
         (state.depth < kPeriscopeAboveWater && state.periscopeRaised == Periscope::kRaised);
}

}  // namespace

// A change that cannot be seen is still taken over as the last signature. Another screen
// that runs the world behind it draws for itself.
void periscopeRedrawDecision(Game& game) {
  GameState& state = game.state;
  if (state.awayFromControlRoom == Away::kOnOtherScreen) return;
  const float signature = state.viewSum[kEntityCount];
  if (std::fabs(state.lastViewSignature - signature) < kSignatureChange) return;
  state.lastViewSignature = signature;
  if (windowCanBeSeen(state)) drawPeriscopeWindow(game);
}

void enterControlRoom(Game& game) {
  game.state.awayFromControlRoom = Away::kInControlRoom;
  drawPanel(game);
  for (int n = 1; n <= kKeyEventCount; ++n) game.platform.keyboard.enableKeyEvent(n);
  bindKeyEvents(game);
  mainLoop(game);
}

// One pass is one step of the world. It waits for its step to come due before its key
// poll, then runs its actions back to back, the key events between them. The periscope
// window's redraw decision ends the pass.
void mainLoop(Game& game) {
  for (;;) mainLoopPass(game);
}

void mainLoopPass(Game& game) {
  game.pace.beginPass(game.platform);
  readKey(game);
  game.platform.checkEvents();
  letterCommands(game);
  game.platform.checkEvents();
  controlRoomStep(game);
  game.platform.checkEvents();
  worldStep(game);
  periscopeRedrawDecision(game);
}

}  // namespace subpatrol
