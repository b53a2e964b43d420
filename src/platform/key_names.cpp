/*
 * Turns key names into KeyPress values and back, and KeyPress values into a poll-text form and
 * back. A single printable character names itself; otherwise a fixed table of names, matched in
 * any case, is tried, then "code:N" for an ordinary character and "scan:N" for an extended key.
 * nameOfKey tries the same table first, so every key keyNamed can make gets a name that reads back
 * to it.
 */
#include "platform/key_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace subpatrol {
namespace {

KeyPress extended(std::uint8_t scanCode) { return KeyPress{0, scanCode}; }

// Built once on first use; each key appears only once, so lookups in either direction are
// unambiguous.
const std::array<std::pair<const char*, KeyPress>, 19>& namedKeys() {
  static const std::array<std::pair<const char*, KeyPress>, 19> keys = {{
      {"F1", extended(scan::kF1)},      {"F2", extended(scan::kF1 + 1)},   {"F3", extended(scan::kF1 + 2)},
      {"F4", extended(scan::kF1 + 3)},  {"F5", extended(scan::kF1 + 4)},   {"F6", extended(scan::kF1 + 5)},
      {"F7", extended(scan::kF1 + 6)},  {"F8", extended(scan::kF1 + 7)},   {"F9", extended(scan::kF1 + 8)},
      {"F10", extended(scan::kF1 + 9)}, {"Up", extended(scan::kUp)},       {"Down", extended(scan::kDown)},
      {"Left", extended(scan::kLeft)},  {"Right", extended(scan::kRight)}, {"Tab", KeyPress{'\t', 0}},
      {"Esc", KeyPress{27, 0}},         {"Enter", KeyPress{'\r', 0}},      {"Backspace", KeyPress{'\b', 0}},
      {"Space", KeyPress{' ', 0}},
  }};
  return keys;
}

bool sameInAnyCase(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<int> numberAfter(const std::string& name, const std::string& prefix) {
  // The prefix, matched case-sensitively, must start the name and be followed by one to three
  // digits: "code:" and "code:1234" give nothing, and "scan:300" fails the 255 check.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 3) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    value = value * 10 + (name[i] - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

}  // namespace

std::optional<KeyPress> keyNamed(const std::string& name) {
  // A single printable character wins over the table, so "F" is the letter, not a function key.
  if (name.size() == 1 && std::isprint(static_cast<unsigned char>(name[0]))) return KeyPress{name[0], 0};
  for (const auto& [keyName, key] : namedKeys()) {
    if (sameInAnyCase(name, keyName)) return key;
  }
  // Character 0 marks an extended key, so "code:0" names nothing.
  if (const auto code = numberAfter(name, "code:"); code && *code != 0) {
    return KeyPress{static_cast<char>(*code), 0};
  }
  if (const auto code = numberAfter(name, "scan:")) return extended(static_cast<std::uint8_t>(*code));
  return std::nullopt;
}

std::string nameOfKey(const KeyPress& key) {
  for (const auto& [keyName, named] : namedKeys()) {
    if (named == key) return keyName;
  }
  const auto c = static_cast<unsigned char>(key.character);
  // Control characters not in the table, such as 1, become "code:1"; the unsigned value keeps high
  // characters in 128..255.
  if (c == 0) return "scan:" + std::to_string(key.scanCode);
  if (std::isprint(c)) return std::string(1, key.character);
  return "code:" + std::to_string(c);
}

// An ordinary key is its one character; an extended key is a NUL followed by its scan code.
std::string pollTextOf(const KeyPress& key) {
  if (key.character != 0) return std::string(1, key.character);
  return std::string{'\0', static_cast<char>(key.scanCode)};
}

KeyPress keyOfPollText(const std::string& text) {
  // Anything else, including a longer text, is read as its first character alone; empty text gives
  // character 0 with scan code 0.
  if (text.size() == 2 && text[0] == '\0') return KeyPress{0, static_cast<std::uint8_t>(text[1])};
  return KeyPress{text.empty() ? '\0' : text[0], 0};
}

}  // namespace subpatrol
