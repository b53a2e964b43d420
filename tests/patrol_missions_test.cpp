// Whole patrols on the headless program, from the radio room on: a rendezvous kept, an
// escort's depth charges, the air running out and a ramming. A fixed clock gives a fixed
// start, and "set" brings the boat and the ships quickly to where the story happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "log_file_support.h"
#include "test_support.h"

namespace subpatrol {
namespace {

// Two keys: the first cuts the orders short, the second leaves the radio room.
constexpr const char* kLeaveRadioRoom = "key Space\nkey Space\npasses 2\n";

class PatrolMission : public ::testing::Test {
 protected:
  PatrolMission() { testing::copyShippedData(directory.path() / "data"); }

  testing::ProgramRun play(int orders, const std::string& script) {
    std::ofstream(directory.path() / "keys.txt") << kLeaveRadioRoom << script;
    const std::string arguments = "--headless --data data --clock 12:00:07 --keys keys.txt";
    return testing::runSubpatrol(directory.path(), arguments + " --orders " + std::to_string(orders));
  }

  // Every element of an array of the state file (one line each).
  std::vector<double> stateArray(const std::string& file, const std::string& name) {
    std::ifstream in(directory.path() / file);
    const std::string key = "\"" + name + "\": ";
    std::string line;
    while (std::getline(in, line) && line.rfind(key, 0) != 0) {
    }
    std::string values = line.substr(std::min(line.size(), key.size()));
    std::replace_if(
        values.begin(), values.end(), [](char c) { return c == '[' || c == ']' || c == ','; }, ' ');
    std::istringstream numbers(values);
    return {std::istream_iterator<double>(numbers), std::istream_iterator<double>()};
  }
  double scalar(const std::string& file, const std::string& name) {
    return testing::stateNumber(testing::fileText(directory.path() / file), name);
  }

  std::string shot(const std::string& name) {
    return testing::compareWithGolden(directory.path() / (name + ".png"), "patrol_" + name);
  }

  testing::TempDirectory directory;
};

// Orders 1: a rendezvous by day at the island of square 6 (3834, 6425; semi-axes 399 x 518).
// The boat is brought to the square's edge so that the square is entered, then stopped 550
// south of the island: off its shoal, within 399 + 200 of its centre.
TEST_F(PatrolMission, ARendezvousIsKeptAtTheIslandOfItsSquare) {
  const auto run = play(1, R"(set subX 4990
set subY 6425
passes 1
set subX 3834
set subY 5875
snap 6.5 rendezvous.png
passes 1
wait 2
state after.json
key Esc
)");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(scalar("after.json", "currentSquare"), 6);
  EXPECT_EQ(scalar("after.json", "rendezvousSquare"), 1);  // done: square 1 has no island
  EXPECT_EQ(shot("rendezvous"), "");
}

// A script that ends while a step holds its message still lets the step finish: the mission
// it completes is counted in the captain's log.
TEST_F(PatrolMission, AMissionCompletedInTheLastStepIsCounted) {
  const auto run = play(1, R"(set subX 4990
set subY 6425
passes 1
set subX 3834
set subY 5875
wait 1
)");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string log = testing::readFileBytes(directory.path() / "data" / "LOG1");
  constexpr std::size_t kMissionsCount = 89 * testing::kLogRecordBytes + 2;  // record 90, field 2
  ASSERT_GT(log.size(), kMissionsCount + 1);
  EXPECT_EQ(static_cast<unsigned char>(log[kMissionsCount]) +
                256 * static_cast<unsigned char>(log[kMissionsCount + 1]),
            1);
}

// Orders 2: entity 6 is a cruiser. The boat dives to about 60, where the charges reach 147;
// the cruiser is put 140 off, steaming straight at her, with the alert on.
TEST_F(PatrolMission, AnEscortsDepthChargesDamageTheBoat) {
  const auto run = play(2, R"(set subX 7500
set subY 7500
key Down
passes 60
key 5
passes 2
set difficulty 9
set alertTimer 1
set entityX[6] 7640
set entityY[6] 7500
set entityHeading[6] 3.1416
passes 20
state charged.json
shot charged.png
key Esc
)");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_GT(scalar("charged.json", "depth"), 59);
  EXPECT_GT(scalar("charged.json", "damageTally"), 0);
  EXPECT_GT(scalar("charged.json", "alertTimer"), 0);
  const auto damaged = stateArray("charged.json", "compartmentDamaged");
  ASSERT_EQ(damaged.size(), 9u);
  EXPECT_GT(std::count(damaged.begin() + 1, damaged.end(), 1.0), 0);
  EXPECT_EQ(shot("charged"), "");
}

// Dived below 20 on no engines the crew lives on the air aboard, 0.25 a step; below 110
// the game ends with a message, without the loss of the boat. The state is dumped at the
// play-again question, where the game stands still with the state of its last step.
TEST_F(PatrolMission, TheAirRunsOut) {
  const auto run = play(2, R"(set subX 7500
set subY 7500
key Down
passes 30
key 5
passes 2
set oxygen 111
snap 1 no_air.png
wait 5
state no_air.json
shot play_again.png
key N
wait 1
)");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_LT(scalar("no_air.json", "oxygen"), 110);
  EXPECT_GT(scalar("no_air.json", "depth"), 20);
  EXPECT_EQ(shot("no_air"), "");
  EXPECT_EQ(shot("play_again"), "");
}

// The alerted cruiser, 400 off on the bow, steers for the surfaced boat and runs her down.
TEST_F(PatrolMission, AnEscortRamsTheSurfacedBoat) {
  const auto run = play(2, R"(set subX 7500
set subY 7500
set alertTimer 1
set entityX[6] 7500
set entityY[6] 7900
set entityHeading[6] 4.7124
passes 30
shot closing.png
snap 9.8 rammed.png
wait 35
state rammed.json
key N
wait 1
)");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(scalar("rammed.json", "depth"), 0);
  const auto ranges = stateArray("rammed.json", "entityRange");
  ASSERT_EQ(ranges.size(), 9u);
  EXPECT_LE(ranges[6], 20);
  EXPECT_EQ(shot("closing"), "");
  EXPECT_EQ(shot("rammed"), "");
}

}  // namespace
}  // namespace subpatrol
