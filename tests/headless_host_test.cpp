/*
 * Tests the headless host, which plays a key script against a Platform's clock in place of a
 * person at the keyboard. Scripts are either parsed from text by parseKeyScript, which reports bad
 * lines through its error string, or built directly as vectors of ScriptCommand. They are then
 * handed to HeadlessHost, alone or wrapped by TestPlatform. The game side moves time on with
 * waitUntil, waitSeconds and waitForKey and calls passBoundary; the tests read back keys with
 * pollKey, saved pictures with readPng and failures with host.error(). The end of a run shows up
 * as a thrown ProgramEnd.
 */
#include "headless/headless_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/png_file.h"
#include "platform/game_error.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::TempDirectory;
using testing::TestPlatform;

// A parsed script as text: keys as 'c' (printable), cNN (control) or sNN (extended).
std::string describe(const std::vector<ScriptCommand>& commands) {
  // Writes each command as a short word followed by "; ", so a whole parsed script can be compared
  // with one expected string, for example "key Esc" followed by "key F1" gives "keys c27; keys
  // s59; ".
  std::ostringstream text;
  for (const ScriptCommand& command : commands) {
    if (const auto* keys = std::get_if<KeysCommand>(&command)) {
      text << "keys";
      for (const KeyPress& key : keys->keys) {
        // A character of 0 marks an extended key that has only a scan code, such as F1, which is
        // written as s59.
        if (key.character == 0) {
          text << " s" << int{key.scanCode};
        } else if (key.character >= ' ') {
          text << " '" << key.character << "'";
        } else {
          text << " c" << int{key.character};
        }
      }
    } else if (const auto* wait = std::get_if<WaitCommand>(&command)) {
      text << "wait " << wait->seconds;
    } else if (const auto* snap = std::get_if<SnapCommand>(&command)) {
      text << "snap " << snap->seconds << " " << snap->file;
    } else {
      text << "shot " << std::get<ShotCommand>(command).file;
    }
    text << "; ";
  }
  return text.str();
}

// One script text and the describe() string it must parse to.
struct ParseCase {
  const char* script;
  const char* commands;
};

// Key names match in any letter case, and "type" gives one key per character, spaces included. In
// "snap", the gap after the seconds is collapsed, but spaces inside the file name stay. Text after
// '#', blank lines, a trailing CR and tabs between words are all ignored, and an empty script
// parses to no commands at all.
TEST(KeyScript, ParsesEachCommand) {
  const ParseCase cases[] = {
      {"key F1\nkey f10\nKEY ESC\nkey Enter", "keys s59; keys s68; keys c27; keys c13; "},
      {"key BackSpace\nkey tab\nkey space", "keys c8; keys c9; keys ' '; "},
      {"key Up\nkey left\nkey RIGHT\nkey Down", "keys s72; keys s75; keys s77; keys s80; "},
      {"key D\nkey d\nkey 5\nkey ?", "keys 'D'; keys 'd'; keys '5'; keys '?'; "},
      {"type Hi yo", "keys 'H' 'i' ' ' 'y' 'o'; "},
      {"wait 1.25\nwait 0\nwait 10\nwait .5", "wait 1.25; wait 0; wait 10; wait 0.5; "},
      {"shot pictures/a.png", "shot pictures/a.png; "},
      {"snap 0.5 a b.png\nsnap 0  c.png", "snap 0.5 a b.png; snap 0 c.png; "},
      {"# heading\n\n   \nkey A   # press A\n  wait 2\r\nshot b.png\r\n", "keys 'A'; wait 2; shot b.png; "},
      {"key\tEsc\nwait\t3", "keys c27; wait 3; "},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.script);
    std::string error;
    const auto commands = parseKeyScript(in, error);
    // On failure parseKeyScript's result tests false and fills error; ASSERT stops this case
    // before the dereference below.
    ASSERT_TRUE(commands) << c.script << ": " << error;
    EXPECT_EQ(describe(*commands), c.commands) << c.script;
  }
}

struct ErrorCase {
  const char* script;
  const char* error;
};

TEST(KeyScript, BadLinesAreReportedWithTheirNumber) {
  const ErrorCase cases[] = {
      {"wait 1\n\nfly away", "line 3: unknown command"},
      {"key F11", "line 1: unknown key"},
      {"# nothing to press\nkey", "line 2: unknown key"},
      {"key Escape", "line 1: unknown key"},
      {"wait -1", "line 1: '-1' is not a number of seconds"},
      {"key A\nKEY B\nwait soon", "line 3: 'soon' is not a number of seconds"},
      {"wait", "line 1: '' is not a number of seconds"},
      {"wait 1s", "line 1: '1s' is not"},
      {"wait 1,5", "line 1: '1,5' is not"},
      {"wait nan", "line 1: 'nan' is not"},
      {"wait inf", "line 1: 'inf' is not"},
      {"shot", "line 1: shot needs a file name"},
      {"snap 1", "line 1: snap wants SECONDS FILE"},
      {"snap soon a.png", "line 1: snap wants SECONDS FILE"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.script);
    std::string error;
    EXPECT_FALSE(parseKeyScript(in, error)) << c.script;
    // rfind with a start position of 0 can only match at index 0, so it returns 0 exactly when
    // error begins with c.error.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " gave: " << error;
  }
}

