// The desktop host under a real (virtual) display: run under xvfb-run. Sound goes to
// SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/picture_rect.h"
#include "desktop/sdl_host.h"
#include "desktop/speaker_cursor.h"
#include "desktop/square_wave.h"
#include "headless/headless_host.h"
#include "mission/morse.h"
#include "platform/platform.h"

namespace subpatrol {
namespace {

// ---- where the picture goes ----

TEST(PictureRectTest, FitsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    PictureRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},      // exactly 4:3
      {960, 720, {0, 0, 960, 720}},      // the default window
      {800, 480, {80, 0, 640, 480}},     // too wide: bars left and right
      {640, 600, {0, 60, 640, 480}},     // too tall: bars above and below
      {1280, 1024, {0, 32, 1280, 960}},  // a 5:4 screen
      {1001, 750, {0, 0, 1000, 750}},    // an odd column left over
      {640, 481, {0, 0, 640, 480}},      // an odd line left over
      {0, 0, {0, 0, 0, 0}},              // minimised
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureRect(c.width, c.height), c.expected) << c.width << " x " << c.height;
  }
}

// ---- the sound ----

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
  const std::string marks = std::string("---") + ".--." + "..." + ".-." + "---" + "..-" + "-" +
                            ".." + "-." + ".";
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
  double clockRate;   // the device's seconds per game second
  double jitter;      // how early or late each request comes, at most (seconds)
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
      {"a steady device", 1.0, 0.0},
      {"requests up to 8 ms early or late", 1.0, 0.008},
      {"a device 0.1% fast", 1.001, 0.002},
      {"a device 11% slow (a virtual sink)", 0.89, 0.002},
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
  EXPECT_DOUBLE_EQ(cursor.next(now, kBuffer),
                   now - kBufferSeconds - SpeakerCursor::kMarginSeconds);
}

// ---- the window ----

class DesktopHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

constexpr std::uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlue = 0x0000FF;
constexpr std::uint32_t kBlack = 0x000000, kGreen = 0x00AA00;

std::unique_ptr<Frame> testPattern() {
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      std::uint32_t colour = x < Frame::kWidth / 2 ? kBlue : kBlack;
      if (x >= 10 && x <= 19 && y >= 10 && y <= 19) colour = kRed;
      if (x == 200) colour = kWhite;
      frame->pixels[static_cast<std::size_t>(y * Frame::kWidth + x)] = colour;
    }
  }
  frame->border = kGreen;
  return frame;
}

int runLength(const WindowPicture& picture, int x, int y, int dx, int dy) {
  const std::uint32_t colour = picture.at(x, y);
  while (x - dx >= 0 && y - dy >= 0 && picture.at(x - dx, y - dy) == colour) {
    x -= dx;
    y -= dy;
  }
  int length = 0;
  while (x < picture.width && y < picture.height && picture.at(x, y) == colour) {
    ++length;
    x += dx;
    y += dy;
  }
  return length;
}

TEST_F(DesktopHostTest, ShowsTheFrameAtFourByThreeWithSharpPixels) {
  DesktopHost host({.scale = 2});
  host.present(*testPattern());
  const WindowPicture picture = host.capture();
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);

  // Game pixel (x, y) lands at (2x, 2.4y).
  EXPECT_EQ(picture.at(30, 30), kRed);
  EXPECT_EQ(picture.at(10, 10), kBlue);
  EXPECT_EQ(picture.at(401, 240), kWhite);
  EXPECT_EQ(picture.at(500, 240), kBlack);
  EXPECT_NEAR(runLength(picture, 30, 30, 1, 0), 20, 1);  // the 10 x 10 block
  EXPECT_NEAR(runLength(picture, 30, 30, 0, 1), 24, 1);
  EXPECT_NEAR(runLength(picture, 400, 240, 1, 0), 2, 0);  // the one-pixel line

  // Nearest-neighbour scaling: no colour but the frame's appears anywhere.
  const std::set<std::uint32_t> seen(picture.pixels.begin(), picture.pixels.end());
  EXPECT_EQ(seen, (std::set<std::uint32_t>{kRed, kWhite, kBlue, kBlack}));
}

SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event textInput(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  return event;
}

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The host's window: each host opens the only one.
SDL_Window* hostWindow() {
  for (Uint32 id = 1; id < 100; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// Waits for the window to take the given size, as the display server gets round to it.
WindowPicture captureAtSize(DesktopHost& host, int width, int height) {
  const double giveUp = host.now() + 5;
  WindowPicture picture = host.capture();
  while ((picture.width != width || picture.height != height) && host.now() < giveUp) {
    host.sleepUntil(host.now() + 0.02);
    picture = host.capture();
  }
  return picture;
}

TEST_F(DesktopHostTest, ResizedWindowLetterboxesInTheBorderColour) {
  DesktopHost host({.scale = 2});
  host.present(*testPattern());
  for (const auto& [width, height] : {std::pair{800, 480}, std::pair{640, 600}}) {
    SDL_SetWindowSize(hostWindow(), width, height);
    const WindowPicture picture = captureAtSize(host, width, height);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    const PictureRect rect = pictureRect(width, height);
    ASSERT_EQ(rect.width, 640);  // both sizes leave a 640 x 480 picture
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inPicture =
            x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
        if (!inPicture) {
          ASSERT_EQ(picture.at(x, y), kGreen) << width << "x" << height << ": " << x << "," << y;
        }
      }
    }
    const int right = rect.x + rect.width - 1, bottom = rect.y + rect.height - 1;
    EXPECT_EQ(picture.at(rect.x, rect.y), kBlue);
    EXPECT_EQ(picture.at(rect.x, bottom), kBlue);
    EXPECT_EQ(picture.at(right, rect.y), kBlack);
    EXPECT_EQ(picture.at(right, bottom), kBlack);
    EXPECT_EQ(picture.at(rect.x + 30, rect.y + 30), kRed);
  }
}

TEST_F(DesktopHostTest, FullscreenShortcutsAreNotGameKeys) {
  DesktopHost host({.scale = 2});
  const auto fullscreen = [] {
    return (SDL_GetWindowFlags(hostWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  push(keyDown(SDLK_RETURN, KMOD_LALT));
  EXPECT_EQ(host.nextKey(), std::nullopt);  // not the game's Enter
  EXPECT_TRUE(fullscreen());
  push(keyDown(SDLK_RETURN, KMOD_LALT, 1));  // held down: no flicker
  EXPECT_EQ(host.nextKey(), std::nullopt);
  EXPECT_TRUE(fullscreen());
  push(keyDown(SDLK_F11));
  EXPECT_EQ(host.nextKey(), std::nullopt);
  EXPECT_FALSE(fullscreen());
}

TEST_F(DesktopHostTest, TranslatesKeysAsTyped) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<KeyPress> expected;
  };
  const std::vector<Case> cases = {
      {"function keys",
       {keyDown(SDLK_F1), keyDown(SDLK_F5), keyDown(SDLK_F10)},
       {{0, 59}, {0, 63}, {0, 68}}},
      {"cursor keys",
       {keyDown(SDLK_UP), keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT), keyDown(SDLK_DOWN)},
       {{0, 72}, {0, 75}, {0, 77}, {0, 80}}},
      {"keys that type control characters",
       {keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_BACKSPACE),
        keyDown(SDLK_TAB), keyDown(SDLK_ESCAPE)},
       {{'\r', 0}, {'\r', 0}, {'\b', 0}, {'\t', 0}, {27, 0}}},
      {"characters once each, as typed, from the text",
       {keyDown(SDLK_d), textInput("d"), keyDown(SDLK_d, KMOD_LSHIFT), textInput("D"),
        keyDown(SDLK_5, KMOD_LSHIFT), textInput("%")},
       {{'d', 0}, {'D', 0}, {'%', 0}}},
      {"text of several characters, only printable ASCII", {textInput("a\xC3\xA9" "b")},
       {{'a', 0}, {'b', 0}}},
      {"held keys repeat", {keyDown(SDLK_F5), keyDown(SDLK_F5, KMOD_NONE, 1)}, {{0, 63}, {0, 63}}},
      {"keys held with Ctrl, Alt or the system key are not the game's",
       {keyDown(SDLK_F5, KMOD_LCTRL), keyDown(SDLK_UP, KMOD_LALT), keyDown(SDLK_d, KMOD_LALT),
        textInput("d"), keyDown(SDLK_x, KMOD_LGUI), textInput("x"), keyDown(SDLK_e),
        textInput("e")},
       {{'e', 0}}},
      {"AltGr types characters", {keyDown(SDLK_q, KMOD_RALT), textInput("@")}, {{'@', 0}}},
      {"no key", {}, {}},
  };
  DesktopHost host({.scale = 1});
  for (const Case& c : cases) {
    for (const SDL_Event& event : c.events) push(event);
    std::vector<KeyPress> keys;
    while (const auto key = host.nextKey()) keys.push_back(*key);
    EXPECT_EQ(keys, c.expected) << c.what;
  }
}

