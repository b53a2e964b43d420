#pragma once
// The headless host's script: what the player types, when, and when to take a picture.
//   key NAME      one key: F1..F10, Up, Down, Left, Right, Tab, Esc, Enter, Backspace,
//                 Space, or a single character such as D, 5 or d
//   type TEXT     each character of TEXT as a key
//   wait SECONDS  let this much virtual time pass (decimals allowed)
//   shot FILE.png save the current picture
//   snap SECONDS FILE.png  save the picture SECONDS later, wherever the game is then
//   state FILE.json      write every game-state field
//   set FIELD VALUE      change a field between two passes; FIELD[I] for an array element
//   passes N      let the world take N more steps before the next command
// One command a line; "#" starts a comment; blank lines are ignored. A wait longer than a
// year of virtual time, more than a billion passes or an index beyond the int range is a
// mistake in the script, refused before anything runs.
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

inline constexpr double kMostWaitSeconds = 365.0 * 24 * 60 * 60;
inline constexpr long kMostPasses = 1'000'000'000;

struct KeysCommand {
  std::vector<KeyPress> keys;
};
struct WaitCommand {
  double seconds = 0;
};
struct ShotCommand {
  std::string file;
};
struct SnapCommand {
  double seconds = 0;
  std::string file;
};
struct StateCommand {
  std::string file;
};
struct SetCommand {
  std::string field;
  std::optional<int> index;
  std::string value;
};
struct PassesCommand {
  long count = 0;
};
using ScriptCommand =
    std::variant<KeysCommand, WaitCommand, ShotCommand, SnapCommand, StateCommand, SetCommand, PassesCommand>;

// Parses a whole script; a bad line sets `error` to "line N: what is wrong".
std::optional<std::vector<ScriptCommand>> parseKeyScript(std::istream& in, std::string& error);

}  // namespace subpatrol
