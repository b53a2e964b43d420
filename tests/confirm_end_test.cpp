// The host may take back an Esc that would end the program: the game then goes on where
// it was, as if the key had not been pressed.
#include <gtest/gtest.h>

#include <sstream>

#include "game_inspector.h"
#include "headless/headless_host.h"
#include "program/program.h"
#include "test_support.h"

namespace subpatrol {
namespace {

// Says no every time the game asks whether it may end.
class RefusingHost : public HeadlessHost {
 public:
  explicit RefusingHost(std::vector<ScriptCommand> script) : HeadlessHost(std::move(script), WallTime{}) {}
  bool confirmEnd() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

std::vector<ScriptCommand> script(const std::string& text) {
  std::istringstream in(text);
  std::string error;
  auto commands = parseKeyScript(in, error);
  EXPECT_TRUE(commands) << error;
  return commands.value_or(std::vector<ScriptCommand>{});
}

TEST(ConfirmEnd, AnEscTakenBackLeavesTheControlRoomRunning) {
  testing::TempDirectory data;
  testing::copyShippedData(data.path());
  RefusingHost host(script("key Space\nkey Space\npasses 2\nkey Esc\npasses 5\nkey E\npasses 2\nwait 0.1\n"));
  Platform platform(host, data.path());
  Game game(platform, 6.0);
  game.ordersNumber = 1;
  GameInspector inspector(game);
  host.setInspector(&inspector);

  EXPECT_EQ(runProgram(game), 0);
  EXPECT_EQ(host.error(), "");  // every "passes" was run: the world went on after the Esc
  EXPECT_EQ(host.asked, 1);
  EXPECT_EQ(game.state.propulsion, 1);  // and the control room still took the next key
}

}  // namespace
}  // namespace subpatrol
