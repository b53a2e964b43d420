#pragma once
// Typed input lines with a prompt, as the game's screens ask for them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace subpatrol {

// Mode 0: prompt, "? ", the typed text, then the next row. Mode 1: the same but the cursor
// stays after the text. Mode 2: the prompt only (no "? "), then the next row.
enum class InputMode { QuestionNewLine = 0, QuestionStay = 1, PromptOnly = 2 };

// Reads one line of text, echoed as it is typed (Backspace edits, Esc clears, Enter ends).
std::string inputLine(Platform& platform, std::string_view prompt, InputMode mode);

// The same, but masked: each typed character shows as "*". For secrets that must not
// appear on the screen.
std::string inputSecret(Platform& platform, std::string_view prompt, InputMode mode);

// Reads `count` numbers separated by commas; anything else prints "?Redo from start" on
// a new row and asks again. An empty entry gives 0.
std::vector<double> inputNumbers(Platform& platform, std::string_view prompt, InputMode mode, int count);

// The numbers of a typed entry, or nothing when it is not `count` numbers.
bool parseNumberList(std::string_view text, int count, std::vector<double>& numbers);

}  // namespace subpatrol