// Drains every key queued so far into one string; pollKey's empty string ends the loop.
std::string keysWaiting(Platform& platform) {
  std::string keys;
  for (std::string key; !(key = platform.pollKey()).empty();) keys += key;
  return keys;
}

// Keys come at the first boundary at or after their time, never inside a wait.
TEST(HeadlessHost, KeysArriveAtTheFirstBoundaryAfterTheirTime) {
  // The wait of 1.5 makes 'A' due at 1.5, and the wait of 0.25 makes "bc" due at 1.75. So the
  // boundary at 1.7499 brings nothing, the one at 1.8 brings both keys, and the one at 5 brings
  // none.
  TestPlatform test({WaitCommand{1.5}, KeysCommand{{KeyPress{'A', 0}}}, WaitCommand{0.25},
                     KeysCommand{{KeyPress{'b', 0}, KeyPress{'c', 0}}}});
  const struct {
    double time;
    const char* keys;  // what has arrived since the previous boundary
  } boundaries[] = {{1.49, ""}, {1.5, "A"}, {1.7499, ""}, {1.8, "bc"}, {5, ""}};
  for (const auto& boundary : boundaries) {
    test.platform.waitUntil(boundary.time);
    // Checked before passBoundary: reaching a time with waitUntil alone never delivers a key.
    EXPECT_EQ(keysWaiting(test.platform), "") << "inside the wait up to " << boundary.time;
    test.platform.passBoundary();
    EXPECT_EQ(keysWaiting(test.platform), boundary.keys) << "at " << boundary.time;
  }
}

// A game waiting for a key with nothing else to do jumps straight to the script's next
// command, however far off.
TEST(HeadlessHost, AWaitForAKeyJumpsToTheNextCommand) {
  // The wait of 3e7 seconds is not spent in real time; waitForKey moves the clock to exactly the
  // moment 'A' is due.
  TestPlatform test({WaitCommand{3e7}, KeysCommand{{KeyPress{'A', 0}}}});
  EXPECT_EQ(test.platform.waitForKey(), "A");
  EXPECT_EQ(test.platform.now(), 3e7);
}

struct EndCase {
  const char* name;
  std::vector<ScriptCommand> script;
  // The script's own length in seconds; the expected end time is the larger of this and the 1000
  // seconds waited.
  double end;  // when the last wait has elapsed
};

TEST(HeadlessHost, TheProgramEndsOnceTheScriptIsDone) {
  const EndCase cases[] = {
      {"no script", {}, 0},
      {"one wait", {WaitCommand{2}}, 2},
      {"keys last",
       {KeysCommand{{KeyPress{'a', 0}}}, WaitCommand{1.5}, KeysCommand{{KeyPress{'b', 0}}}},
       1.5},
      {"picture last", {WaitCommand{0.5}, ShotCommand{"/dev/null"}}, 0.5},
  };
  for (const auto& c : cases) {
    // No audio log is given (nullptr), so only the clock and the script are involved.
    HeadlessHost host(c.script, WallTime{}, nullptr, true);
    TempDirectory data;
    Platform platform(host, data.path());
    // After this wait, every case's script has run out, yet quitRequested is checked to still be
    // false.
    platform.waitSeconds(1000);  // the end comes only at a boundary
    EXPECT_FALSE(host.quitRequested()) << c.name;
    // waitForKey is called in a loop because keys left in the script, as in "keys last", are
    // handed out first. The loop is only left by the ProgramEnd that is thrown once no key can
    // ever come.
    EXPECT_THROW(for (;;) platform.waitForKey(), ProgramEnd) << c.name;
    EXPECT_TRUE(host.quitRequested()) << c.name;
    EXPECT_EQ(platform.now(), std::max(c.end, 1000.0)) << c.name;
  }
}

// A script that has run out only marks itself finished: time and boundaries carry on, and no quit
// is requested.
TEST(HeadlessHost, WithoutEndingTheScriptTimeRunsOn) {
  TestPlatform test({WaitCommand{1}});
  test.platform.waitSeconds(30);
  test.platform.passBoundary();
  EXPECT_FALSE(test.host.quitRequested());
  EXPECT_TRUE(test.host.scriptFinished());
}

