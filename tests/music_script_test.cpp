/*
 * Tests playMusic, which parses a music script into tones on a ToneQueue fed to a fake speaker
 * host. A MusicState carries tempo, length, octave and articulation from one script to the next.
 * Expected tones give start, frequency and duration in 1/32-tick steps, converted from the host's
 * seconds by inSteps; a frequency of 0 is a rest. Foreground play waits on the host clock until
 * the last note starts, while "MB" returns at once. A bad command throws GameError with
 * kIllegalFunctionCall, after the commands before it have acted.
 */
#include "platform/music_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_speaker_host.h"
#include "platform/game_error.h"

namespace subpatrol {
namespace {

using testing::FakeSpeakerHost;
using Tone = testing::QueuedTone;

// Times and lengths are compared in steps of 1/32 tick, the queue's resolution.
double inSteps(double seconds) { return seconds * kTicksPerSecond * 32; }

constexpr double kTolerance = 1e-6;  // in steps

class MusicScriptTest : public ::testing::Test {
 protected:
  void play(const std::string& script) { playMusic(script, state, queue); }
  double nowInSteps() { return inSteps(host.clock); }

  void expectTones(const std::vector<Tone>& expected) {
    ASSERT_EQ(host.tones.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "tone " << i);
      EXPECT_NEAR(inSteps(host.tones[i].start), expected[i].start, kTolerance);
      EXPECT_EQ(host.tones[i].frequency, expected[i].frequency);
      EXPECT_NEAR(inSteps(host.tones[i].duration), expected[i].duration, kTolerance);
    }
  }

