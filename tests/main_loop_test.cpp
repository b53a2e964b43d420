#include "control_room/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_room_fixture.h"
#include "platform/game_error.h"
#include "station_run.h"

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

KeysCommand event(std::uint8_t scanCode) { return KeysCommand{{KeyPress{0, scanCode}}}; }

// A key given before a pass acts in that pass: an order reaches the speed ramp of the same
// pass, and a rise from a hold at depth 46 with the periscope raised brings the view up.
TEST(MainLoop, AnOrderActsInThePassItIsGivenIn) {
  testing::StationRun ahead({event(scan::kF1), PassesCommand{1}});
  ahead.state().propulsion = 1;
  ahead.run(mainLoop);
  EXPECT_EQ(ahead.game().worldSteps, 1);
  EXPECT_EQ(ahead.state().orderedSpeed, 10);
  EXPECT_EQ(ahead.state().speed, 0.25f);

  testing::StationRun rise({event(scan::kUp), PassesCommand{1}});
  GameState& s = rise.state();
  s.depth = 46, s.periscopeRaised = 1, s.diveRate = 0, s.horizonRow = -5;
  rise.run(mainLoop);
  EXPECT_EQ(rise.game().worldSteps, 1);
  EXPECT_EQ(s.depth, 45);
  EXPECT_EQ(s.horizonRow, 83) << "the raise animation has run";
}

}  // namespace
}  // namespace subpatrol