// But a game left waiting for a key that nothing can type any more is ended.
TEST(HeadlessHost, AGameThatCanGetNoMoreKeysEnds) {
  // Once the 1 second wait is over, nothing is left to type, so waitForKey throws rather than
  // waiting for ever.
  TestPlatform test({WaitCommand{1}});
  EXPECT_THROW(test.platform.waitForKey(), ProgramEnd);
  EXPECT_EQ(test.platform.now(), 1);
}

// The colour expected at (x, y) in a saved picture, as 0xRRGGBB.
struct PixelCheck {
  const char* file;
  int x, y;
  std::uint32_t rgb;
};

// Each shot records the display as it is at the boundary where the shot becomes due, not at the
// moment its time comes. a.png is due at 1 and is taken at the boundary reached at 1.5, before
// pixel (10, 20) is redrawn in colour 3; b.png is taken at the boundary reached at 2.5.
TEST(HeadlessHost, ShotSavesThePictureAtItsTimeInPcColours) {
  TempDirectory pictures;
  const auto a = (pictures.path() / "a.png").string(), b = (pictures.path() / "b.png").string();
  TestPlatform test({WaitCommand{1}, ShotCommand{a}, WaitCommand{1}, ShotCommand{b}});
  Display& display = test.platform.display;
  display.setGraphicsMode();
  display.setColours(1, 0);
  display.setPixel(10, 20, 2);
  test.platform.waitSeconds(1.5);
  test.platform.passBoundary();
  display.setPixel(10, 20, 3);
  display.setColours(8, 1);
  test.platform.waitSeconds(1);
  test.platform.passBoundary();
  EXPECT_EQ(test.host.error(), "");

  // Pictures are stored row by row, 320 pixels wide, so (10, 20) sits at index 20 × 320 + 10 =
  // 6410.
  const PixelCheck checks[] = {
      {"a.png", 0, 0, 0x0000AA}, {"a.png", 10, 20, 0xAA0000}, {"a.png", 319, 199, 0x0000AA},
      {"b.png", 0, 0, 0x555555}, {"b.png", 10, 20, 0xFFFFFF},
  };
  for (const auto& check : checks) {
    const auto picture = readPng(pictures.path() / check.file);
    ASSERT_TRUE(picture) << check.file;
    ASSERT_EQ(picture->width, 320);
    ASSERT_EQ(picture->height, 200);
    EXPECT_EQ(picture->pixels[static_cast<std::size_t>(check.y * 320 + check.x)], check.rgb)
        << check.file << " (" << check.x << ", " << check.y << ")";
  }
}

TEST(HeadlessHost, ShotWithoutAFrameSourceSavesTheLastPresentedFrame) {
  TempDirectory pictures;
  const auto path = pictures.path() / "shown.png";
  // This host has no Platform behind it; the writer set next and the frame given to present() are
  // all a shot has to work from.
  HeadlessHost host({ShotCommand{path.string()}}, WallTime{}, nullptr, false);
  host.setShotWriter(writeFramePng);
  auto frame = std::make_unique<Frame>();
  frame->pixels[5] = 0x123456;
  host.present(*frame);
  host.passBoundary();
  const auto picture = readPng(path);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixels[5], 0x123456u);
  // The neighbouring pixel is expected to keep the value it had when the frame was made.
  EXPECT_EQ(picture->pixels[6], 0u);
}

TEST(HeadlessHost, AShotThatCannotBeSavedIsReported) {
  TempDirectory pictures;
  const auto path = (pictures.path() / "no" / "such" / "dir.png").string();
  // The shot comes first in the script, so it is due at time 0 and the first boundary tries to
  // save it.
  TestPlatform test({ShotCommand{path}, WaitCommand{1}});
  test.platform.passBoundary();
  EXPECT_NE(test.host.error().find(path), std::string::npos) << test.host.error();
}

TEST(HeadlessHost, AShotWithNowhereToGoIsReported) {
  // No shot writer is set, so the shot cannot be saved anywhere and the error reports the file
  // name.
  HeadlessHost host({ShotCommand{"nowhere.png"}}, WallTime{}, nullptr, false);
  host.passBoundary();
  EXPECT_EQ(host.error(), "cannot write nowhere.png");
}

