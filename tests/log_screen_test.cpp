#include "log/log_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "log/captains_log.h"
#include "log_file_support.h"
#include "platform/game_error.h"
#include "state/screens.h"
#include "test_support.h"

namespace subpatrol {
namespace {

class LogScreen : public ::testing::Test {
 protected:
  LogScreen() { test.platform.display.setGraphicsMode(); }

  std::filesystem::path logFile() const { return test.data.path() / "LOG1"; }
  void writeLog(const std::string& bytes) const { testing::writeFileBytes(logFile(), bytes); }

  // Shows the log and leaves it with "L", which shows it again: the picture stays as it
  // was while the screen waited.
  void showAndKeep() {
    test.type("L");
    try {
      captainsLogScreen(game);
    } catch (const ScreenSwitch& change) {
      EXPECT_EQ(change.next, Screen::CaptainsLog);
    }
  }

  // A row of the text grid without its trailing blanks.
  std::string row(int number) const {
    std::string text;
    for (int column = 1; column <= Display::kColumns; ++column) {
      text += static_cast<char>(test.platform.display.textCharacterAt(number, column));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  testing::TestPlatform test;
  Game game{test.platform, 6.0};
};

TEST_F(LogScreen, EmptyLogShowsHeadingAndZeroTotals) {
  writeLog(testing::freshLog(2));
  showAndKeep();
  EXPECT_EQ(row(5), "           CAPTAIN'S LOG");
  EXPECT_EQ(row(8), "SHIP          TONNAGE       DATE SUNK");
  EXPECT_EQ(row(9), "_____________________________________");
  EXPECT_EQ(row(11), "");
  EXPECT_EQ(row(12), "SHIPS SUNK          0");
  EXPECT_EQ(row(13), "TOTAL TONNAGE       0");
  EXPECT_EQ(row(14), "");
  EXPECT_EQ(row(15), "MISSIONS");
  EXPECT_EQ(row(16), "COMPLETED           2");
  EXPECT_EQ(testing::compareWithGolden(test.platform.display, "log_screen_empty"), "");
}

// Every date shows its month and day in the year 1943; tonnages add up as the list goes.
TEST_F(LogScreen, ListsShipsWithTheirDatesAndTotals) {
  std::string log = testing::freshLog(1);
  testing::putRecord(log, 3, testing::shipRecord(1, "ARDMORE", 300, "03-07-1942"));
  testing::putRecord(log, 47, testing::shipRecord(1, "BRACKENFELL", 450, "11-23-1941"));
  writeLog(log);
  showAndKeep();
  EXPECT_EQ(row(11), "ARDMORE           300      03-07-1943");
  EXPECT_EQ(row(12), "BRACKENFELL       450      11-23-1943");
  EXPECT_EQ(row(13), "");
  EXPECT_EQ(row(14), "SHIPS SUNK          2");
  EXPECT_EQ(row(15), "TOTAL TONNAGE     750");
  EXPECT_EQ(row(18), "COMPLETED           1");
}

// Ships sunk at the test clock's date, beside two older entries.
TEST_F(LogScreen, GoldenWithAFewEntries) {
  std::string log = testing::freshLog(3);
  testing::putRecord(log, 3, testing::shipRecord(1, "ARDMORE", 4350, "03-07-1942"));
  testing::putRecord(log, 47, testing::shipRecord(1, "BRACKENFELL", 1620, "11-23-1941"));
  testing::putRecord(log, 70, testing::shipRecord(0, "CORMORANT BAY", 11200, ""));
  const int seed = testing::seedTrying(game, logFile(), 8, 70);
  ASSERT_GE(seed, 0);
  writeLog(log);
  game.platform.seedRandom(seed);
  recordSinking(game, 8);
  showAndKeep();
  EXPECT_EQ(row(13), "CORMORANT BAY   11200      06-15-1943");
  EXPECT_EQ(testing::compareWithGolden(test.platform.display, "log_screen_entries"), "");
}

// 40 ships: the list runs past the bottom, and the flag and heading scroll off the top.
TEST_F(LogScreen, LongLogScrolls) {
  std::string log = testing::freshLog(4);
  for (int record = 1; record <= 40; ++record) testing::setInUse(log, record, 1, "08-09-1942");
  writeLog(log);
  showAndKeep();
  const auto entryRow = [](int record) {
    char text[41];
    std::snprintf(text, sizeof text, "SHIP %-10d%6d      08-09-1943", record, 100 * record);
    return std::string(text);
  };
  EXPECT_EQ(row(1), entryRow(24));
  EXPECT_EQ(row(17), entryRow(40));
  EXPECT_EQ(row(19), "SHIPS SUNK         40");
  EXPECT_EQ(row(20), "TOTAL TONNAGE   82000");
  EXPECT_EQ(row(23), "COMPLETED           4");
  EXPECT_EQ(row(24), "");
  int flagPixels = 0;
  for (int y = 0; y < Display::kHeight; ++y) {
    for (int x = 0; x < Display::kWidth; ++x) {
      const int colour = test.platform.display.readPixel(x, y);
      flagPixels += colour == 1 || colour == 2;
    }
  }
  EXPECT_EQ(flagPixels, 0);
}

// Junk where the names, tonnages and dates should be is shown as it stands.
TEST_F(LogScreen, JunkLogStillShows) {
  writeLog(testing::junkBytes(90 * testing::kLogRecordBytes));
  showAndKeep();
  bool totalsShown = false;
  for (int r = 1; r <= Display::kRows; ++r) totalsShown |= row(r).starts_with("COMPLETED");
  EXPECT_TRUE(totalsShown);
}

struct LeaveCase {
  const char* key;
  Screen next;
  float rudder;  // from 0.005 before the key
};

// The key pressed on the log goes to the command keys; any other key (and "5", which
// returns) clears the screen and leads back to the control room.
TEST_F(LogScreen, KeyLeavesForTheControlRoomOrACommandScreen) {
  const LeaveCase cases[] = {
      {"x", Screen::ControlRoom, 0.005f},
      {"l", Screen::ControlRoom, 0.005f},
      {"5", Screen::ControlRoom, 0},
      {"L", Screen::CaptainsLog, 0.005f},
  };
  writeLog(testing::freshLog());
  for (const LeaveCase& c : cases) {
    game.state.awayFromControlRoom = 1;
    game.state.rudder = 0.005f;
    test.type(c.key);
    try {
      captainsLogScreen(game);
    } catch (const ScreenSwitch& change) {
      EXPECT_EQ(change.next, c.next) << c.key;
    }
    EXPECT_EQ(game.state.lastKey, c.key);
    EXPECT_EQ(game.state.rudder, c.rudder) << c.key;
    if (c.next == Screen::ControlRoom) {
      EXPECT_EQ(game.state.awayFromControlRoom, 0) << c.key;
      EXPECT_EQ(test.platform.display.readPixel(145, 1), 0) << c.key;  // the flag is gone
      EXPECT_EQ(row(5), "") << c.key;
    }
  }
}

// The function and cursor keys keep working while the log waits: F3 arrives during the
// wait, and its handler runs before the key that ends it.
TEST(LogScreenEvents, KeyEventsRunWhileTheLogWaits) {
  testing::TestPlatform test({WaitCommand{0.5}, KeysCommand{{KeyPress{0, scan::kF1 + 2}}}, WaitCommand{0.5},
                              KeysCommand{{KeyPress{'x', 0}}}});
  Game game(test.platform, 6.0);
  test.platform.display.setGraphicsMode();
  bool ran = false;
  test.platform.keyboard.onKeyEvent(3, [&ran] { ran = true; });
  test.platform.keyboard.enableKeyEvent(3);
  EXPECT_THROW(captainsLogScreen(game), ScreenSwitch);
  EXPECT_TRUE(ran);
  EXPECT_EQ(game.state.lastKey, "x");
}

struct AnswerCase {
  const char* answer;
  bool review;
};

// Only an answer starting with an upper-case Y shows the log; either way every ship record
// is freed and the missions count stays. After a review the game goes back to the control
// room without the sinking; otherwise the sinking takes the record its search began at.
TEST_F(LogScreen, LogFullOffersAReviewThenClears) {
  const AnswerCase cases[] = {{"Y", true}, {"YES", true}, {"y", false}, {"N", false}, {"", false}};
  const int seed = testing::seedTrying(game, logFile(), 4, 9);
  ASSERT_GE(seed, 0);
  std::string full = testing::freshLog(4);
  for (int record = 1; record <= 85; ++record) testing::setInUse(full, record, 1, "01-01-1942");
  for (const AnswerCase& c : cases) {
    writeLog(full);
    game.state.lastKey.clear();
    game.platform.seedRandom(seed);
    test.type(std::string(c.answer) + "\rx");
    bool returned = false;
    try {
      recordSinking(game, 4);
      returned = true;
    } catch (const ScreenSwitch& change) {
      EXPECT_EQ(change.next, Screen::ControlRoom) << c.answer;
    }
    EXPECT_EQ(returned, !c.review) << c.answer;
    EXPECT_EQ(game.state.lastKey, c.review ? "x" : "") << c.answer;  // the review waited for it
    EXPECT_EQ(row(6), "              LOG CLEARED") << c.answer;
    const std::vector<int> expected = c.review ? std::vector<int>{} : std::vector<int>{9};
    EXPECT_EQ(testing::recordsInUse(testing::readFileBytes(logFile())), expected) << c.answer;
    EXPECT_EQ(readLog(game).missionsCompleted, 4) << c.answer;
    test.platform.keyboard.flush();
  }
}

TEST_F(LogScreen, LogFullAsksOverTheTopOfTheScreen) {
  std::string full = testing::freshLog();
  for (int record = 1; record <= 85; ++record) testing::setInUse(full, record, 1);
  writeLog(full);
  test.platform.display.fillBox(0, 0, 319, 199, 2);
  test.type("N\r");
  recordSinking(game, 7);
  EXPECT_EQ(row(2), "      LAST SHIP IN LOG LIST SUNK");
  EXPECT_EQ(row(4), "DO YOU WISH TO REVIEW BEFORE DELETION? N");
  EXPECT_EQ(test.platform.display.readPixel(0, 60), 0);
  EXPECT_EQ(test.platform.display.readPixel(0, 61), 2);
}

}  // namespace
}  // namespace subpatrol
