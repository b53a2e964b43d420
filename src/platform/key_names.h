#pragma once
// Keys by name, as key scripts and recordings write them: F1..F10, Up, Down, Left, Right,
// Tab, Esc, Enter, Backspace, Space, or one printable character such as D, 5 or d.
#include <optional>
#include <string>

#include "platform/host.h"

namespace subpatrol {

// The key a name stands for; names other than single characters are read in any case.
std::optional<KeyPress> keyNamed(const std::string& name);
// The name of a key; a key without one is "code:N" (a character) or "scan:N" (extended).
std::string nameOfKey(const KeyPress& key);

// A key as the keyboard's poll gives it: one character, or NUL and the scan code.
std::string pollTextOf(const KeyPress& key);
KeyPress keyOfPollText(const std::string& text);

}  // namespace subpatrol
