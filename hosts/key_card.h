#pragma once
// The key card: every key of the patrol and of the window, grouped as the player meets
// them. Each page fits the game's own text screen (at most 23 lines of 40 characters), so
// that the window can show it in the game's letters; --help and the README print it whole.
#include <string>
#include <string_view>
#include <vector>

namespace subpatrol {

inline constexpr int kKeyCardColumns = 40;
inline constexpr int kKeyCardLines = 23;

using KeyCardPage = std::vector<std::string_view>;

const std::vector<KeyCardPage>& keyCardPages();

// Every page, a blank line between them.
std::string keyCardText();

}  // namespace subpatrol
