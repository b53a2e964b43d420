// Recording a game and playing it again: the same game, pass by pass, picture by picture,
// tone by tone; the access code never written down; a difference named by pass and field.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "test_support.h"

namespace subpatrol {
namespace {

// Orders 6: the tubes made ready, a shot, a turn, the ocean chart's hidden entry (the code
// typed with a slip rubbed out), the area chart, game control, a dive, the radar and the
// captain's log.
constexpr const char* kGame = R"(key Space
key Space
passes 2
key T
passes 1
key F1
passes 10
key F8
passes 5
key Left
passes 30
key C
passes 20
key Z
wait 1
type KRX
key Backspace
type IM
key Enter
wait 1
type 7000,7000
key Enter
passes 10
key Q
passes 10
key x
passes 5
key Tab
wait 1
type 2
key Enter
wait 0.5
key Enter
passes 10
key Down
passes 30
key 5
passes 5
key F6
passes 20
key x
passes 3
key L
wait 2
key x
passes 5
)";

class Replay : public ::testing::Test {
 protected:
  Replay() {
    testing::copyShippedData(directory.path() / "data");
    std::ofstream(directory.path() / "keys.txt") << kGame;
  }
  testing::ProgramRun run(const std::string& arguments) {
    return testing::runSubpatrol(directory.path(), "--headless --data data " + arguments);
  }
  std::string file(const std::string& name) const { return testing::fileText(directory.path() / name); }
  void record() {
    const auto recorded =
        run("--clock 12:00:07 --orders 6 --keys keys.txt --record game.rec --audio-log a.log");
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
  }

  testing::TempDirectory directory;
};

TEST_F(Replay, PlaysTheRecordedGameAgainExactly) {
  record();
  const std::string logAfterRecording = file("data/LOG1");
  const auto replayed = run("--replay game.rec --trace again.trace --audio-log b.log");
  ASSERT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(file("again.trace"), file("game.rec.trace"));
  EXPECT_EQ(file("b.log"), file("a.log"));
  EXPECT_EQ(file("data/LOG1"), logAfterRecording) << "a replay keeps to a copy of the log";
  const std::string trace = file("game.rec.trace");
  EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 150);
}

// The secret entry is written down as stars: the code is nowhere in the file, and a replay
// needs the code itself to type it again.
TEST_F(Replay, NeverWritesTheAccessCodeDown) {
  record();
  const std::string recording = file("game.rec");
  EXPECT_EQ(recording.find("KRIM"), std::string::npos);
  EXPECT_EQ(recording.find("key K"), std::string::npos);
  EXPECT_NE(recording.find("secret *"), std::string::npos);
  EXPECT_NE(recording.find("typed code"), std::string::npos);
  const auto other = run("--replay game.rec --access-code OTHER");
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.errors.find("another access code"), std::string::npos) << other.errors;
}

// A game that goes another way than its trace stops at the first pass that differs and
// names what differs there. (The trace is changed here as a change of a rule would change
// the game: a heading, and with it the hash of the state.)
TEST_F(Replay, ADifferenceIsNamedByItsPassAndField) {
  record();
  std::string trace = file("game.rec.trace");
  const std::regex turning("\n40 ([0-9a-f]+) [0-9a-f]+.* heading=([0-9.]+)");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(trace, found, turning)) << "pass 40 turns the boat";
  const auto hash = static_cast<std::size_t>(found.position(1));
  const auto heading = static_cast<std::size_t>(found.position(2));
  const auto afterHash = hash + static_cast<std::size_t>(found.length(1));
  std::ofstream(directory.path() / "game.rec.trace")
      << trace.substr(0, hash) << std::string(16, '0') << trace.substr(afterHash, heading - afterHash) << '9'
      << trace.substr(heading + static_cast<std::size_t>(found.length(2)));
  const auto replayed = run("--replay game.rec");
  EXPECT_EQ(replayed.status, 3);
  EXPECT_NE(replayed.errors.find("pass 40 "), std::string::npos) << replayed.errors;
  EXPECT_TRUE(std::regex_search(replayed.errors, std::regex("heading +9 +[0-9.]+"))) << replayed.errors;
}

// Giving a replay its own trace file to write makes the trace anew.
TEST_F(Replay, WritesItsTraceAnewWhenAskedTo) {
  record();
  const std::string trace = file("game.rec.trace");
  std::ofstream(directory.path() / "game.rec.trace") << "subpatrol trace 1\n";
  const auto replayed = run("--replay game.rec --trace game.rec.trace");
  ASSERT_EQ(replayed.status, 0) << replayed.errors;
  EXPECT_EQ(file("game.rec.trace"), trace);
}

struct BadRecording {
  const char* name;
  const char* text;
  const char* message;
};

TEST_F(Replay, ABadRecordingIsRefusedWithItsLine) {
  const BadRecording cases[] = {
      {"not a recording", "hello\n", "line 1: not a subpatrol recording"},
      {"unknown start", "subpatrol recording 1\ncolour blue\n", "line 2: unknown line 'colour'"},
      {"bad clock", "subpatrol recording 1\nclock 25:00:00\n", "line 2: bad clock"},
      {"bad key", "subpatrol recording 1\n3 key Nope\n", "line 2: bad input line 'key Nope'"},
      {"bad wake", "subpatrol recording 1\n3 wake soon\n", "line 2: bad wake"},
      {"bad log", "subpatrol recording 1\nlog !!!!\n", "line 2: bad log"},
      {"other scenario", "subpatrol recording 1\nscenario sha256:00\n", "other scenario files"},
  };
  for (const auto& c : cases) {
    std::ofstream(directory.path() / "bad.rec") << c.text;
    const auto replayed = run("--replay bad.rec");
    EXPECT_EQ(replayed.status, 2) << c.name;
    EXPECT_NE(replayed.errors.find(c.message), std::string::npos) << c.name << ": " << replayed.errors;
  }
}

TEST_F(Replay, AScriptThatSetsFieldsCannotBeRecorded) {
  std::ofstream(directory.path() / "keys.txt") << "set depth 30\n";
  const auto recorded = run("--keys keys.txt --record game.rec");
  EXPECT_EQ(recorded.status, 2);
  EXPECT_NE(recorded.errors.find("cannot be recorded"), std::string::npos) << recorded.errors;
}

}  // namespace
}  // namespace subpatrol
