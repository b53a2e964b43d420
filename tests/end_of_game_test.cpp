// The loss of the boat and the end of the game: the rumble, the sea rising over the
// screen, the log wiped with the captain's career, and the question whether to play again.
#include "log/end_of_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control_room_fixture.h"
#include "log/captains_log.h"
#include "log_file_support.h"
#include "platform/game_error.h"
#include "screen_switches.h"
#include "state/screens.h"

namespace subpatrol {
namespace {

using testing::Tone;

const std::string kQuestion = " DO YOU WANT DO PLAY AGAIN? (Y/N)";

// Notes when the question is up. When watching, it also looks at the screen whenever the
// game reads the keyboard before that: the last look is the screen as the sea left it.
class FloodWatchingHost : public testing::ToneRecordingHost {
 public:
  std::optional<KeyPress> nextKey() override {
    if (questionShown()) {
      asked = true;
    } else if (watching && !asked) {
      dryPixels = 0;
      for (int y = 0; y < Display::kHeight; ++y) {
        for (int x = 0; x < Display::kWidth; ++x) dryPixels += display->readPixel(x, y) != 2;
      }
    }
    return ToneRecordingHost::nextKey();
  }

  std::string row(int number) const {
    std::string text;
    for (int c = 1; c <= Display::kColumns; ++c) {
      text += static_cast<char>(display->textCharacterAt(number, c));
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool questionShown() const { return row(4) == kQuestion; }

  const Display* display = nullptr;
  bool watching = false;
  bool asked = false;
  int dryPixels = -1;
};

class EndOfGame : public ::testing::Test {
 protected:
  EndOfGame() {
    host.display = &platform.display;
    game.state.soundOn = 1;
  }

  // Runs the loss with `answer` typed in advance; true when it led to a new game.
  bool loseTheBoat(const std::string& answer) {
    host.asked = false;
    host.dryPixels = -1;
    platform.display.setGraphicsMode();
    platform.display.setColours(8, 1);
    platform.display.fillBox(0, 0, 319, 199, 1);  // the screen the loss interrupts
    for (const char c : answer) host.type(KeyPress{c, 0});
    try {
      testing::playOn(game, [&] { lossSequence(game); });
    } catch (const ScreenSwitch& change) {
      EXPECT_EQ(change.next, Screen::NewGame);
      return true;
    } catch (const ProgramEnd&) {
    }
    return false;
  }

  testing::TempDirectory data;
  FloodWatchingHost host;
  Platform platform{host, data.path()};
  Game game{platform, 6.0};
};

// One rumble: 103 short tones on the square roots of 1400, 1700, ..., 32000.
std::vector<Tone> rumble() {
  std::vector<Tone> tones;
  for (int f = 1400; f <= 32000; f += 300) {
    tones.push_back({std::round(std::sqrt(f)), quantizeTicks(0.05)});
  }
  return tones;
}

struct FloodCase {
  float awayFromControlRoom;
  int rumbles;  // 66 bands over another screen; every fourth row of the control room
};

TEST_F(EndOfGame, TheRumbleSoundsForEveryBandOrEveryFourthRow) {
  for (const FloodCase c : {FloodCase{1, 66}, FloodCase{0, 50}}) {
    SCOPED_TRACE(c.awayFromControlRoom);
    host.tones.clear();
    game.state.awayFromControlRoom = c.awayFromControlRoom;
    EXPECT_FALSE(loseTheBoat("N"));
    std::vector<Tone> expected{{800, 9}};
    const std::vector<Tone> once = rumble();
    EXPECT_EQ(once.front().frequencyHz, 37);
    EXPECT_EQ(once.back().frequencyHz, 179);
    for (int i = 0; i < c.rumbles; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(host.tones, expected);
    EXPECT_TRUE(host.asked);
  }
}

// Sound off: every tone is a stop, so the sea rises at once and in silence, over the
// whole screen.
TEST_F(EndOfGame, WithSoundOffTheLossTakesNoTime) {
  game.state.soundOn = 0;
  host.watching = true;
  for (const float away : {1.0f, 0.0f}) {
    game.state.awayFromControlRoom = away;
    const double start = platform.now();
    EXPECT_FALSE(loseTheBoat("N"));
    EXPECT_TRUE(host.tones.empty()) << away;
    EXPECT_EQ(platform.now(), start) << away;
    EXPECT_EQ(host.dryPixels, 0) << away;
  }
}

struct AnswerCase {
  const char* key;
  bool newGame;
};

// Only an upper-case Y plays again; any other key ends the program in the two-colour mode.
// Either way the captain's career ended with the boat.
TEST_F(EndOfGame, OnlyYPlaysAgainAndTheLogIsWipedEitherWay) {
  const AnswerCase cases[] = {{"Y", true},  {"y", false},  {"N", false},
                              {"n", false}, {"\r", false}, {" ", false}};
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.key);
    std::string log = testing::freshLog(5);
    for (const int record : {1, 30, 89}) testing::setInUse(log, record, 1, "02-03-1942");
    testing::writeFileBytes(data.path() / "LOG1", log);
    game.state.soundOn = 0;
    game.state.awayFromControlRoom = 1;
    EXPECT_EQ(loseTheBoat(c.key), c.newGame);
    EXPECT_TRUE(host.asked);
    EXPECT_EQ(platform.display.mode(), c.newGame ? Display::Mode::Graphics : Display::Mode::HighResolution);
    const LogContents after = readLog(game);
    EXPECT_TRUE(after.entries.empty());
    EXPECT_EQ(after.missionsCompleted, 0);
  }
}

}  // namespace
}  // namespace subpatrol
