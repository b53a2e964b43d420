/*
 * Tests console line entry on a scripted platform. The `ConsoleInput` fixture builds a
 * `TestPlatform` whose script types the given keys one at a time, then `inputLine`, `inputSecret`
 * or `inputNumbers` runs against it. Afterwards the text grid is read back row by row, together
 * with the cursor position. Parameterized cases cover the three prompt modes, editing keys,
 * masking of secrets, and number lists that are re-asked with "?Redo from start" until the count
 * and format fit.
 */
#include "platform/console_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "test_support.h"

namespace subpatrol {
namespace {

using testing::TestPlatform;

// The character codes the keyboard delivers for Enter, Backspace and Escape (27).
constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kEscape = 27;

std::string withoutTrailingBlanks(const std::string& text) {
  // On an all-blank row `find_last_not_of` returns `npos`, and `npos + 1` wraps to 0, so the
  // result is "".
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::vector<KeyPress> keysOf(const std::string& text) {
  std::vector<KeyPress> keys;
  // Plain characters carry scan code 0. Extended keys instead carry character 0 and a scan code,
  // as in `ExtendedKeysAreNotTyped`.
  for (const char c : text) keys.push_back(KeyPress{c, 0});
  return keys;
}

class ConsoleInput : public ::testing::Test {
 protected:
  // The platform with a player typing `keys` one at a time: quicker than anyone could,
  // but never more keys at once than the keyboard buffer holds.
  Platform& typing(const std::vector<KeyPress>& keys) {
    // Each key is its own `KeysCommand` followed by a 0.02 s wait, so the buffer never holds more
    // than one pending key.
    std::vector<ScriptCommand> script;
    for (const KeyPress& key : keys) {
      script.push_back(KeysCommand{{key}});
      script.push_back(WaitCommand{0.02});
    }
    // `emplace` replaces any earlier platform, so each call to `typing` starts fresh. The returned
    // reference is only good until the next call.
    test.emplace(std::move(script));
    test->platform.display.setGraphicsMode();
    return test->platform;
  }
  Platform& typing(const std::string& text) { return typing(keysOf(text)); }

  // A row of the text grid without its trailing blanks.
  std::string row(int number) const {
    std::string text;
    // Rows and columns are 1-based, so the loop runs from 1 through `kColumns` inclusive.
    for (int column = 1; column <= Display::kColumns; ++column) {
      text += static_cast<char>(test->platform.display.textCharacterAt(number, column));
    }
    return withoutTrailingBlanks(text);
  }

  std::string screen() const {
    std::string text;
    for (int r = 1; r <= Display::kRows; ++r) text += row(r) + "\n";
    return text;
  }

  // Held in an optional because the platform is built with its key script, which is known only
  // inside each test.
  std::optional<TestPlatform> test;
};

struct LineCase {
  const char* name;
  const char* prompt;
  InputMode mode;
  std::string keys;
  std::string result;
  std::string firstRow;
  // Where the cursor stands after Enter. For example, "NAME? abc" is 9 characters, so
  // `QuestionStay` leaves it at row 1, column 10, while `QuestionNewLine` moves it to row 2,
  // column 1.
  int cursorRow, cursorColumn;
};

class InputLineCases : public ConsoleInput, public ::testing::WithParamInterface<LineCase> {};

TEST_P(InputLineCases, ShowsPromptAndEditsTheTypedText) {
  const LineCase& c = GetParam();
  Platform& platform = typing(c.keys);
  EXPECT_EQ(inputLine(platform, c.prompt, c.mode), c.result);
  EXPECT_EQ(row(1), c.firstRow);
  EXPECT_EQ(platform.display.cursorRow(), c.cursorRow);
  EXPECT_EQ(platform.display.cursorColumn(), c.cursorColumn);
}

// 42 characters, so the typed text runs past the end of the first row. Three backspaces take it
// back to 39 characters, all on row 1.
const std::string kLongLine(42, 'a');

INSTANTIATE_TEST_SUITE_P(
    Modes, InputLineCases,
    ::testing::Values(
        LineCase{"QuestionNewLine", "NAME", InputMode::QuestionNewLine, "abc\r", "abc", "NAME? abc", 2, 1},
        LineCase{"QuestionStay", "NAME", InputMode::QuestionStay, "abc\r", "abc", "NAME? abc", 1, 10},
        LineCase{"PromptOnly", "PASSWORD?", InputMode::PromptOnly, "abc\r", "abc", "PASSWORD?abc", 2, 1},
        LineCase{"EmptyEntry", "N", InputMode::QuestionStay, "\r", "", "N?", 1, 4},
        LineCase{"BackspaceEdits", "N", InputMode::QuestionStay, "abx\bc\r", "abc", "N? abc", 1, 7},
        LineCase{"BackspaceStopsAtThePrompt", "N", InputMode::QuestionStay, "a\b\b\bz\r", "z", "N? z", 1, 5},
        LineCase{"EscapeClears", "N", InputMode::QuestionStay, "xyz\x1bok\r", "ok", "N? ok", 1, 6},
        LineCase{"ControlCharactersIgnored", "N", InputMode::QuestionStay, "a\tb\x01\r", "ab", "N? ab", 1, 6},
        LineCase{"BackspaceAcrossTheRowEnd", "", InputMode::PromptOnly, kLongLine + "\b\b\b\r",
                 std::string(39, 'a'), std::string(39, 'a'), 2, 1}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ConsoleInput, ExtendedKeysAreNotTyped) {
  // Arrow and function keys arrive with character 0 and are dropped, so only 'a' and 'b' reach the
  // entry.
  Platform& platform = typing({{'a', 0}, {0, scan::kLeft}, {0, scan::kF1}, {'b', 0}, {kEnter, 0}});
  EXPECT_EQ(inputLine(platform, "N", InputMode::QuestionNewLine), "ab");
  EXPECT_EQ(row(1), "N? ab");
}

TEST(ConsoleInputTiming, WaitsForKeysStillToCome) {
  TestPlatform later(
      {WaitCommand{2}, KeysCommand{{{'h', 0}, {'i', 0}}}, WaitCommand{1}, KeysCommand{{{kEnter, 0}}}});
  EXPECT_EQ(inputLine(later.platform, "N", InputMode::QuestionNewLine), "hi");
  // The keys come after 2 s and Enter after 1 s more. The entry must wait for them rather than
  // return early, so the clock reads at least 3.0.
  EXPECT_GE(later.platform.now(), 3.0);
}

TEST_F(ConsoleInput, SecretIsMaskedAndNeverShown) {
  // "swordfiz", then a backspace, then "sh" gives "swordfish": 9 characters and 9 asterisks.
  Platform& platform = typing(std::string("swordfiz") + kBackspace + "sh" + kEnter);
  EXPECT_EQ(inputSecret(platform, "PASSWORD?", InputMode::PromptOnly), "swordfish");
  EXPECT_EQ(row(1), "PASSWORD?*********");
  // None of the typed lowercase letters, including the erased 'z', may appear anywhere on the
  // screen. The prompt's capitals cannot match them.
  for (const char c : std::string("swordfihz")) {
    EXPECT_EQ(screen().find(c), std::string::npos) << c << " shows on\n" << screen();
  }
}

TEST_F(ConsoleInput, EscapeClearsAMaskedEntry) {
  // Escape clears both the text and its asterisks, so only the 'd' typed afterwards shows.
  Platform& platform = typing(std::string("abc") + kEscape + "d" + kEnter);
  EXPECT_EQ(inputSecret(platform, "PASSWORD?", InputMode::PromptOnly), "d");
  EXPECT_EQ(row(1), "PASSWORD?*");
}

struct NumbersCase {
  const char* name;
  int count;
  std::vector<std::string> entries;  // typed one after another until one is accepted
  std::vector<double> numbers;
};

class InputNumbersCases : public ConsoleInput, public ::testing::WithParamInterface<NumbersCase> {};

TEST_P(InputNumbersCases, AcceptsOnlyTheRightCountOfNumbers) {
  const NumbersCase& c = GetParam();
  std::string keys;
  // Each entry is followed by Enter. Every rejected entry leaves its own row plus a "?Redo from
  // start" row, so entry k (from 0) sits on row 2k + 1.
  for (const std::string& entry : c.entries) keys += entry + kEnter;
  Platform& platform = typing(keys);
  EXPECT_EQ(inputNumbers(platform, "X", InputMode::QuestionNewLine, c.count), c.numbers);
  const auto redos = static_cast<int>(c.entries.size()) - 1;
  for (int r = 1; r <= 2 * redos; r += 2) {
    EXPECT_EQ(row(r), withoutTrailingBlanks("X? " + c.entries[static_cast<std::size_t>(r / 2)]));
    EXPECT_EQ(row(r + 1), "?Redo from start");
  }
  EXPECT_EQ(row(2 * redos + 1), withoutTrailingBlanks("X? " + c.entries.back()));
  EXPECT_EQ(row(2 * redos + 2), "");
}

// Empty or blank entries and empty items read as zeros. A wrong count, a non-number, hex, inf, nan
// or an out-of-range value each force a redo.
INSTANTIATE_TEST_SUITE_P(
    Entries, InputNumbersCases,
    ::testing::Values(NumbersCase{"One", 1, {"42"}, {42}}, NumbersCase{"Two", 2, {"3,4"}, {3, 4}},
                      NumbersCase{"SpacesSignsExponents", 2, {" -1.5 , 2e2 "}, {-1.5, 200}},
                      NumbersCase{"EmptyGivesZeros", 2, {""}, {0, 0}},
                      NumbersCase{"BlankGivesZeros", 1, {"   "}, {0}},
                      NumbersCase{"EmptyItemsAreZero", 3, {",,7"}, {0, 0, 7}},
                      NumbersCase{"TooFew", 2, {"5", "5,6"}, {5, 6}},
                      NumbersCase{"TooMany", 2, {"1,2,3", "1,2"}, {1, 2}},
                      NumbersCase{"NotANumber", 1, {"abc", "12x", "7"}, {7}},
                      NumbersCase{"NoHexInfinityOrNan", 1, {"0x10", "inf", "nan", "1"}, {1}},
                      NumbersCase{"TooLarge", 1, {"1e999", "-1e999", "2"}, {2}}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ConsoleInput, RedoStartsOnANewRowWhenTheCursorStayed) {
  // Even though `QuestionStay` keeps the cursor after "X? x", the redo message goes to row 2 and
  // the new prompt to row 3. The cursor ends at column 5, after the 4 characters of "X? 9".
  Platform& platform = typing("x\r9\r");
  EXPECT_EQ(inputNumbers(platform, "X", InputMode::QuestionStay, 1), std::vector<double>{9});
  EXPECT_EQ(row(1), "X? x");
  EXPECT_EQ(row(2), "?Redo from start");
  EXPECT_EQ(row(3), "X? 9");
  EXPECT_EQ(platform.display.cursorRow(), 3);
  EXPECT_EQ(platform.display.cursorColumn(), 5);
}

}  // namespace
}  // namespace subpatrol
