#include "control_room/main_loop.h"

#include <string>

#include "control_room/helm.h"
#include "control_room/instrument_step.h"
#include "mission/command_keys.h"
#include "world/world_step.h"

namespace subpatrol {
namespace {

// Keys typed ahead beyond the first are thrown away, so every pass sees at most one
// fresh key.
constexpr int kFlushPolls = 20;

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

}  // namespace

// One pass is one step of the world. It waits for its step to come due before its key
// poll, then runs its actions back to back, the key events between them. The world step
// ends the pass with the periscope window's redraw decision.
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
}

}  // namespace subpatrol
