/*
 * Tests a Platform on a test host in virtual time. They cover waiting by pause counts, by seconds
 * and until a time. They also check that keys typed during a wait queue up in order, that enabled
 * key-event handlers run from inside every kind of wait, that the wall clock and date run on from
 * the host's start time, and that seeded random sequences repeat and stay apart. Each case builds
 * its own TestPlatform, or a HeadlessHost plus Platform, so virtual time starts at 0 and no
 * handler or key carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::TestPlatform;

// Virtual time is plain arithmetic, so results are compared almost exactly.
constexpr double kExact = 1e-9;

struct PauseCase {
  double counts;
  double seconds;
};

TEST(PlatformWait, PauseCountsAreTwoTenthsOfAMillisecond) {
  // One count is 0.0002 s, so 5000 counts give 1 s and 25000 give 5 s; negative and NaN counts
  // wait nothing.
  const PauseCase cases[] = {{0, 0},     {1, 0.0002}, {5000, 1},
                             {25000, 5}, {-10, 0},    {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    // A fresh platform per case, so now() measures only this case's pause.
    TestPlatform test;
    test.platform.pause(c.counts);
    EXPECT_NEAR(test.platform.now(), c.seconds, kExact) << c.counts;
  }
}

TEST(PlatformWait, LongVirtualWaitsFinish) {
  TestPlatform test;
  test.platform.waitSeconds(60);
  EXPECT_NEAR(test.platform.now(), 60, kExact);
}

TEST(PlatformWait, KeysDoNotEndAWaitEarly) {
  TestPlatform test;
  // Both keys arrive inside the wait to 3 s, yet the wait runs its full length and pollKey then
  // yields them in typed order.
  test.host.typeAt(1, KeyPress{'a', 0});
  test.host.typeAt(2, KeyPress{'b', 0});
  test.platform.waitUntil(3);
  EXPECT_NEAR(test.platform.now(), 3, kExact);
  EXPECT_EQ(test.platform.pollKey(), "a");
  EXPECT_EQ(test.platform.pollKey(), "b");
}

// Each way the game waits runs the key handlers while it waits. F1 comes at 0.5 s.
struct HandlerCase {
  const char* name;
  std::function<void(Platform&)> wait;
  double handlerSeconds;  // how long the handler itself waits
  double end;             // when the wait returns
};

class WaitsRunHandlers : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(WaitsRunHandlers, HandlerRunsWhenItsKeyArrives) {
  const HandlerCase& c = GetParam();
  TestPlatform test;
  test.host.typeAt(0.5, KeyPress{0, scan::kF1});
  Platform& platform = test.platform;
  std::vector<double> runs;
  // The handler records when it starts, then waits itself, so a case can show that a handler's own
  // wait holds up the wait it interrupted.
  platform.keyboard.onKeyEvent(1, [&] {
    runs.push_back(platform.now());
    platform.waitSeconds(c.handlerSeconds);
  });
  // The handler is registered for event 1 and enabled before the wait, so F1 at 0.5 s is expected
  // to run it exactly once.
  platform.keyboard.enableKeyEvent(1);
  c.wait(platform);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0], 0.5, kExact);
  EXPECT_NEAR(platform.now(), c.end, kExact);
}

// Pause 5000 is 1 s, and a 0 s handler leaves that end. A 2 s handler started at 0.5 s pushes the
// end to 2.5 s. WaitUntil 0.75 with a 0.1 s handler (0.5 to 0.6 s) still ends at 0.75. Two 16-tick
// tones end after one tone's length.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitsRunHandlers,
    ::testing::Values(HandlerCase{"Pause", [](Platform& p) { p.pause(5000); }, 0, 1},
                      HandlerCase{"PauseOutlastedByItsHandler", [](Platform& p) { p.pause(5000); }, 2, 2.5},
                      HandlerCase{"WaitUntil", [](Platform& p) { p.waitUntil(0.75); }, 0.1, 0.75},
                      // A foreground tone paces the next one by its own length.
                      HandlerCase{"ForegroundTones",
                                  [](Platform& p) {
                                    p.playTone(440, 16);
                                    p.playTone(440, 16);
                                  },
                                  0, 16 / kTicksPerSecond}),
    [](const auto& each) { return std::string(each.param.name); });

// Down is pressed with no time passing, and even pause(0), which waits nothing, must run event
// 14's pending handler.
TEST(PlatformWait, APendingEventRunsEvenWhenTheTimeHasPassed) {
  TestPlatform test;
  Platform& platform = test.platform;
  int runs = 0;
  platform.keyboard.onKeyEvent(14, [&] { ++runs; });
  platform.keyboard.enableKeyEvent(14);
  test.press(scan::kDown);
  platform.pause(0);
  EXPECT_EQ(runs, 1);
}

// Builds a WallTime field by field in month, day, year order.
WallTime at(int month, int day, int year, int hour, int minute, int second) {
  WallTime t;
  t.month = month;
  t.day = day;
  t.year = year;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

struct ClockCase {
  WallTime start;
  double elapsed;
  const char* clock;
  const char* date;
};

TEST(PlatformClock, RunsOnFromTheHostsStartTime) {
  const ClockCase cases[] = {
      {at(6, 15, 1943, 12, 0, 0), 0, "12:00:00", "06-15-1943"},
      {at(6, 15, 1943, 9, 5, 7), 3661.99, "10:06:08", "06-15-1943"},  // parts of a second are cut
      {at(6, 15, 1943, 23, 59, 59), 1, "00:00:00", "06-16-1943"},
      {at(1, 31, 1943, 23, 59, 30), 30, "00:00:00", "02-01-1943"},
      {at(2, 28, 1943, 23, 59, 59), 1, "00:00:00", "03-01-1943"},
      {at(2, 28, 1944, 23, 59, 59), 1, "00:00:00", "02-29-1944"},
      {at(2, 29, 1944, 12, 0, 0), 86400, "12:00:00", "03-01-1944"},
      {at(4, 30, 1943, 0, 0, 0), 86400, "00:00:00", "05-01-1943"},
      {at(12, 31, 1943, 23, 59, 59), 1, "00:00:00", "01-01-1944"},
      {at(6, 15, 1943, 12, 0, 0), 400 * 86400.0, "12:00:00", "07-19-1944"},
  };
  for (const auto& c : cases) {
    // The host waits c.elapsed seconds and then types 'x', so waitForKey returns after exactly
    // that time. For example, 09:05:07 plus 3661.99 s (1 h 1 min 1.99 s) reads 10:06:08. The 1944
    // rows cross a leap day that 1943 lacks.
    HeadlessHost host({WaitCommand{c.elapsed}, KeysCommand{{KeyPress{'x', 0}}}}, c.start, nullptr, false);
    testing::TempDirectory data;
    Platform platform(host, data.path());
    platform.waitForKey();  // the game's clock follows a wait for a key as far as it lasts
    EXPECT_EQ(platform.clockText(), c.clock) << c.clock;
    EXPECT_EQ(platform.dateText(), c.date) << c.date;
  }
}

// Reseeds first, so the values drawn depend only on the seed and not on earlier draws.
std::vector<double> sequence(Platform& platform, double seed, int length) {
  platform.seedRandom(seed);
  std::vector<double> values;
  for (int i = 0; i < length; ++i) values.push_back(platform.random());
  return values;
}

constexpr int kGameSeeds = 60;

TEST(PlatformRandom, SameSeedSameSequenceWithinZeroToOne) {
  TestPlatform test;
  for (int seed = 0; seed < kGameSeeds; ++seed) {
    const auto first = sequence(test.platform, seed, 500);
    // An extra draw between the two sequences shows that reseeding restarts the sequence instead
    // of continuing it.
    test.platform.random();
    EXPECT_EQ(sequence(test.platform, seed, 500), first) << seed;
    for (const double r : first) {
      ASSERT_GE(r, 0.0) << seed;
      ASSERT_LT(r, 1.0) << seed;
    }
  }
}

// The game picks its seed from 0-59; no two of them may play out the same numbers,
// not even one behind the other.
TEST(PlatformRandom, NoGameSeedRepeatsAnothersNumbers) {
  TestPlatform test;
  constexpr int kLength = 200, kRun = 3;
  std::vector<std::vector<double>> sequences;
  for (int seed = 0; seed < kGameSeeds; ++seed) sequences.push_back(sequence(test.platform, seed, kLength));
  for (int a = 0; a < kGameSeeds; ++a) {
    for (int b = 0; b < kGameSeeds; ++b) {
      if (a == b) continue;
      const auto& in = sequences[static_cast<std::size_t>(a)];
      const auto& run = sequences[static_cast<std::size_t>(b)];
      // Looks for seed b's first three values anywhere in seed a's 200. A match means b's stream
      // runs somewhere along a's. Every ordered pair is tried, and each seed is skipped against
      // itself.
      const auto found = std::search(in.begin(), in.end(), run.begin(), run.begin() + kRun);
      EXPECT_EQ(found, in.end()) << "seed " << b << " repeats seed " << a << " from value "
                                 << (found - in.begin());
    }
  }
}

}  // namespace
}  // namespace subpatrol