// Each tone is logged as its start time and duration to four decimals, with its frequency as a
// whole number; a frequency of 0 still gets a line. stopSound logs the time reached by sleepUntil,
// followed by "stop".
TEST(HeadlessHost, AudioLogHasOneLinePerToneAndStop) {
  TempDirectory directory;
  const auto path = directory.path() / "audio.log";
  std::FILE* log = std::fopen(path.c_str(), "w");
  ASSERT_NE(log, nullptr);
  {
    HeadlessHost host({}, WallTime{}, log, false);
    host.playTone(1.5, 440, 0.25);
    host.playTone(1.75, 0, 0.125);
    host.sleepUntil(2);
    host.stopSound();
  }
  std::fclose(log);
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"1.5000 440 0.2500", "1.7500 0 0.1250", "2.0000 stop"}));
}

// A world of its own for the script's rules: every step sounds a tone and pauses in its
// middle, as the game's steps do, and the inspector notes where the script acts.
class PausingWorld : public Inspector {
 public:
  // Counts only steps that have run to their end.
  long stepsTaken() const override { return steps_; }
  std::string stateJson() const override {
    // Records when a script command asked for the state: the number of finished steps, or -1 if a
    // step is in progress.
    seen_.push_back(inStep_ ? -1 : steps_);
    return "{}";
  }
  std::string set(const std::string&, std::optional<int>, const std::string&) override {
    seen_.push_back(inStep_ ? -1 : steps_);
    return "";
  }
  // The steps counted when each command acted; -1 for a command inside a step.
  const std::vector<long>& seen() const { return seen_; }

  // Each step waits until its start time (steps × 0.1 s) and passes a boundary, the only place the
  // script may act. It then polls a key and runs tone, pause and tone with inStep_ set. The loop
  // can only be left by an exception, such as ProgramEnd.
  [[noreturn]] void run(Platform& platform) {
    for (;;) {
      platform.waitUntil(static_cast<double>(steps_) * 0.1);
      platform.passBoundary();
      platform.pollKey();
      inStep_ = true;
      platform.playTone(440, 2);
      platform.pause(1000);
      platform.playTone(440, 2);
      inStep_ = false;
      ++steps_;
    }
  }

 private:
  long steps_ = 0;
  bool inStep_ = false;
  // Mutable because the const inspector methods record into it.
  mutable std::vector<long> seen_;
};

// A script with " S" standing for the dump path, the step counts that seen() must record, the
// steps finished when the run ends, and the error expected from the host.
struct BoundaryCase {
  const char* name;
  const char* script;
  std::vector<long> seen;
  long stepsAtTheEnd;
  const char* error;
};

// Commands act only between two steps, never in a tone wait or a pause; "passes N" counts
// the steps that have run to their end; the run ends only once the step in progress is
// done, and a script that ends with "passes" ends normally.
TEST(HeadlessHost, TheScriptActsOnlyBetweenWholeSteps) {
  TempDirectory files;
  const std::string dump = (files.path() / "s.json").string();
  // Trace of the first case: the first "state" acts at the boundary before any step, giving 0;
  // "passes 3" waits for three finished steps, giving 3; "passes 1" lets one more finish, so "set"
  // sees 4. In the fourth case the wait ends at 0.15, inside the first step, and the run stops
  // once that step has finished, at 1.
  const BoundaryCase cases[] = {
      {"passes count finished steps", "state S\npasses 3\nstate S\npasses 1\nset x 1", {0, 3, 4}, 4, ""},
      // Boundaries come at 0, 0.2 and 0.51 s: each step takes its pause and its tones.
      {"waits end at the next boundary", "wait 0.05\nstate S\nwait 0.2\nset x 1", {1, 2}, 2, ""},
      {"ending with passes", "passes 2", {}, 2, ""},
      {"ending inside a step", "wait 0.15", {}, 1, ""},
      {"commands due at one boundary", "passes 1\nwait 0.001\nstate S\nstate S", {2, 2}, 2, ""},
  };
  for (const auto& c : cases) {
    std::string text = c.script;
    // Every " S" is replaced, so "state" and "set" commands get a file inside the temporary
    // directory.
    for (std::size_t at; (at = text.find(" S")) != std::string::npos;) text.replace(at, 2, " " + dump);
    std::istringstream in(text);
    std::string error;
    const auto script = parseKeyScript(in, error);
    ASSERT_TRUE(script) << error;
    HeadlessHost host(*script, WallTime{}, nullptr, true);
    PausingWorld world;
    host.setInspector(&world);
    Platform platform(host, files.path());
    // run() never returns, so the only way out of it is the ProgramEnd thrown once the script is
    // done.
    EXPECT_THROW(world.run(platform), ProgramEnd) << c.name;
    EXPECT_EQ(world.seen(), c.seen) << c.name;
    EXPECT_EQ(world.stepsTaken(), c.stepsAtTheEnd) << c.name;
    EXPECT_EQ(host.error(), c.error) << c.name;
  }
}

}  // namespace
}  // namespace subpatrol
