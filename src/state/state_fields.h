#pragma once
// Every GameState field by its own name, so that tests and people can look at the game
// from outside (the headless host's "state" and "set" commands).
#include <optional>
#include <string>

#include "state/game_state.h"

namespace subpatrol {

// All fields as one JSON object; arrays as JSON arrays indexed as the game indexes them
// (element 0 included); a number that is not finite is null.
std::string gameStateJson(const GameState& state);

// Sets FIELD (no index) or FIELD[index] from text, as given, also outside the game's
// usual ranges. Returns "" or what is wrong.
std::string setGameStateField(GameState& state, const std::string& name, std::optional<int> index,
                              const std::string& value);

}  // namespace subpatrol
