/*
 * Reads typed lines key by key for the game's prompts, echoing each character or a star, and turns
 * comma-separated entries into numbers. promptAndRead prints the prompt and holds a ReadingLine
 * for the whole read, so the host hears when typing starts and stops. A masked read is also
 * bracketed by beginSecret and endSecret. inputNumbers repeats inputLine until the entry is blank
 * or parseNumberList accepts it, printing "?Redo from start" between tries.
 */
#include "platform/console_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace subpatrol {
namespace {

// Once 254 characters are held, further printable keys are ignored, but Enter still ends the line.
constexpr std::size_t kLongestLine = 254;
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = 27;

// Steps the cursor back one cell, across the start of a row.
void cursorBack(Display& display) {
  int row = display.cursorRow(), column = display.cursorColumn() - 1;
  // Column 1 wraps to column 40 of the row above, so row 3 column 1 becomes row 2 column 40; row 1
  // cannot go higher.
  if (column < 1) {
    column = Display::kColumns;
    row = std::max(row - 1, 1);
  }
  display.locate(row, column);
}

void eraseLastCharacter(Display& display) {
  cursorBack(display);
  const int row = display.cursorRow(), column = display.cursorColumn();
  // The blank is printed from the erased cell, and locate then returns the cursor there so the
  // next typed character replaces it.
  display.printText(" ");
  display.locate(row, column);
}

std::string readTypedLine(Platform& platform, bool masked) {
  std::string typed;
  for (;;) {
    const char c = platform.waitForKey()[0];
    if (c == kEnter) return typed;
    if (c == kBackspace || c == kEscape) {
      // Backspace keeps all but one character ("abc" keeps 2); Esc keeps none, so all three cells
      // are erased one at a time.
      const std::size_t keep = c == kBackspace && !typed.empty() ? typed.size() - 1 : 0;
      while (typed.size() > keep) {
        typed.pop_back();
        eraseLastCharacter(platform.display);
      }
    } else if (static_cast<unsigned char>(c) >= ' ' && typed.size() < kLongestLine) {
      typed += c;
      platform.display.printText(masked ? std::string_view("*") : std::string_view(&c, 1));
    }
  }
}

// Tells the host for as long as a line is being typed, on every way out.
class ReadingLine {
 public:
  explicit ReadingLine(Host& host) : host_(host) { host_.readingLine(true); }
  ~ReadingLine() { host_.readingLine(false); }
  ReadingLine(const ReadingLine&) = delete;
  ReadingLine& operator=(const ReadingLine&) = delete;

 private:
  Host& host_;
};

std::string promptAndRead(Platform& platform, std::string_view prompt, InputMode mode, bool masked) {
  platform.display.printText(prompt);
  if (mode != InputMode::PromptOnly) platform.display.printText("? ");
  std::string typed;
  {
    // The guard lives in this inner scope, so readingLine(false) reaches the host before the
    // newline below, and also when the read throws.
    const ReadingLine reading(platform.host());
    if (masked) platform.beginSecret();
    typed = readTypedLine(platform, masked);
    if (masked) platform.endSecret(typed);
  }
  // QuestionStay leaves the cursor just after the typed text.
  if (mode != InputMode::QuestionStay) platform.display.newLine();
  return typed;
}

// Only spaces are trimmed, so "  12 " gives "12" and an all-space entry gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A blank entry counts as 0. strtod must consume the whole text, and any x, p or n letter rejects
// it, so "0x10", "inf" and "nan" fail. "1e999" overflows to infinity and fails the isfinite test.
bool parseNumber(std::string_view text, double& value) {
  text = trimmed(text);
  if (text.empty()) {
    value = 0;
    return true;
  }
  const std::string copy(text);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(value) &&
         copy.find_first_of("xXpPnN") == std::string::npos;
}

}  // namespace

std::string inputLine(Platform& platform, std::string_view prompt, InputMode mode) {
  return promptAndRead(platform, prompt, mode, false);
}

std::string inputSecret(Platform& platform, std::string_view prompt, InputMode mode) {
  return promptAndRead(platform, prompt, mode, true);
}

// Each of the first count-1 numbers needs a comma after it, and the last takes everything left.
// With count 2, "3,4" gives 3 and 4, ",5" gives 0 and 5, "3" fails, and "3,4,5" fails because
// "4,5" is not a number.
bool parseNumberList(std::string_view text, int count, std::vector<double>& numbers) {
  numbers.clear();
  for (int i = 0; i < count; ++i) {
    const auto comma = i + 1 < count ? text.find(',') : std::string_view::npos;
    if (i + 1 < count && comma == std::string_view::npos) return false;
    double value = 0;
    if (!parseNumber(text.substr(0, comma), value)) return false;
    numbers.push_back(value);
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return true;
}

std::vector<double> inputNumbers(Platform& platform, std::string_view prompt, InputMode mode, int count) {
  std::vector<double> numbers;
  for (;;) {
    const std::string typed = inputLine(platform, prompt, mode);
    const bool empty = trimmed(typed).empty();
    if (empty || parseNumberList(typed, count, numbers)) {
      // A blank entry never reaches parsing and gives count zeros.
      if (empty) numbers.assign(static_cast<std::size_t>(count), 0.0);
      return numbers;
    }
    // In this mode the cursor is still on the entry row, so the message needs a row of its own.
    if (mode == InputMode::QuestionStay) platform.display.newLine();
    platform.display.printText("?Redo from start");
    platform.display.newLine();
  }
}

}  // namespace subpatrol
