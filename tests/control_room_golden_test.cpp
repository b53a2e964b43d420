// The control room as the player sees it, played through the program from fixed orders and
// a fixed clock (so the same start position every time) and compared with golden pictures.
// The two keys at the start cut the orders short and leave the radio room.
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace subpatrol {
namespace {

// The island of square 6 lies at (3834, 6425); the boat is put just inside the square's
// edge so that the square is entered, then moved closer with the island to port.
constexpr const char* kScript = R"(key Space
key Space
passes 2
shot start.png
key F2
key Down
passes 52
shot dived.png
key Up
passes 60
set subX 4990
set subY 6425
set heading 1.5708
passes 1
set subX 4400
key P
passes 3
shot port.png
set timeOfDay 0
key P
passes 2
shot night.png
key Esc
)";

TEST(ControlRoomGolden, StartDiveLandmarkToPortAndNight) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << kScript;
  const auto run = testing::runSubpatrol(
      directory.path(), "--headless --data data --orders 5 --clock 12:00:07 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;
  for (const char* shot : {"start", "dived", "port", "night"}) {
    EXPECT_EQ(testing::compareWithGolden(directory.path() / (std::string(shot) + ".png"),
                                         std::string("control_room_") + shot),
              "")
        << shot;
  }
}

}  // namespace
}  // namespace subpatrol
