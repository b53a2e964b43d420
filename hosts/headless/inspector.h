#pragma once
// What the headless host may ask of the running game for its "state", "set" and
// "passes" commands. The host knows nothing of the game beyond this.
#include <optional>
#include <string>

namespace subpatrol {

class Inspector {
 public:
  virtual ~Inspector() = default;
  // World steps taken since the program started.
  virtual long stepsTaken() const = 0;
  // Every game-state field as JSON.
  virtual std::string stateJson() const = 0;
  // Sets a field; returns "" or what is wrong.
  virtual std::string set(const std::string& field, std::optional<int> index, const std::string& value) = 0;
};

}  // namespace subpatrol
