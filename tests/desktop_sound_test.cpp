// The desktop speaker's sound and its place behind the game's clock: no display needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "desktop/speaker_cursor.h"
#include "desktop/square_wave.h"
#include "headless/headless_host.h"
#include "mission/morse.h"
#include "platform/platform.h"

namespace subpatrol {
namespace {

constexpr double kRate = 44100;

std::vector<float> renderSeconds(SquareWave& wave, double from, double seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  wave.render(from, samples);
  return samples;
}

int signChanges(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++changes;
  }
  return changes;
}

float peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

TEST(SquareWaveTest, PlaysTheFrequencyAtModerateVolume) {
  for (double frequency : {37.0, 440.0, 1000.0, 4000.0}) {
    SquareWave wave(kRate);
    wave.add(0, frequency, 1.0);
    const auto samples = renderSeconds(wave, 0, 1.0);
    EXPECT_NEAR(signChanges(samples), 2 * frequency, 2) << frequency;
    EXPECT_NEAR(peak(samples), SquareWave::kAmplitude, 0.02) << frequency;
  }
}

TEST(SquareWaveTest, SilentOutsideTonesAndForInaudibleFrequencies) {
  struct Case {
    const char* what;
    double frequency, start, duration, from;
  };
  const Case cases[] = {
      {"before the tone", 440, 1.0, 0.5, 0.0},
      {"after the tone and its fade", 440, 0.0, 0.5, 0.5 + SquareWave::kFadeSeconds},
      {"a rest", 0, 0.0, 1.0, 0.0},
      {"above what the sample rate can carry", 32767, 0.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    SquareWave wave(kRate);
    wave.add(c.start, c.frequency, c.duration);
    EXPECT_EQ(peak(renderSeconds(wave, c.from, 0.2)), 0.0f) << c.what;
  }
}

TEST(SquareWaveTest, EdgesFadeInsteadOfClicking) {
  SquareWave wave(kRate);
  wave.add(0, 440, 0.1);
  const auto samples = renderSeconds(wave, 0, 0.2);
  EXPECT_LT(std::abs(samples[1]), 0.1f * SquareWave::kAmplitude);  // rises from nothing
  const auto endSample = static_cast<std::size_t>(0.1 * kRate);
  EXPECT_GT(std::abs(samples[endSample + 2]), 0.0f);  // still fading just after the end
}

TEST(SquareWaveTest, ATonePartlyPastStillPlaysItsRest) {
  SquareWave wave(kRate);
  wave.add(0, 1000, 0.004);  // a 4 ms blip, 1 ms of which went by before this buffer
  const auto samples = renderSeconds(wave, 0.001, 0.01);
  EXPECT_NEAR(peak(samples), SquareWave::kAmplitude, 0.02);
  EXPECT_EQ(wave.toneCount(), 0u);  // ended, so forgotten
}

TEST(SquareWaveTest, ClearSilencesWithinTheFade) {
  SquareWave wave(kRate);
  wave.add(0, 440, 10);
  wave.add(10, 880, 10);
  renderSeconds(wave, 0, 0.05);
  wave.clear();
  const auto samples = renderSeconds(wave, 0.05, 0.01);
  const auto fade = static_cast<std::size_t>(SquareWave::kFadeSeconds * kRate) + 1;
  EXPECT_GT(std::abs(samples[0]), 0.0f);
  for (std::size_t i = fade; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0.0f) << i;
  EXPECT_EQ(wave.toneCount(), 0u);
}

TEST(SquareWaveTest, ALaterToneTakesOverTheSpeaker) {
  SquareWave wave(kRate);
  wave.add(0, 500, 1.0);
  wave.add(0.5, 1000, 0.25);
  EXPECT_NEAR(signChanges(renderSeconds(wave, 0, 0.5)), 500, 2);
  EXPECT_NEAR(signChanges(renderSeconds(wave, 0.5, 0.25)), 500, 2);
  renderSeconds(wave, 0.75, SquareWave::kFadeSeconds + 0.0001);
  EXPECT_EQ(peak(renderSeconds(wave, 0.752, 0.2)), 0.0f);  // the first tone is over too
}

// The speaker's sound of the game's Morse: the tones the game queues on a virtual clock,
// rendered as the desktop speaker renders them.
class SpeakerOnVirtualClock : public HeadlessHost {
 public:
  SpeakerOnVirtualClock() : HeadlessHost({}, WallTime{}, nullptr, false) {}
  void playTone(double start, double frequency, double duration) override {
    wave.add(start, frequency, duration);
  }
  SquareWave wave{kRate};
};

double milliseconds(std::size_t samples) { return static_cast<double>(samples) * 1000 / kRate; }

// Stretches of sound in milliseconds: {sounding, silent after it}.
std::vector<std::pair<double, double>> soundAndSilence(const std::vector<float>& samples) {
  std::vector<std::pair<double, double>> stretches;
  std::size_t i = 0;
  while (i < samples.size() && samples[i] == 0) ++i;
  while (i < samples.size()) {
    const std::size_t start = i;
    while (i < samples.size() && samples[i] != 0) ++i;
    const std::size_t end = i;
    while (i < samples.size() && samples[i] == 0) ++i;
    stretches.emplace_back(milliseconds(end - start), milliseconds(i - end));
  }
  return stretches;
}

// "OPS ROUTINE" at the start-up music state (tempo 120): a dot sounds one tick (54.9 ms)
// then rests 4/32 + 19/32 tick, a dash 102/32 tick then 15/32 + 19/32, each sounding a
// fade longer and falling silent a fade shorter.
TEST(SquareWaveTest, MorseOfTheOrdersKeepsItsTimingOnTheSpeaker) {
  SpeakerOnVirtualClock speaker;
  Platform platform(speaker, std::filesystem::temp_directory_path());
  for (const char letter : std::string("OPSROUTINE")) {
    sendMorse(platform, letter - 'A' + kLetterACode);
  }
  const std::string marks =
      std::string("---") + ".--." + "..." + ".-." + "---" + "..-" + "-" + ".." + "-." + ".";
  std::vector<float> samples(static_cast<std::size_t>((speaker.now() + 0.1) * kRate));
  speaker.wave.render(0, samples);
  const auto stretches = soundAndSilence(samples);
  ASSERT_EQ(stretches.size(), marks.size());
  const double tickMs = 1000 / kTicksPerSecond, fadeMs = SquareWave::kFadeSeconds * 1000;
  const double sampleMs = 1000 / kRate;
  for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
    const bool dot = marks[i] == '.';
    const double sounding = (dot ? 32 : 102) * tickMs / 32, silent = (dot ? 23 : 34) * tickMs / 32;
    EXPECT_NEAR(stretches[i].first, sounding + fadeMs, 2 * sampleMs) << i;
    EXPECT_NEAR(stretches[i].second, silent - fadeMs, 2 * sampleMs) << i;
  }
  const std::vector<float> firstDash(samples.begin(), samples.begin() + 4410);
  EXPECT_NEAR(signChanges(firstDash) * 10 / 2, 1976, 20);  // B of octave 4
}

// ---- keeping the sound in step with the game's clock ----

constexpr int kBuffer = 512;
constexpr double kBufferSeconds = kBuffer / kRate;

struct DeviceCase {
  const char* what;
  double clockRate;  // the device's seconds per game second
  double jitter;     // how early or late each request comes, at most (seconds)
};

// Runs a device for ten seconds of game time; the worst gaps or overlaps between buffers
// (after the first second) and the worst distance from where the cursor should be.
struct DeviceRun {
  double worstSeam = 0, worstDistance = 0, latestEnd = -1;
};

DeviceRun runDevice(const DeviceCase& c) {
  SpeakerCursor cursor(kRate, kBufferSeconds);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-c.jitter, c.jitter);
  DeviceRun run;
  double expectedStart = 0;
  for (int n = 0; n * kBufferSeconds / c.clockRate < 10; ++n) {
    const double now = 1 + n * kBufferSeconds / c.clockRate + jitter(random);
    const double start = cursor.next(now, kBuffer);
    const double seconds = now - 1;
    if (seconds > 1) {
      run.worstSeam = std::max(run.worstSeam, std::abs(start - expectedStart));
      const double should = now - kBufferSeconds - SpeakerCursor::kMarginSeconds;
      run.worstDistance = std::max(run.worstDistance, std::abs(start - should));
      run.latestEnd = std::max(run.latestEnd, start + kBufferSeconds - now);
    }
    expectedStart = start + kBufferSeconds;
  }
  return run;
}

