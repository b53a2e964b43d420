// A lost game and a new one: "Y" at the play-again question leads through the radio room
// to the control room of a fresh game with the start values, which then plays on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "test_support.h"

namespace subpatrol {
namespace {

// Leaves the radio room, changes the settings that a new game resets, and gets the boat
// to where the first game ends.
constexpr const char* kFirstGame = R"(key Space
key Space
passes 2
set difficulty 5
set soundOn 0
set timeOfDay 0
set torpedoesLeft 3
)";

// "Y", the orders of the new game cut short and left, then the new game plays on.
constexpr const char* kSecondGame = R"(state end.json
key Y
wait 1
key Space
key Space
passes 1
state start.json
key F1
passes 12
state later.json
key Esc
)";

struct Ending {
  const char* name;
  const char* script;
};

TEST(PlayAgain, EveryEndLeadsToAFreshGameThatPlaysOn) {
  const Ending endings[] = {
      {"the loss of the boat",
       "set compartmentDamaged[1] 1\nset compartmentDamaged[2] 1\n"
       "set compartmentDamaged[3] 1\nset compartmentDamaged[4] 1\n"
       "set compartmentDamaged[5] 1\nset compartmentDamaged[6] 1\nwait 60\n"},
      {"suffocation", "key Down\npasses 30\nkey 5\npasses 2\nset oxygen 111\nwait 60\n"},
  };
  for (const Ending& ending : endings) {
    testing::TempDirectory directory;
    testing::copyShippedData(directory.path() / "data");
    std::ofstream(directory.path() / "keys.txt") << kFirstGame << ending.script << kSecondGame;
    const auto run = testing::runSubpatrol(
        directory.path(), "--headless --data data --clock 10:00:00 --orders 2 --keys keys.txt");
    ASSERT_EQ(run.status, 0) << ending.name << ": " << run.errors;

    const std::string end = testing::fileText(directory.path() / "end.json");
    EXPECT_EQ(testing::stateNumber(end, "difficulty"), 5) << ending.name;

    const std::string start = testing::fileText(directory.path() / "start.json");
    const struct {
      const char* field;
      double value;
    } startValues[] = {
        {"difficulty", 0}, {"soundOn", 1},        {"timeOfDay", 1},   {"depth", 0},
        {"oxygen", 1426},  {"torpedoesLeft", 24}, {"damageTally", 0}, {"awayFromControlRoom", 0}};
    for (const auto& v : startValues) {
      EXPECT_EQ(testing::stateNumber(start, v.field), v.value) << ending.name << ": " << v.field;
    }
    const std::string later = testing::fileText(directory.path() / "later.json");
    EXPECT_GT(testing::stateNumber(later, "speed"), 0) << ending.name;
  }
}

}  // namespace
}  // namespace subpatrol
