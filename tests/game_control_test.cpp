// The game-control screen: its menu, the three settings and the log reset. The world
// stands still while it waits; a run still waiting when its keys are used up is ended, so
// the picture can be read.
#include "log/game_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "log/captains_log.h"
#include "log_file_support.h"
#include "state/screens.h"
#include "station_run.h"

namespace subpatrol {
namespace {

using testing::keysOf;

class ControlRun : public testing::StationRun {
 public:
  explicit ControlRun(std::vector<KeyPress> keys)
      : StationRun(testing::withDeadline({KeysCommand{std::move(keys)}})) {
    state().difficulty = 4;
    state().awayFromControlRoom = 1;
  }
  explicit ControlRun(const std::string& typed) : ControlRun(keysOf(typed)) {}

  std::filesystem::path logFile() const { return room_.data.path() / "LOG1"; }
  std::optional<Screen> show() { return run(gameControl); }
};

// An item of the menu with its value from column 34.
std::string menuRow(const std::string& item, const std::string& value) {
  return item + std::string(33 - item.size(), ' ') + value;
}

TEST(GameControl, MenuShowsTheSettingsAndNoKeyEventIsOn) {
  ControlRun control("");
  EXPECT_EQ(control.show(), std::nullopt);
  EXPECT_EQ(control.row(2), "              GAME CONTROL");
  EXPECT_EQ(control.row(6), menuRow("     [1] DIFFICULTY LEVEL", " 4"));
  EXPECT_EQ(control.row(7), menuRow("     [2] SOUND", " 1"));
  EXPECT_EQ(control.row(8), menuRow("     [3] TIME OF DAY", " 1"));
  EXPECT_EQ(control.row(9), "     [4] RESET CAPTAIN'S LOG");
  EXPECT_EQ(control.row(13), "     NUMBER OF ITEM TO CHANGE?");
  EXPECT_EQ(control.row(23), "       (Press RETURN to continue)");
  for (int n = 1; n <= kKeyEventCount; ++n) EXPECT_FALSE(control.keyboard().enabled(n)) << n;
}

struct SettingCase {
  const char* typed;  // every case ends with RETURN alone, which leaves the screen
  float difficulty, soundOn, timeOfDay;
};

// Difficulty is held to 0-9 and keeps fractions; sound and time of day toggle; an item
// number is taken to the nearest whole number, halves away from zero; anything outside
// 1-4 leaves at once.
TEST(GameControl, ItemsChangeTheSettings) {
  const SettingCase cases[] = {
      {"1\r12\r\r", 9, 1, 1},   {"1\r-3\r\r", 0, 1, 1}, {"1\r2.5\r\r", 2.5f, 1, 1}, {"1\r\r\r", 0, 1, 1},
      {"1\r1e40\r\r", 9, 1, 1}, {"2\r\r", 4, 0, 1},     {"2\r2\r\r", 4, 1, 1},      {"3\r\r", 4, 1, 0},
      {"3\r3\r\r", 4, 1, 1},    {"1.5\r\r", 4, 0, 1},   {"4.4\r\r", 4, 1, 1},       {"abc\r2\r\r", 4, 0, 1},
      {"0\r", 4, 1, 1},         {"0.9\r", 4, 1, 1},     {"4.6\r", 4, 1, 1},         {"5\r", 4, 1, 1},
      {"-2\r", 4, 1, 1},        {"\r", 4, 1, 1},
  };
  for (const SettingCase& c : cases) {
    ControlRun control(c.typed);
    ASSERT_EQ(control.show(), Screen::ControlRoom) << c.typed;
    EXPECT_EQ(control.state().difficulty, c.difficulty) << c.typed;
    EXPECT_EQ(control.state().soundOn, c.soundOn) << c.typed;
    EXPECT_EQ(control.state().timeOfDay, c.timeOfDay) << c.typed;
    EXPECT_EQ(control.state().awayFromControlRoom, 0) << c.typed;
    EXPECT_EQ(control.row(2), "") << c.typed;  // the screen is cleared for the control room
  }
}

// The menu is drawn over itself with the new value; the answers typed below it stay,
// except the first character of the item number.
TEST(GameControl, MenuShowsANewValueAndKeepsTheAnswers) {
  ControlRun control("1\r2.5\r");
  EXPECT_EQ(control.show(), std::nullopt);
  EXPECT_EQ(control.row(6), menuRow("     [1] DIFFICULTY LEVEL", " 2.5"));
  EXPECT_EQ(control.row(13), "     NUMBER OF ITEM TO CHANGE?");
  EXPECT_EQ(control.row(16), "     NEW DIFFICULTY LEVEL? 2.5");
}

TEST(GameControl, ResetEmptiesTheLogAndItsMissionsCount) {
  ControlRun control("4\r\r");
  std::string log = testing::freshLog(3);
  testing::setInUse(log, 7, 1, "05-02-1943");
  testing::setInUse(log, 88, 1, "05-09-1943");
  testing::writeFileBytes(control.logFile(), log);
  ASSERT_EQ(control.show(), Screen::ControlRoom);
  const LogContents contents = readLog(control.game());
  EXPECT_TRUE(contents.entries.empty());
  EXPECT_EQ(contents.missionsCompleted, 0);
}

// The function keys do nothing here: F1 is neither an order nor typed text.
TEST(GameControl, FunctionKeysAreOff) {
  ControlRun control({KeyPress{0, scan::kF1}, KeyPress{'2', 0}, KeyPress{'\r', 0}, KeyPress{'\r', 0}});
  ASSERT_EQ(control.show(), Screen::ControlRoom);
  EXPECT_EQ(control.state().orderedSpeed, 0);
  EXPECT_EQ(control.state().soundOn, 0);
}

TEST(GameControl, GoldenAfterChangingEveryItem) {
  ControlRun control("1\r2.5\r2\r3\r4\r");
  testing::writeFileBytes(control.logFile(), testing::freshLog(2));
  EXPECT_EQ(control.show(), std::nullopt);
  EXPECT_EQ(control.row(6), menuRow("     [1] DIFFICULTY LEVEL", " 2.5"));
  EXPECT_EQ(control.row(7), menuRow("     [2] SOUND", " 0"));
  EXPECT_EQ(control.row(8), menuRow("     [3] TIME OF DAY", " 0"));
  EXPECT_EQ(testing::compareWithGolden(control.game().display, "game_control"), "");
}

// Tab from the control room; the settings last into the control room.
TEST(GameControlProgram, TabOpensItAndTheSettingsLast) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << R"(key Space
key Space
passes 2
key Tab
wait 1
type 1
key Enter
type 7.5
key Enter
key 3
key Enter
key Enter
passes 2
state s.json
key Esc
)";
  const auto run =
      testing::runSubpatrol(directory.path(), "--headless --data data --clock 12:00:07 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string state = testing::fileText(directory.path() / "s.json");
  EXPECT_EQ(testing::stateNumber(state, "difficulty"), 7.5);
  EXPECT_EQ(testing::stateNumber(state, "timeOfDay"), 0);
  EXPECT_EQ(testing::stateNumber(state, "awayFromControlRoom"), 0);
}

}  // namespace
}  // namespace subpatrol
