#pragma once
// Every GameState field by its own name, so that tests and people can look at the game
// from outside (the headless host's "state" and "set" commands).
#include <functional>
#include <optional>
#include <string>

#include "state/game_state.h"

namespace subpatrol {

// All fields as one JSON object; arrays as JSON arrays indexed as the game indexes them
// (element 0 included); a number that is not finite is null.
std::string gameStateJson(const GameState& state);

// Every element of the state in the order of the record, arrays of arrays counted through
// as one row after another: `number(name, index, value)` and `text(name, index, value)`,
// with index -1 for a field that is no array.
struct StateElementVisitor {
  std::function<void(const char* name, int index, float value)> number;
  std::function<void(const char* name, int index, const std::string& value)> text;
};
void forEachStateElement(const GameState& state, const StateElementVisitor& visitor);

// Sets FIELD (no index) or FIELD[index] from text, as given, also outside the game's
// usual ranges. Returns "" or what is wrong.
std::string setGameStateField(GameState& state, const std::string& name, std::optional<int> index,
                              const std::string& value);

}  // namespace subpatrol
