/*
 * Tests the loaders that read mission data from a temporary directory into a GameState. They cover
 * scenario file names, how the course file's 171 numbers spread over the entity and course tables,
 * the silhouette load, and the GameError messages for missing, short or malformed files. Each test
 * writes its files with write, calls a loader through files_, and reads the resulting state. When
 * a test loads into the map or scenario slot more than once, it closes that slot first.
 */
#include "mission/mission_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

class MissionFilesTest : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the "\r\n" line ends byte for byte, so the loader sees the same text on
    // every platform.
    std::ofstream(dir_.path() / name, std::ios::binary) << text;
  }
  // 171 numbers: item i holds the value i, laid out `perLine` to a line.
  static std::string courseText(int perLine) {
    std::ostringstream text;
    // With perLine 7, items 7, 14, … end a line and the rest are followed by ", ". Because 171 % 7
    // is 3, the last item then ends in ", " rather than a line break.
    for (int item = 1; item <= 171; ++item) text << item << (item % perLine == 0 ? "\r\n" : ", ");
    return text.str();
  }
  // Returns the GameError text, or "" if the action finishes without throwing; other exception
  // types pass through.
  static std::string messageOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const GameError& error) {
      return error.what();
    }
    return "";
  }
  testing::TempDirectory dir_;
  // Built after dir_, because members are constructed in declaration order, so the directory
  // already exists.
  DataFiles files_{dir_.path()};
  GameState state_;
};

TEST_F(MissionFilesTest, FileNamesHaveNoBlanksOrLeadingZeros) {
  EXPECT_EQ(scenarioFileName("ORDER", 7), "ORDER7");
  EXPECT_EQ(scenarioFileName("COURSE", 12), "COURSE12");
  EXPECT_EQ(scenarioFileName("TOP", 3), "TOP3");
}

TEST_F(MissionFilesTest, CourseItemsLandInTheirTables) {
  write("COURSE7", courseText(1));
  loadCourse(files_, state_, 7);
  // Item i holds i, so these read the layout directly: items 1–7 are the types of entities 2–8,
  // items 8–14 their X, and item 21 the target Y of entity 8.
  EXPECT_EQ(state_.entityType[2], 1);
  EXPECT_EQ(state_.entityType[8], 7);
  EXPECT_EQ(state_.entityX[2], 8);
  EXPECT_EQ(state_.entityTargetY[8], 21);
  // item 22 + 21(w - 1) + 7(p - 1) + (e - 2)
  for (int e = 2; e <= 8; ++e) {
    for (int w = 1; w <= 7; ++w) {
      for (int p = 1; p <= 3; ++p) {
        // Example: e 2, w 1, p 1 is item 22; e 8, w 7, p 3 is 22 + 126 + 14 + 6 = 168, which
        // leaves items 169–171 for the three single values.
        EXPECT_EQ(state_.courseTable[e][w][p], 22 + 21 * (w - 1) + 7 * (p - 1) + (e - 2));
      }
    }
  }
  EXPECT_EQ(state_.rendezvousSquare, 169);
  EXPECT_EQ(state_.requiredTimeOfDay, 170);
  EXPECT_EQ(state_.lastTargetShip, 171);
}

TEST_F(MissionFilesTest, LayoutOverLinesDoesNotMatter) {
  write("COURSE1", courseText(1));
  write("COURSE2", courseText(7));
  GameState sevenToALine;
  loadCourse(files_, state_, 1);
  files_.close(kScenarioSlot);
  loadCourse(files_, sevenToALine, 2);
  EXPECT_EQ(state_.courseTable, sevenToALine.courseTable);
  EXPECT_EQ(state_.entityX, sevenToALine.entityX);
  EXPECT_EQ(state_.lastTargetShip, sevenToALine.lastTargetShip);
}

TEST_F(MissionFilesTest, NewOrdersPlaceEveryVesselAtItsStart) {
  write("COURSE3", courseText(5));
  for (int e = 2; e <= 8; ++e) {
    state_.entityX[e] = 0;
    state_.entityY[e] = -2000;  // sunk under the previous orders
    state_.entityWaypoint[e] = 5;
  }
  state_.entityX[1] = 1234;  // the landmark keeps its place
  loadCourse(files_, state_, 3);
  for (int e = 2; e <= 8; ++e) {
    // Start X comes from items 8–14 and start Y from 15–21, replacing the sunk positions; the
    // target equals the start and the waypoint goes back to 0, while entity 1 is left alone.
    EXPECT_EQ(state_.entityX[e], 8 + (e - 2));
    EXPECT_EQ(state_.entityY[e], 15 + (e - 2));
    EXPECT_EQ(state_.entityTargetX[e], state_.entityX[e]);
    EXPECT_EQ(state_.entityWaypoint[e], 0);
  }
  EXPECT_EQ(state_.entityX[1], 1234);
}

TEST_F(MissionFilesTest, SilhouettesSkipTheTenderAndSetTheCoastDrawings) {
  for (int type : {1, 3, 4, 5, 6, 7, 8}) {
    std::string text;
    // Each line holds "C3R" followed by type·100 + k, so silhouettes[3][15] must read "C3R315".
    for (int k = 0; k < 16; ++k) text += "C3R" + std::to_string(type * 100 + k) + "\r\n";
    write(scenarioFileName("TOP", type), text);
  }
  write("TOP2", "");  // an empty tender file would fail if it were opened
  loadSilhouettes(files_, state_);
  EXPECT_EQ(state_.silhouettes[3][15], "C3R315");
  EXPECT_EQ(state_.silhouettes[8][0], "C3R800");
  for (const auto& script : state_.silhouettes[2]) EXPECT_EQ(script, "");
  // No file is written for the coast outlines, yet they end up set.
  EXPECT_EQ(state_.landOutlines[0], "C0BR1");
  EXPECT_EQ(state_.landOutlines[3].substr(0, 8), "C3BR16BU");
}

TEST_F(MissionFilesTest, MissingOrShortFilesStopWithTheGamesMessage) {
  EXPECT_EQ(messageOf([&] { loadMap(files_, state_); }), "File not found");
  write("MAP", "1, 2, 3\r\n");
  EXPECT_EQ(messageOf([&] { loadMap(files_, state_); }), "Input past end");
  files_.close(kMapSlot);
  // One number per line, "1\r\n" takes 3 characters and "10\r\n" takes 4. So 300 characters hold
  // items 1–77 (27 + 272 = 299) and the first digit of 78.
  write("COURSE4", courseText(1).substr(0, 300));
  EXPECT_EQ(messageOf([&] { loadCourse(files_, state_, 4); }), "Input past end");
  files_.close(kScenarioSlot);
  write("COURSE5", "2, 3, x\r\n");
  EXPECT_EQ(messageOf([&] { loadCourse(files_, state_, 5); }), "Type mismatch");
}

}  // namespace
}  // namespace subpatrol
