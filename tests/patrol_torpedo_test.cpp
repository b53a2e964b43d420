// A convoy ship sunk by torpedo, played through the program from a fixed clock, date and
// orders: the explosion as the player sees it, the state after the sinking and the entry
// in the captain's log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log/captains_log.h"
#include "log_file_support.h"
#include "test_support.h"

namespace subpatrol {
namespace {

// Orders 6: a convoy of six merchants and no escort. Its first freighter is put 150 ahead of
// the boat, which fires one torpedo; the freighter sights the boat and flees straight down
// the torpedo's track. The hit comes in the fourth step after the shot.
constexpr const char* kFireAtTheFirstFreighter = R"(key Space
key Space
passes 2
set subX 7500
set subY 7500
set heading 0
set entityX[3] 7650
set entityY[3] 7500
set entityHeading[3] 0
set entitySpeed[3] 0
passes 2
key T
passes 1
key F8
passes 3
)";

// The explosion is pictured from inside the step of the hit.
constexpr const char* kWatchTheSinking = R"(snap 0.55 column.png
snap 1.45 debris.png
passes 1
state sunk.json
passes 1
key Esc
)";

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers of one field of a state dump ("name": 1 or "name": [0,1,...]); none when the
// dump lacks it.
std::vector<double> field(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("\"" + name + "\": ");
  if (at == std::string::npos) return {};
  const char* p = json.c_str() + at + name.size() + 4;
  if (*p != '[') return {std::strtod(p, nullptr)};
  std::vector<double> numbers;
  for (char* end = nullptr; *p != ']'; p = end) numbers.push_back(std::strtod(p + 1, &end));
  return numbers;
}

TEST(PatrolTorpedo, AConvoyFreighterSunkByTorpedoIsInTheLogWithTheDayOfTheSinking) {
  testing::TempDirectory directory;
  testing::copyShippedData(directory.path() / "data");
  std::ofstream(directory.path() / "keys.txt") << kFireAtTheFirstFreighter << kWatchTheSinking;
  const auto run = testing::runSubpatrol(
      directory.path(),
      "--headless --data data --clock 12:00:07 --date 06-15-1943 --orders 6 --keys keys.txt");
  ASSERT_EQ(run.status, 0) << run.errors;

  const std::string sunk = fileText(directory.path() / "sunk.json");
  EXPECT_EQ(field(sunk, "torpedoSpent").at(1), 1);
  EXPECT_GT(field(sunk, "explosionHeight").at(0), 4);
  EXPECT_EQ(field(sunk, "entityX").at(3), 0);
  EXPECT_EQ(field(sunk, "entityY").at(3), -2000);
  EXPECT_EQ(field(sunk, "entitySpeed").at(3), 0);
  EXPECT_EQ(field(sunk, "entityWaypoint").at(3), 8);
  EXPECT_EQ(field(sunk, "torpedoesLeft").at(0), 23);
  EXPECT_EQ(field(sunk, "lastTube").at(0), 1);

  for (const char* shot : {"column", "debris"}) {
    EXPECT_EQ(testing::compareWithGolden(directory.path() / (std::string(shot) + ".png"),
                                         std::string("patrol_torpedo_") + shot),
              "")
        << shot;
  }

  // A freighter takes one of records 1-20 of the shipped log.
  const std::filesystem::path log = directory.path() / "data" / "LOG1";
  const std::vector<int> records = testing::recordsInUse(testing::readFileBytes(log));
  ASSERT_EQ(records.size(), 1U);
  EXPECT_GE(records[0], 1);
  EXPECT_LE(records[0], 20);
  testing::TestPlatform reader;
  std::filesystem::copy_file(log, reader.data.path() / "LOG1");
  Game game(reader.platform, 6.0);
  const LogContents contents = readLog(game);
  ASSERT_EQ(contents.entries.size(), 1U);
  EXPECT_EQ(contents.entries[0].dateSunk, "06-15-1943");
  EXPECT_GT(contents.entries[0].tonnage, 0);
}

// The README's play command keeps the game's files in the player's own game directory, made
// from the build's scenario and ship register: a sinking is logged under its register
// name, and the source tree is left as it was.
TEST(PlayScript, LogsASinkingInThePlayersOwnGameDirectory) {
  testing::TempDirectory home;
  const std::filesystem::path sourceLog = SUBPATROL_SOURCE "/data/LOG1";
  const bool sourceLogBefore = std::filesystem::exists(sourceLog);
  const auto keys = home.path() / "keys.txt";
  std::ofstream(keys) << kFireAtTheFirstFreighter << "passes 2\nkey Esc\n";
  const std::string command = "HOME='" + home.path().string() + "' XDG_DATA_HOME= timeout 300 bash '" +
                              SUBPATROL_SOURCE
                              "/scripts/play' --headless --clock 12:00:07 "
                              "--date 06-15-1943 --orders 6 --keys '" +
                              keys.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto log = home.path() / ".local" / "share" / "subpatrol" / "LOG1";
  testing::TestPlatform reader;
  std::filesystem::copy_file(log, reader.data.path() / "LOG1");
  Game game(reader.platform, 6.0);
  const LogContents contents = readLog(game);
  ASSERT_EQ(contents.entries.size(), 1U);
  EXPECT_NE(contents.entries[0].shipName.find_first_not_of(' '), std::string::npos) << "a register name";
  EXPECT_GT(contents.entries[0].tonnage, 0);
  EXPECT_EQ(std::filesystem::exists(sourceLog), sourceLogBefore) << "the source tree is untouched";
}

}  // namespace
}  // namespace subpatrol