// The seams between buffers stay below what an ear can tell; the sound stays within 25 ms
// of its place (a device off the clock strays most while its rate is learnt) and no buffer
// ever reaches the present, where a tone the game is about to start could be cut.
TEST(SpeakerCursorTest, KeepsInStepWithDevicesThatAreLateEarlyOrOffTheClock) {
  const DeviceCase cases[] = {
      {"a steady device", 1.0, 0.0},        {"requests up to 8 ms early or late", 1.0, 0.008},
      {"a device 0.1% fast", 1.001, 0.002}, {"a device 11% slow (a virtual sink)", 0.89, 0.002},
      {"a device 5% fast", 1.05, 0.002},
  };
  for (const DeviceCase& c : cases) {
    const DeviceRun run = runDevice(c);
    EXPECT_LT(run.worstSeam, 0.002) << c.what;
    EXPECT_LT(run.worstDistance, 0.025) << c.what;
    EXPECT_LT(run.latestEnd, 0) << c.what;
  }
}

TEST(SpeakerCursorTest, AStallStartsAfresh) {
  SpeakerCursor cursor(kRate, kBufferSeconds);
  for (int n = 0; n < 100; ++n) cursor.next(n * kBufferSeconds, kBuffer);
  const double now = 100 * kBufferSeconds + 0.5;
  EXPECT_DOUBLE_EQ(cursor.next(now, kBuffer), now - kBufferSeconds - SpeakerCursor::kMarginSeconds);
}

TEST(SquareWaveTest, LoudnessScalesTheWave) {
  for (const double loudness : {0.0, 0.5, 1.25}) {
    SquareWave wave(kRate);
    wave.setLoudness(loudness);
    wave.add(0, 440, 1.0);
    EXPECT_NEAR(peak(renderSeconds(wave, 0, 0.5)), SquareWave::kAmplitude * loudness, 0.02) << loudness;
  }
}

}  // namespace
}  // namespace subpatrol