TEST_F(DesktopHostTest, ClosingTheWindowAsksToQuit) {
  DesktopHost host({.scale = 1});
  EXPECT_FALSE(host.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(host.quitRequested());
}

TEST_F(DesktopHostTest, SleepsUntilTheTimeOrTheNextKey) {
  DesktopHost host({.scale = 1});
  const double deadline = host.now() + 0.05;
  host.sleepUntil(deadline);
  EXPECT_GE(host.now(), deadline);

  push(textInput("k"));
  const double farAway = host.now() + 60;
  host.sleepUntil(farAway);
  EXPECT_LT(host.now(), farAway);
  EXPECT_EQ(host.nextKey(), (KeyPress{'k', 0}));
}

// Chooses SDL's sound driver for as long as it lives.
struct SoundDriver {
  explicit SoundDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~SoundDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DesktopHostTest, RunsSilentlyWithoutASoundDevice) {
  const SoundDriver none("no-such-driver");
  DesktopHost host({.scale = 1});
  EXPECT_FALSE(host.audible());
  host.playTone(host.now(), 440, 0.1);
  host.stopSound();
  host.present(*testPattern());
}

TEST_F(DesktopHostTest, PlaysAndStopsToneOnTheDevice) {
  DesktopHost host({.scale = 1});
  ASSERT_TRUE(host.audible());
  for (int i = 0; i < 20; ++i) host.playTone(host.now() + i * 0.005, 440 + 10 * i, 0.005);
  host.sleepUntil(host.now() + 0.05);
  host.stopSound();
}

// ---- the game's services over this host ----

TEST_F(DesktopHostTest, TheGameDrawsAndReadsKeysThroughThePlatform) {
  DesktopHost host({.scale = 2});
  Platform platform(host, std::filesystem::temp_directory_path());
  platform.display.setGraphicsMode();
  platform.display.setColours(8, 1);  // dark grey behind bright cyan, magenta and white
  platform.display.clearScreen();
  platform.display.fillBox(10, 10, 19, 19, 2);
  platform.presentNow();

  const WindowPicture picture = host.capture();
  constexpr std::uint32_t kDarkGrey = 0x555555, kMagenta = 0xFF55FF;
  EXPECT_EQ(picture.at(30, 30), kMagenta);
  EXPECT_EQ(picture.at(10, 10), kDarkGrey);
  EXPECT_NEAR(runLength(picture, 30, 30, 1, 0), 20, 1);
  EXPECT_NEAR(runLength(picture, 30, 30, 0, 1), 24, 1);

  push(keyDown(SDLK_F5));
  push(keyDown(SDLK_s));
  push(textInput("s"));
  EXPECT_EQ(platform.pollKey(), std::string({'\0', 63}));  // NUL and the scan code of F5
  EXPECT_EQ(platform.pollKey(), "s");
  EXPECT_EQ(platform.pollKey(), "");
}

}  // namespace
}  // namespace subpatrol
