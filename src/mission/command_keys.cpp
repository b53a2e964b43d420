#include "mission/command_keys.h"

#include "state/start_up.h"

namespace subpatrol {
namespace {

constexpr char kEscape = 27;

// "5": rudder amidships and hold depth; the screen goes on.
void stopTurnAndDive(GameState& state) {
  state.rudder = 0;
  state.diveRate = 0;
}

}  // namespace

void commandKeys(Game& game, const std::string& key) {
  // "R" (the damage report) comes first in the order; its screen is not built yet.
  commandKeysNoReport(game, key);
}

void commandKeysNoReport(Game& game, const std::string& key) {
  if (key == "5") return stopTurnAndDive(game.state);
  if (!key.empty() && key[0] == kEscape) endProgram(game);
}

}  // namespace subpatrol