  FakeSpeakerHost host;
  // The queue waits by advancing the fake host's clock, so foreground waits cost no real time and
  // show up in host.clock.
  ToneQueue queue{host, [this](double time) { host.sleepUntil(time); }};
  MusicState state;
};

TEST(NoteFrequencyTest, HalvesTheTopOctaveAndRounds) {
  struct Case {
    int note;
    int hz;
  };
  for (const Case c : {Case{1, 65}, Case{10, 110}, Case{38, 554}, Case{58, 1760}, Case{60, 1976},
                       Case{69, 3323}, Case{73, 4186}, Case{84, 7902}}) {
    EXPECT_EQ(noteFrequency(c.note), c.hz) << "note " << c.note;
  }
}

TEST_F(MusicScriptTest, PitchOfEachWayToNameANote) {
  struct Case {
    const char* script;
    double hz;
  };
  // "#" and "+" raise a note and "-" lowers it, even across an octave: O4C- gives 988, below O4C's
  // 1047, and O3B# gives 1047.
  for (const Case c :
       {Case{"O4A", 1760}, Case{"o4a", 1760}, Case{"O4A#", 1865}, Case{"O4A+", 1865}, Case{"O4B-", 1865},
        Case{"O4C-", 988}, Case{"O3B#", 1047}, Case{"O5E#", 2794}, Case{"O0C", 65}, Case{"O6B", 7902},
        Case{"N1", 65}, Case{"N84", 7902}, Case{"N58", 1760}}) {
    host.tones.clear();
    play(c.script);
    ASSERT_FALSE(host.tones.empty()) << c.script;
    EXPECT_EQ(host.tones.front().frequency, c.hz) << c.script;
  }
}

TEST_F(MusicScriptTest, NoteNumberZeroIsARestOfTheDefaultLength) {
  play("T120L4N0");
  // At T120 a quarter note spans 291 steps; N0 adds it as a single silent tone.
  expectTones({{0, 0, 291}});
}

TEST_F(MusicScriptTest, StatePersistsFromOneScriptToTheNext) {
  play("MBT40O4L64B-");
  play("B32P62");
  EXPECT_FALSE(queue.foreground());
  EXPECT_EQ(state.tempo, 40);
  EXPECT_EQ(state.noteLength, 64);
  EXPECT_EQ(nowInSteps(), 0);  // background: nothing waited
  // A 64th note at T40 is 55 steps, split into 48 sounding and 7 rest. B32 doubles that to 95 +
  // 14, and P62 is one rest of 56 with no split.
  expectTones({{0, 1865, 48}, {48, 0, 7}, {55, 1976, 95}, {150, 0, 14}, {164, 0, 56}});
}

TEST_F(MusicScriptTest, LengthNineAtTempoHundred) {
  play("MBT100L9B");
  // One ninth note at T100 lasts 155 steps, split 136 sounding and 19 rest.
  expectTones({{0, 1976, 136}, {136, 0, 19}});
}

TEST_F(MusicScriptTest, ArticulationSplitsTheLengthIntoSoundAndRest) {
  struct Case {
    const char* mode;
    std::vector<Tone> tones;
  };
  // Out of 291 steps, MN sounds 255 and rests 36, ML sounds all 291, and MS sounds 218 and rests
  // 73.
  const Case cases[] = {{"MN", {{0, 1047, 255}, {255, 0, 36}}},
                        {"ML", {{0, 1047, 291}}},
                        {"MS", {{0, 1047, 218}, {218, 0, 73}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    host.tones.clear();
    host.clock = 0;
    // Clearing the tones, the clock and the queue makes each case start at time 0.
    queue.stop();
    play(c.mode);  // the articulation outlives its script
    play("T120O4L4C");
    expectTones(c.tones);
  }
}

TEST_F(MusicScriptTest, EachDotLengthensByHalf) {
  struct Case {
    const char* script;
    double steps;
  };
  // Each dot multiplies by 1.5: 291 becomes 437, then 655. "C." uses the default L4, and blanks or
  // ";" between dots still count.
  for (const Case c : {Case{"C4.", 437}, Case{"C4..", 655}, Case{"C.", 437}, Case{"N37.", 437},
                       Case{"P4.", 437}, Case{"C4 . ;.", 655}}) {
    SCOPED_TRACE(c.script);
    host.tones.clear();
    host.clock = 0;
    queue.stop();
    play(std::string("MLT120L4") + c.script);
    ASSERT_EQ(host.tones.size(), 1U);
    EXPECT_NEAR(inSteps(host.tones[0].duration), c.steps, kTolerance);
  }
}

TEST_F(MusicScriptTest, ForegroundReturnsWhenTheLastNoteHasStarted) {
  play("T120L4CDE");
  // The call returns once E starts at 582, not when it ends at 873.
  EXPECT_NEAR(nowInSteps(), 2 * 291, kTolerance);
  expectTones({{0, 1047, 255}, {255, 0, 36}, {291, 1175, 255}, {546, 0, 36}, {582, 1319, 255}, {837, 0, 36}});
}

TEST_F(MusicScriptTest, BlanksSemicolonsAndLowerCaseAreIgnored) {
  play("t 120; l 8 ; c ; d#");
  const std::vector<Tone> spaced = host.tones;
  host.tones.clear();
  host.clock = 0;
  queue.stop();
  play("T120L8CD#");
  ASSERT_EQ(spaced.size(), host.tones.size());
  for (std::size_t i = 0; i < spaced.size(); ++i) {
    EXPECT_EQ(spaced[i].frequency, host.tones[i].frequency);
    EXPECT_NEAR(spaced[i].start, host.tones[i].start, kTolerance);
  }
}

TEST_F(MusicScriptTest, IllegalCommandsAndNumbers) {
  // Each script must throw: a value outside its command's range, a command with no number, an
  // unknown command, an accidental pushed past octave 0 or 6, a number too long, or too many dots.
  for (const char* script : {"O7",
                             "L0",
                             "L65",
                             "T31",
                             "T256",
                             "X",
                             ">",
                             "<",
                             "MZ",
                             "M",
                             "N85",
                             "P0",
                             "P65",
                             "O",
                             "L",
                             "T",
                             "P",
                             "N",
                             "O0C-",
                             "O6B#",
                             "C0",
                             "C65",
                             "L99999999999999999999",
                             "T32L1C1..................",
                             "#",
                             "."}) {
    // A fresh state per script keeps one script's settings out of the next.
    MusicState fresh;
    try {
      playMusic(script, fresh, queue);
      ADD_FAILURE() << script << " was accepted";
    } catch (const GameError& error) {
      EXPECT_STREQ(error.what(), kIllegalFunctionCall) << script;
    }
  }
}

TEST_F(MusicScriptTest, CommandsBeforeTheBadOneHaveTakenEffect) {
  EXPECT_THROW(play("T60CDO7E"), GameError);
  EXPECT_EQ(state.tempo, 60);
  EXPECT_EQ(state.octave, 4);
  // T60 was applied and octave 4 is unchanged, because O7 threw before taking effect.
  EXPECT_EQ(host.tones.size(), 4U);  // C and D, each sound then rest
}

}  // namespace
}  // namespace subpatrol
