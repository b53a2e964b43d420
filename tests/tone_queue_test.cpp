/*
 * Tests ToneQueue against a fake speaker host whose clock moves only when the queue's wait
 * callback sleeps. Foreground tones wait for the previous tone to end, while background tones wait
 * only when the queue is full. A zero duration stops and empties the queue, durations are
 * range-checked and rounded to 1/32 tick, and a note's rest follows the sound as silence. The
 * fixture's wait plays the game's checkpoint: it can run an injected key handler once and can wake
 * early.
 */
#include "platform/tone_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "fake_speaker_host.h"
#include "platform/game_error.h"
#include "platform/platform.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using testing::FakeSpeakerHost;

constexpr double kTolerance = 1e-9;

// Tone starts and durations on the host clock are in seconds, so tick counts are converted before
// comparing.
double seconds(double ticks) { return ticks / kTicksPerSecond; }

class ToneQueueTest : public ::testing::Test {
 protected:
  // The game's checkpoint: may run a key handler, and wakes early when a key arrives.
  void wait(double time) {
    ++waits;
    // exchange clears the handler before calling it, so it runs on one wait only, even if it plays
    // a tone that waits again.
    if (duringNextWait) std::exchange(duringNextWait, nullptr)();
    if (earlyWakes > 0) {
      --earlyWakes;
      // An early wake sleeps only halfway to the target time, as a key arriving mid-wait would, so
      // the queue has to notice and wait again.
      host.sleepUntil((host.clock + time) / 2);
      return;
    }
    host.sleepUntil(time);
  }

  FakeSpeakerHost host;
  int waits = 0;
  int earlyWakes = 0;
  std::function<void()> duringNextWait;
  ToneQueue queue{host, [this](double time) { wait(time); }};
};

TEST_F(ToneQueueTest, ForegroundToneStartsWhenThePreviousHasEnded) {
  const std::vector<double> lengths = {3, 0.5, 10, 1};
  double elapsed = 0;
  for (const double ticks : lengths) {
    queue.playTone(440, ticks);
    // Each tone goes out when the previous one ends: after tones of 3, 0.5 and 10 ticks, the
    // fourth starts at 13.5 ticks.
    EXPECT_NEAR(host.clock, seconds(elapsed), kTolerance);
    EXPECT_NEAR(host.tones.back().start, host.clock, kTolerance);
    EXPECT_NEAR(host.tones.back().duration, seconds(ticks), kTolerance);
    elapsed += ticks;
  }
  EXPECT_EQ(host.tones.size(), lengths.size());
}

// A wait that ends late (a long key handler) starts the next tone when the game gets to it.
TEST_F(ToneQueueTest, ForegroundToneWokenLateStartsWhenTheGameGetsToIt) {
  queue.playTone(440, 2);
  // The handler pushes the clock 0.02 s past the end of the first tone, as if it had run long. The
  // second tone starts then, not at its planned time.
  duringNextWait = [&] { host.clock = queue.busyUntil() + 0.02; };
  queue.playTone(440, 2);
  ASSERT_EQ(host.tones.size(), 2U);
  const double previousEnd = host.tones[0].start + host.tones[0].duration;
  EXPECT_NEAR(host.tones[1].start - previousEnd, 0.02, kTolerance);
}

// A host that wakes a little late does not open gaps between the game's tones: they are
// laid on the game's clock, which a wait moves to its very time.
TEST(ToneQueueOnThePlatform, TonesFollowWithoutAGapOnAHostThatWakesLate) {
  class LateHost : public FakeSpeakerHost {
   public:
    // This host always wakes 4 ms late and never moves its clock back.
    void sleepUntil(double time) override { clock = std::max(clock, time + 0.004); }
  } host;
  testing::TempDirectory data;
  Platform platform(host, data.path());
  for (int i = 0; i < 4; ++i) platform.playTone(440, 2);
  ASSERT_EQ(host.tones.size(), 4U);
  for (std::size_t i = 1; i < host.tones.size(); ++i) {
    const double previousEnd = host.tones[i - 1].start + host.tones[i - 1].duration;
    EXPECT_NEAR(host.tones[i].start, previousEnd, kTolerance) << i;
  }
}

TEST_F(ToneQueueTest, BackgroundWaitsOnlyWhenTheQueueIsFull) {
  queue.setForeground(false);
  // The first tone sounds at once; kDepth more may wait behind it.
  for (std::size_t i = 0; i <= ToneQueue::kDepth; ++i) queue.playTone(440, 1);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(host.clock, 0);
  for (std::size_t i = 0; i < host.tones.size(); ++i) {
    EXPECT_NEAR(host.tones[i].start, seconds(static_cast<double>(i)), kTolerance);
  }

  queue.playTone(440, 1);
  EXPECT_GT(waits, 0);
  // The extra tone waits one tick for the first tone to end and free a slot. It is then laid after
  // the kDepth + 1 tones already queued.
  EXPECT_NEAR(host.clock, seconds(1), kTolerance);  // the second tone has started
  EXPECT_NEAR(host.tones.back().start, seconds(ToneQueue::kDepth + 1), kTolerance);
}

