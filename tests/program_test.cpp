// The subpatrol program from start to end, on the headless host.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "headless/png_file.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::ProgramRun;
using testing::runSubpatrol;
using testing::TempDirectory;

// Each test gets a new temporary directory with the shipped data copied into data/. runSubpatrol
// starts the program there, so relative paths such as data, keys.txt and a.png resolve inside it.
// writeScript replaces keys.txt on every call.
class Program : public ::testing::Test {
 protected:
  Program() { testing::copyShippedData(directory.path() / "data"); }
  void writeScript(const std::string& text) { std::ofstream(directory.path() / "keys.txt") << text; }

  TempDirectory directory;
};

TEST_F(Program, StartsInTheControlRoomAndEndsOnEsc) {
  writeScript("key Space\nkey Space\npasses 2\nshot a.png\nkey Esc\nwait 1\n");
  const auto run = runSubpatrol(directory.path(), "--headless --data data --keys keys.txt");
  EXPECT_EQ(run.status, 0) << run.errors;
  // The picture is indexed row by row, so pixel (x, y) is at y * 320 + x, for example 90 * 320 +
  // 10 = 28810. Colours are 0xRRGGBB.
  const auto picture = readPng(directory.path() / "a.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 200);
  EXPECT_EQ(picture->pixels[10 * 320 + 10], 0x55FFFFu);    // the day sky in the periscope window
  EXPECT_EQ(picture->pixels[90 * 320 + 10], 0xFF55FFu);    // the sea below the waterline
  EXPECT_EQ(picture->pixels[100 * 320 + 160], 0xFFFFFFu);  // the panel's frame
}

TEST_F(Program, StateAndSetReachEveryField) {
  writeScript(
      "key Space\nkey Space\npasses 1\nset depth 30\nset compartmentDamaged[6] 1\npasses 3\n"
      "state s.json\nkey Esc\n");
  const auto run = runSubpatrol(directory.path(), "--headless --data data --keys keys.txt");
  EXPECT_EQ(run.status, 0) << run.errors;
  std::ifstream in(directory.path() / "s.json");
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(json.find("\"depth\": 30"), std::string::npos);
  // Index 6 is the seventh of nine entries in the dumped array; all the others stay 0.
  EXPECT_NE(json.find("\"compartmentDamaged\": [0,0,0,0,0,0,1,0,0]"), std::string::npos);
  EXPECT_NE(json.find("\"oxygen\": "), std::string::npos);
}

// --clock fixes the start time so that two runs of one script can be compared byte for byte. Both
// runs share the directory and overwrite each other's files, so each run's files are read before
// the next run starts.
TEST_F(Program, ARunWithAGivenClockIsReproducibleToTheBit) {
  writeScript(
      "key Space\nkey Space\npasses 1\nkey F1\nkey Left\npasses 30\nshot a.png\nstate s.json\nkey Esc\n");
  std::string pictures[2], states[2];
  for (int run = 0; run < 2; ++run) {
    const auto result =
        runSubpatrol(directory.path(), "--headless --data data --clock 09:30:41 --keys keys.txt");
    ASSERT_EQ(result.status, 0) << result.errors;
    for (auto [file, text] : {std::pair{"a.png", &pictures[run]}, std::pair{"s.json", &states[run]}}) {
      // Binary mode keeps the PNG bytes unaltered for comparison.
      std::ifstream in(directory.path() / file, std::ios::binary);
      text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // Without this check, two failed reads would compare equal.
  EXPECT_FALSE(states[0].empty());
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(states[0], states[1]);
}

// The screen keeps the game's own message; stderr also names the file and the folder searched.
TEST_F(Program, AMissingScenarioFileStopsWithTheGamesMessage) {
  // Removing TOP4 from the copied data gives exit status 1, apart from the status 2 of bad input.
  // The screenshot still exists, so the message screen was drawn before the exit.
  std::filesystem::remove(directory.path() / "data" / "TOP4");
  writeScript("wait 1\nshot a.png\nkey Esc\n");
  const auto run = runSubpatrol(directory.path(), "--headless --data data --keys keys.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "subpatrol: TOP4 in " + (directory.path() / "data").string() +
                            ": No such file or directory\nFile not found\n");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "a.png"));
}

// The script ends without Esc, yet the run must exit with 0, print nothing to stderr and still
// leave the audio log.
TEST_F(Program, EndsCleanlyWhenTheScriptRunsOut) {
  writeScript("wait 2\ntype hello\nkey F1\n");
  const auto run =
      runSubpatrol(directory.path(), "--headless --data data --keys keys.txt --audio-log audio.log");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  EXPECT_TRUE(std::filesystem::exists(directory.path() / "audio.log"));
}

// The fields that tell of the sound itself or of the clock seconds its cues compare.
std::string withoutSoundFields(std::string json) {
  for (const char* key :
       {"\"soundOn\": ", "\"clockSecond\": ", "\"lastAlarmSecond\": ", "\"lastPingSecond\": "}) {
    const auto at = json.find(key);
    if (at != std::string::npos) json.erase(at, json.find(',', at) - at);
  }
  return json;
}

// Sounds lengthen the passes in virtual time, but a script that counts passes sees the same
// game with sound on and off: the low-battery beeps, the tender's hail, pump and reload, a
// torpedo's launch and the end of its run.
TEST_F(Program, TheSameScriptGivesTheSameStateWithSoundOnAndOff) {
  std::string states[2];
  // states is indexed by the sound setting: states[1] holds the sound-on run and states[0] the
  // sound-off run.
  for (const int sound : {1, 0}) {
    writeScript("key Space\nkey Space\npasses 1\nset soundOn " + std::to_string(sound) +
                "\nkey E\nset battery 90\nset fuel 20000\nset heading 1.507"
                "\nset entityX[2] 7500\nset entityY[2] 7600\nset entityHeading[2] 1.507"
                "\nset subX 7500\nset subY 7500\npasses 3\nstate a.json\nkey T\npasses 1"
                "\nkey F1\nkey F8\npasses 2\nkey F8\npasses 25\nstate b.json\nkey Esc\n");
    const auto run =
        runSubpatrol(directory.path(), "--headless --data data --clock 10:00:00 --orders 2 --keys keys.txt");
    ASSERT_EQ(run.status, 0) << run.errors;
    states[sound] = withoutSoundFields(testing::fileText(directory.path() / "a.json")) +
                    withoutSoundFields(testing::fileText(directory.path() / "b.json"));
  }
  // A concrete value in the sound-on run is checked, so the equality below cannot pass just
  // because both runs missed the script's effects.
  EXPECT_NE(states[1].find("\"torpedoesLeft\": 22"), std::string::npos);
  EXPECT_EQ(states[0], states[1]);
}

struct FailedRun {
  const char* name;
  // When script is null, keys.txt keeps whatever an earlier case wrote; those cases do not read
  // it.
  const char* script;  // written to keys.txt first unless null
  const char* arguments;
  const char* message;
};

// Every case must exit with 2 and have its message somewhere in stderr. The limits are tested one
// past their bounds: 1000000001 passes and 31536001 seconds (365 × 86400 + 1). The index
// 4294967299 exceeds 32 bits, and /dev/full fails every write.
TEST_F(Program, StopsWithAMessageOnBadInput) {
  const FailedRun cases[] = {
      {"bad option", nullptr, "--headless --data data --bogus", "unknown option --bogus"},
      {"bad script line", "wait 1\n# fine\nkey Nope\n", "--headless --data data --keys keys.txt",
       "keys.txt line 3: unknown key 'Nope'"},
      {"no script file", nullptr, "--headless --data data --keys missing.txt", "cannot read missing.txt"},
      {"unknown field", "set nothing 1\n", "--headless --data data --keys keys.txt",
       "set nothing: no field nothing"},
      {"unwritable picture", "shot no/such/dir/a.png\nkey Esc\n", "--headless --data data --keys keys.txt",
       "cannot write no/such/dir/a.png"},
      {"no data directory", nullptr, "--headless --data no/such/dir", "no directory no/such/dir"},
      {"unwritable audio log", nullptr, "--headless --data data --audio-log no/such/dir/a.log",
       "cannot write no/such/dir/a.log"},
      {"audio log on a full disk", "wait 2\n", "--headless --data data --keys keys.txt --audio-log /dev/full",
       "cannot write /dev/full"},
      {"a folder as the key script", nullptr, "--headless --data data --keys data",
       "data is a folder, not a key script"},
      {"passes beyond 64 bits", "passes 9223372036854775807\n", "--headless --data data --keys keys.txt",
       "line 1: '9223372036854775807' is not a number of passes from 0 to a billion"},
      {"passes beyond a billion", "passes 1000000001\n", "--headless --data data --keys keys.txt",
       "is not a number of passes"},
      {"an index beyond int", "set entityX[4294967299] 1\n", "--headless --data data --keys keys.txt",
       "line 1: set wants FIELD VALUE or FIELD[I] VALUE"},
      {"a wait of 1e300 seconds", "wait 1e300\n", "--headless --data data --keys keys.txt",
       "line 1: '1e300' is not a number of seconds from 0 to a year"},
      {"a wait beyond a year", "wait 31536001\n", "--headless --data data --keys keys.txt",
       "is not a number of seconds"},
      {"a wait of NaN", "wait nan\n", "--headless --data data --keys keys.txt", "is not a number of seconds"},
  };
  for (const auto& c : cases) {
    if (c.script) writeScript(c.script);
    const auto run = runSubpatrol(directory.path(), c.arguments);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << " gave:\n" << run.errors;
  }
}

// A data folder that the system cannot look up is a clear message, never an uncaught
// filesystem error (which would abort with status 134).
TEST_F(Program, UnusableDataFolderIsAMessage) {
  // The link named loop points to itself, so looking it up fails with too many levels of links.
  // The 5000-character name exceeds the system's file name length.
  std::filesystem::create_symlink("loop", directory.path() / "loop");
  const std::string tooLong = "--headless --data " + std::string(5000, 'x');
  const FailedRun cases[] = {
      {"a symbolic link loop", nullptr, "--headless --data loop",
       "no directory loop: Too many levels of symbolic links"},
      {"a name too long", nullptr, tooLong.c_str(), "File name too long"},
  };
  for (const auto& c : cases) {
    const auto run = runSubpatrol(directory.path(), c.arguments);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.name << " gave:\n" << run.errors;
  }
}

// Started in a folder deleted meanwhile: a relative --data needs the current folder and says
// so; an absolute --data, or the player's own game folder, still plays.
TEST_F(Program, DeletedCurrentFolderIsAMessage) {
  const auto data = directory.path() / "data";
  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {"--headless", 0},
      {"--headless --data data", 2},
      {"--headless --data '" + data.string() + "'", 0},
  };
  for (const auto& c : cases) {
    const std::string here = directory.path().string();
    // The shell enters a new folder and then removes it from its parent, so the program starts
    // with a current directory that no longer exists. XDG_DATA_HOME is pointed into the test
    // directory, and timeout bounds a hang.
    const std::string command = "cd '" + here + "' && mkdir gone && cd gone && rmdir ../gone && " +
                                "XDG_DATA_HOME='" + here + "/xdg' timeout 60 '" SUBPATROL_PROGRAM "' " +
                                c.arguments + " >/dev/null 2>../stderr.txt";
    const int result = std::system(command.c_str());
    // A run killed by a signal, such as an abort, is not a normal exit and fails here.
    ASSERT_TRUE(WIFEXITED(result)) << c.arguments;
    const std::string errors = testing::fileText(directory.path() / "stderr.txt");
    EXPECT_EQ(WEXITSTATUS(result), c.status) << c.arguments << " gave:\n" << errors;
    if (c.status == 2) {
      EXPECT_NE(errors.find("subpatrol: "), std::string::npos) << c.arguments;
    }
  }
}

}  // namespace
}  // namespace subpatrol
