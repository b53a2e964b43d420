#include "control_room/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_room_fixture.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

using testing::ControlRoomFixture;

KeysCommand keys(const std::string& text) {
  KeysCommand command;
  for (const char c : text) command.keys.push_back(KeyPress{c, 0});
  return command;
}

struct TypingCase {
  const char* what;
  std::vector<ScriptCommand> script;
  float propulsion;
};

// Each pass takes one key and throws away whatever was typed ahead of it.
TEST(MainLoop, TakesOneKeyAPass) {
  const TypingCase cases[] = {
      {"DE at once: E is thrown away", {keys("DE"), WaitCommand{1}}, 2},
      {"D, then E a pass later", {keys("D"), WaitCommand{0.5}, keys("E"), WaitCommand{0.5}}, 1},
      {"lower-case d", {keys("d"), WaitCommand{1}}, 1},
  };
  for (const TypingCase& c : cases) {
    ControlRoomFixture room(c.script, true);
    room.game.state.propulsion = 1;
    EXPECT_THROW(mainLoop(room.game), ProgramEnd) << c.what;
    EXPECT_EQ(room.game.state.propulsion, c.propulsion) << c.what;
    EXPECT_GT(room.game.worldSteps, 3) << c.what;
  }
}

// With nothing typed every pass still moves the instruments and the world.
TEST(MainLoop, PassesRunWithoutKeys) {
  ControlRoomFixture room({WaitCommand{3}}, true);
  room.game.state.orderedSpeed = 2;
  EXPECT_THROW(mainLoop(room.game), ProgramEnd);
  EXPECT_EQ(room.game.state.speed, 2);
  EXPECT_EQ(room.game.state.lastKey, "");
}

}  // namespace
}  // namespace subpatrol