TEST_F(ToneQueueTest, ZeroDurationStopsAndEmptiesTheQueue) {
  queue.setForeground(false);
  for (int i = 0; i < 5; ++i) queue.playTone(440, 10);
  // Frequency 37 is in range. With zero duration the call only stops the host and empties the
  // queue, so the next foreground tone starts at time zero without waiting.
  queue.playTone(37, 0);
  EXPECT_EQ(host.stops, 1);
  EXPECT_LE(queue.busyUntil(), host.clock);

  queue.setForeground(true);
  queue.playTone(440, 1);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(host.tones.back().start, 0);
}

TEST_F(ToneQueueTest, RejectsFrequencyOrDurationOutOfRange) {
  struct Case {
    double frequency;
    double ticks;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The accepted range is 37 to 32767 Hz and 0 to 65535 ticks, and NaN fails both checks. The
  // frequency is checked even for a zero-duration stop, as the 36 Hz case shows.
  for (const Case c : {Case{36, 1}, Case{32768, 1}, Case{nan, 1}, Case{440, -1}, Case{440, 65535.5},
                       Case{440, nan}, Case{36, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.frequency << " Hz, " << c.ticks << " ticks");
    EXPECT_THROW(queue.playTone(c.frequency, c.ticks), GameError);
  }
  EXPECT_TRUE(host.tones.empty());
  EXPECT_EQ(host.stops, 0);

  queue.setForeground(false);
  queue.playTone(37, 1);
  queue.playTone(32767, 65535);
  EXPECT_EQ(host.tones.size(), 2U);
}

TEST_F(ToneQueueTest, DurationsAreKeptToAThirtySecondOfATick) {
  struct Case {
    double ticks;
    double kept;
  };
  for (const Case c :
       {Case{0.2, 0.1875}, Case{1.0 / 64, 1.0 / 32}, Case{0.01, 0}, Case{2.99, 3}, Case{65535, 65535}}) {
    EXPECT_EQ(quantizeTicks(c.ticks), c.kept) << c.ticks;
  }
  queue.playTone(440, 0.2);
  EXPECT_NEAR(host.tones.back().duration, seconds(0.1875), kTolerance);
  queue.playTone(440, 0.01);  // rounds to nothing: a stop
  EXPECT_EQ(host.stops, 1);
}

TEST_F(ToneQueueTest, ToneFromAKeyHandlerDuringTheWaitKeepsTheOrder) {
  queue.playTone(440, 1);
  // The handler's 880 Hz tone is queued while the 660 Hz tone is waiting for the first. The 880 Hz
  // tone sounds next, at 1 tick. The 660 Hz tone then waits again for it to end and starts at 3
  // ticks.
  duringNextWait = [this] { queue.playTone(880, 2); };
  queue.playTone(660, 1);

  ASSERT_EQ(host.tones.size(), 3U);
  EXPECT_EQ(host.tones[1].frequency, 880);
  EXPECT_NEAR(host.tones[1].start, seconds(1), kTolerance);
  EXPECT_EQ(host.tones[2].frequency, 660);
  EXPECT_NEAR(host.tones[2].start, seconds(3), kTolerance);
  EXPECT_NEAR(host.clock, seconds(3), kTolerance);  // still waited for the handler's tone
}

TEST_F(ToneQueueTest, WaitThatWakesEarlyWaitsAgain) {
  queue.playTone(440, 4);
  // The wait for the 4-tick tone wakes at 2 ticks. The queue waits a second time and starts the
  // next tone only at 4 ticks.
  earlyWakes = 1;
  queue.playTone(440, 1);
  EXPECT_EQ(waits, 2);
  EXPECT_NEAR(host.clock, seconds(4), kTolerance);
  EXPECT_NEAR(host.tones.back().start, seconds(4), kTolerance);
}

TEST_F(ToneQueueTest, NoteSendsItsRestAsSilenceAfterTheSound) {
  // A 3-tick note with a 0.5-tick rest is sent as the sound followed by a frequency-0 tone, and
  // the next note waits for the rest to end at 3.5 ticks. A zero rest adds no silence, hence three
  // tones in all.
  queue.playNote(1760, 3, 0.5);
  queue.playNote(1760, 1, 0);
  ASSERT_EQ(host.tones.size(), 3U);
  EXPECT_EQ(host.tones[1].frequency, 0);
  EXPECT_NEAR(host.tones[1].start, seconds(3), kTolerance);
  EXPECT_NEAR(host.tones[2].start, seconds(3.5), kTolerance);
  EXPECT_NEAR(host.clock, seconds(3.5), kTolerance);
}

}  // namespace
}  // namespace subpatrol
