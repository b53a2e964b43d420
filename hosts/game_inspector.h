/*
 * Adapts a Game to Inspector: the step count comes from worldSteps, and state reads and field
 * writes go straight to the game's state.
 */
#pragma once
// The headless host's view of the running game.
#include "headless/inspector.h"
#include "state/game.h"
#include "state/state_fields.h"

namespace subpatrol {

class GameInspector : public Inspector {
 public:
  explicit GameInspector(Game& game) : game_(game) {}
  long stepsTaken() const override { return game_.worldSteps; }
  std::string stateJson() const override { return gameStateJson(game_.state); }
  std::string set(const std::string& field, std::optional<int> index, const std::string& value) override {
    return setGameStateField(game_.state, field, index, value);
  }

 private:
  // Held by reference, so the game must outlive the inspector.
  Game& game_;
};

}  // namespace subpatrol
