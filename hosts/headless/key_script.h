#pragma once
// The headless host's script: what the player types, when, and when to take a picture.
//   key NAME      one key: F1..F10, Up, Down, Left, Right, Tab, Esc, Enter, Backspace,
//                 Space, or a single character such as D, 5 or d
//   type TEXT     each character of TEXT as a key
//   wait SECONDS  let this much virtual time pass (decimals allowed)
//   shot FILE.png save the current picture
// One command a line; "#" starts a comment; blank lines are ignored.
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace subpatrol {

struct KeysCommand {
  std::vector<KeyPress> keys;
};
struct WaitCommand {
  double seconds = 0;
};
struct ShotCommand {
  std::string file;
};
using ScriptCommand = std::variant<KeysCommand, WaitCommand, ShotCommand>;

// The key a NAME of a "key" command stands for.
std::optional<KeyPress> keyNamed(const std::string& name);

// Parses a whole script; a bad line sets `error` to "line N: what is wrong".
std::optional<std::vector<ScriptCommand>> parseKeyScript(std::istream& in, std::string& error);

}  // namespace subpatrol
