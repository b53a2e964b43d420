// The desktop host under a real (virtual) display: run under xvfb-run. Sound goes to
// SDL's dummy driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desktop/picture_rect.h"
#include "desktop/sdl_host.h"
#include "desktop_test_support.h"
#include "desktop_x11_hints.h"
#include "platform/platform.h"

namespace subpatrol {
namespace {

using namespace testing;

// ---- where the picture goes ----

TEST(PictureRectTest, FitsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    PictureRect expected;
  };
  // The cases expect the largest 4:3 area centred by integer division: 800 x 480 keeps all 480
  // lines, so it is 480 * 4 / 3 = 640 wide, with (800 - 640) / 2 = 80 on each side. For 1001 x 750
  // the width is 1000 and the offset 1 / 2 = 0, so the odd column falls on the right.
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
    // The streamed size names the failing case, since all the cases share one loop.
    EXPECT_EQ(pictureRect(c.width, c.height), c.expected) << c.width << " x " << c.height;
  }
}

TEST(PictureRectTest, PlacesThePictureAsEachScalingAsks) {
  const Scaling sharp{ScaleMode::kSharp, 0}, nearest{ScaleMode::kNearest, 0};
  struct Case {
    const char* what;
    int width, height;
    Scaling scaling;
    PicturePlacement expected;
  };
  // The sharp cases expect the largest whole factors that fit inside the 4:3 rectangle. At 1920 x
  // 1080 the rectangle is 1440 x 1080: 4 x 320 = 1280 fits its width and 5 x 200 = 1000 its
  // height, so the factors are 4 and 5. Whole mode drops its factor until the block fits: 1000 x
  // 900 falls from 4 (1280 x 1000) to 3 (960 x 800) at offset 20, 50. At 300 x 150 the picture
  // overhangs by 10 and 25 on each side.
  const Case cases[] = {
      {"sharp: blocks of 3 x 3, then smoothly to 4:3", 960, 720, sharp, {{0, 0, 960, 720}, 3, 3}},
      {"sharp on a 1366 x 768 screen", 1366, 768, sharp, {{171, 0, 1024, 768}, 3, 3}},
      {"sharp on a 1920 x 1080 screen", 1920, 1080, sharp, {{240, 0, 1440, 1080}, 4, 5}},
      {"sharp below twice the size", 500, 375, sharp, {{0, 0, 500, 375}, 1, 1}},
      {"nearest goes straight to 4:3", 960, 720, nearest, {{0, 0, 960, 720}, 1, 1}},
      {"whole 2: 640 x 400 with bars", 800, 600, {ScaleMode::kWhole, 2}, {{80, 100, 640, 400}, 2, 2}},
      {"whole 3: pixels 3 x 4", 1024, 800, {ScaleMode::kWhole, 3}, {{32, 0, 960, 800}, 3, 4}},
      {"whole 5: exactly 4:3", 1600, 1200, {ScaleMode::kWhole, 5}, {{0, 0, 1600, 1200}, 5, 6}},
      {"whole 4 in too small a window falls to 3",
       1000,
       900,
       {ScaleMode::kWhole, 4},
       {{20, 50, 960, 800}, 3, 4}},
      {"whole in a window too small for 1", 300, 150, {ScaleMode::kWhole, 2}, {{-10, -25, 320, 200}, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(placePicture(c.width, c.height, c.scaling), c.expected) << c.what;
}

TEST(PictureRectTest, WholePixelsAreAsNearOneAndAFifthAsTallAsWholePixelsAllow) {
  // Each height is the factor times 1.2, rounded to the nearest whole number: 3 gives 3.6, so 4,
  // and 8 gives 9.6, so 10.
  const int heights[] = {1, 2, 4, 5, 6, 7, 8, 10};
  for (int factor = 1; factor <= 8; ++factor)
    EXPECT_EQ(wholePixelHeight(factor), heights[factor - 1]) << factor;
}

TEST(PictureRectTest, TheFirstWindowIsTheLargestWholeMultipleThatFits) {
  const Scaling sharp;
  struct Case {
    const char* what;
    int width, height;
    Scaling scaling;
    WindowSize expected;
  };
  // Each case expects the largest whole multiple that fits the usable area. The sizes agree with
  // the title-bar allowance the later desktop test checks (16 across, 64 down). So 1024 x 768
  // cannot take 960 x 720, because 720 > 704, and 640 x 480 is the floor even where it does not
  // fit.
  const Case cases[] = {
      {"a 768-line laptop", 1366, 768 - 32, sharp, {640, 480}},
      {"1024 x 768, no room for 960 x 720 and a title bar", 1024, 768, sharp, {640, 480}},
      {"a 1024-line screen", 1280, 1024, sharp, {960, 720}},
      {"a full-HD screen", 1920, 1080 - 40, sharp, {1280, 960}},
      {"a 4K screen", 3840, 2160, sharp, {2560, 1920}},
      {"a tiny screen still gets twice the picture", 800, 480, sharp, {640, 480}},
      {"whole 4 where it fits", 1920, 1080, {ScaleMode::kWhole, 4}, {1280, 1000}},
      {"whole 4 on a 768-line screen falls to 2", 1366, 768, {ScaleMode::kWhole, 4}, {640, 400}},
  };
  for (const Case& c : cases) EXPECT_EQ(firstWindowSize(c.width, c.height, c.scaling), c.expected) << c.what;
}

// ---- the window ----

TEST_F(DesktopHostTest, NearestShowsTheFrameAtFourByThreeInItsOwnColours) {
  // windowOf defaults to nearest scaling, so the frame is stretched to fill 640 x 480 exactly with
  // no bars.
  DesktopHost host(windowOf(640, 480));
  host.present(*testPattern());
  const WindowPicture picture = host.capture();
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);

  // Game pixel (x, y) lands at (2x, 2.4y).
  EXPECT_EQ(picture.at(30, 30), kRed);
  EXPECT_EQ(picture.at(10, 10), kBlue);
  // The white line is game column 200, which covers screen columns 400 and 401, so 401 is still
  // white.
  EXPECT_EQ(picture.at(401, 240), kWhite);
  EXPECT_EQ(picture.at(500, 240), kBlack);
  // runLength walks back to the start of the run before counting, so any point inside the block
  // measures the whole block; the tolerance of 1 allows for rounding at its edges.
  EXPECT_NEAR(runLength(picture, 30, 30, 1, 0), 20, 1);  // the 10 x 10 block
  EXPECT_NEAR(runLength(picture, 30, 30, 0, 1), 24, 1);
  EXPECT_NEAR(runLength(picture, 400, 240, 1, 0), 2, 0);  // the one-pixel line

  // Nearest-neighbour scaling: no colour but the frame's appears anywhere.
  const std::set<std::uint32_t> seen(picture.pixels.begin(), picture.pixels.end());
  EXPECT_EQ(seen, (std::set<std::uint32_t>{kRed, kWhite, kBlue, kBlack}));
}

// Every game pixel is the same size to within one screen pixel: the rows nearer to each
// pixel's colour than to its neighbour's number 3 or 4 at 720 lines, never 2 and 5 as
// they would unevenly, and the mixed rows between two pixels are at most two. Columns at
// 960 are exactly three wide.
TEST_F(DesktopHostTest, SharpScalingKeepsPixelsEvenAndEdgesCrisp) {
  // A one-pixel checkerboard makes every game row differ from its neighbours, so each row boundary
  // is an edge that blurring would show.
  DesktopHost host(windowOf(960, 720, Scaling{ScaleMode::kSharp, 0}));
  auto frame = std::make_unique<Frame>();
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      frame->pixels[static_cast<std::size_t>(y * Frame::kWidth + x)] = (x + y) % 2 == 0 ? kWhite : kBlack;
    }
  }
  host.present(*frame);
  const WindowPicture picture = host.capture();
  ASSERT_EQ(picture.width, 960);
  ASSERT_EQ(picture.height, 720);
  std::vector<int> runs{0};
  bool lastBright = true;
  int mixedInARow = 0;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t colour = picture.at(5, y);
    // Only the low byte is read: 0xFF for white and 0 for black. A blended row counts as whichever
    // side it is nearer.
    const bool bright = (colour & 0xFF) > 0x7F;
    // A new run starts each time brightness flips, so runs ends up with one entry per game row.
    if (y > 0 && bright != lastBright) runs.push_back(0);
    ++runs.back();
    lastBright = bright;
    const bool mixed = colour != kWhite && colour != kBlack;
    // This counts consecutive blended rows; a third in a row would mean a soft edge.
    mixedInARow = mixed ? mixedInARow + 1 : 0;
    ASSERT_LE(mixedInARow, 2) << "row " << y;
    if (!mixed) {
      // Every pure white or black row must show game columns exactly three screen pixels wide, the
      // whole factor at this width.
      ASSERT_EQ(runLength(picture, 0, y, 1, 0), 3) << "row " << y;
    }
  }
  // Exactly 200 runs means no game row was lost or split in two.
  ASSERT_EQ(runs.size(), 200u);
  EXPECT_EQ(*std::min_element(runs.begin(), runs.end()), 3);
  EXPECT_EQ(*std::max_element(runs.begin(), runs.end()), 4);
}

TEST_F(DesktopHostTest, WholeScalingShowsExactBlocksWithBarsAround) {
  // Whole 2 puts the 640 x 400 picture at (80, 100) in 800 x 600, leaving green bars on all four
  // sides.
  DesktopHost host(windowOf(800, 600, Scaling{ScaleMode::kWhole, 2}));
  host.present(*testPattern());
  const WindowPicture picture = host.capture();
  ASSERT_EQ(picture.width, 800);
  EXPECT_EQ(picture.at(79, 300), kGreen);   // the bar left of the picture
  EXPECT_EQ(picture.at(400, 99), kGreen);   // and above it
  EXPECT_EQ(picture.at(400, 500), kGreen);  // and below it
  // Game pixel (10, 10), the red block's corner, lands at 80 + 2 * 10 and 100 + 2 * 10.
  EXPECT_EQ(picture.at(80 + 20, 100 + 20), kRed);
  EXPECT_EQ(runLength(picture, 100, 120, 1, 0), 20);  // the 10 x 10 block: 20 x 20
  EXPECT_EQ(runLength(picture, 100, 120, 0, 1), 20);
  EXPECT_EQ(runLength(picture, 80 + 400, 300, 1, 0), 2);  // the one-pixel line
  const std::set<std::uint32_t> seen(picture.pixels.begin(), picture.pixels.end());
  EXPECT_EQ(seen, (std::set<std::uint32_t>{kRed, kWhite, kBlue, kBlack, kGreen}));
}

TEST_F(DesktopHostTest, TheWindowCannotBeMadeSmallerThanTwiceThePicture) {
  DesktopHost host(windowOf(640, 480));
  // The X11 size hints and SDL's own minimum must agree on 640 x 400, twice the picture in each
  // direction.
  EXPECT_EQ(hintedMinimumSize(hostWindow()), (WindowSize{640, 400}));
  int width = 0, height = 0;
  SDL_GetWindowMinimumSize(hostWindow(), &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 400);
  // Asking for less than the minimum must still leave the window at least that big.
  SDL_SetWindowSize(hostWindow(), 200, 100);
  SDL_GetWindowSize(hostWindow(), &width, &height);
  EXPECT_GE(width, 640);
  EXPECT_GE(height, 400);
}

TEST_F(DesktopHostTest, TheFirstWindowIsAWholeMultipleThatFitsTheDesktop) {
  // With no options, the host chooses its first size from the desktop.
  DesktopHost host;
  SDL_Rect desktop{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0) << SDL_GetError();
  int width = 0, height = 0;
  SDL_GetWindowSize(hostWindow(), &width, &height);
  EXPECT_EQ(width % 320, 0);
  EXPECT_EQ(width * 3, height * 4);
  EXPECT_LE(height, desktop.h);
  // On a 1920 x 1040 desktop, 1280 x 960 gives next = 5. Then 5 * 240 = 1200 exceeds 1040 - 64, so
  // no larger multiple would fit.
  const int next = width / 320 + 1;  // one more would not fit, with room for the title bar
  EXPECT_TRUE(next * 320 > desktop.w - 16 || next * 240 > desktop.h - 64) << width << " x " << height;
}

TEST_F(DesktopHostTest, ResizedWindowLetterboxesInTheBorderColour) {
  DesktopHost host(windowOf(640, 480));
  host.present(*testPattern());
  // At 800 x 480 the bars are at the sides (x = 80), and at 640 x 600 above and below (y = 60), so
  // letterboxing is checked in both directions.
  for (const auto& [width, height] : {std::pair{800, 480}, std::pair{640, 600}}) {
    SDL_SetWindowSize(hostWindow(), width, height);
    // The new size reaches the window later, from the display server. A plain capture could still
    // show the old size or a frame not yet redrawn.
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
    // The frame's left half is blue and its right half black, so these corners pin the picture's
    // placement. A one-column offset would show green at an edge instead.
    EXPECT_EQ(picture.at(rect.x, rect.y), kBlue);
    EXPECT_EQ(picture.at(rect.x, bottom), kBlue);
    EXPECT_EQ(picture.at(right, rect.y), kBlack);
    EXPECT_EQ(picture.at(right, bottom), kBlack);
    EXPECT_EQ(picture.at(rect.x + 30, rect.y + 30), kRed);
  }
}

TEST_F(DesktopHostTest, FullscreenShortcutsAreNotGameKeys) {
  DesktopHost host(windowOf(640, 480));
  // This reads SDL's own flag, so the check sees the window's real state.
  const auto fullscreen = [] { return (SDL_GetWindowFlags(hostWindow()) & SDL_WINDOW_FULLSCREEN) != 0; };
  push(keyDown(SDLK_RETURN, KMOD_LALT));
  EXPECT_EQ(host.nextKey(), std::nullopt);  // not the game's Enter
  EXPECT_TRUE(fullscreen());
  push(keyDown(SDLK_RETURN, KMOD_LALT, 1));  // held down: no flicker
  EXPECT_EQ(host.nextKey(), std::nullopt);
  EXPECT_TRUE(fullscreen());
  // F11 toggles back out. Neither shortcut reaches the game.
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
  // A KeyPress pairs a character with a scan code: special keys give 0 and a code, typed keys give
  // the character and 0. Printable key-downs yield nothing, and their text events give the
  // character, so 'd' appears once. Ctrl, left Alt or the system key swallow both the key and its
  // text, while right Alt passes.
  const std::vector<Case> cases = {
      {"function keys", {keyDown(SDLK_F1), keyDown(SDLK_F5), keyDown(SDLK_F10)}, {{0, 59}, {0, 63}, {0, 68}}},
      {"cursor keys",
       {keyDown(SDLK_UP), keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT), keyDown(SDLK_DOWN)},
       {{0, 72}, {0, 75}, {0, 77}, {0, 80}}},
      {"keys that type control characters",
       {keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_BACKSPACE), keyDown(SDLK_TAB),
        keyDown(SDLK_ESCAPE)},
       {{'\r', 0}, {'\r', 0}, {'\b', 0}, {'\t', 0}, {27, 0}}},
      {"characters once each, as typed, from the text",
       {keyDown(SDLK_d), textInput("d"), keyDown(SDLK_d, KMOD_LSHIFT), textInput("D"),
        keyDown(SDLK_5, KMOD_LSHIFT), textInput("%")},
       {{'d', 0}, {'D', 0}, {'%', 0}}},
      {"text of several characters, only printable ASCII",
       {textInput("a\xC3\xA9"
                  "b")},
       {{'a', 0}, {'b', 0}}},
      {"held keys repeat", {keyDown(SDLK_F5), keyDown(SDLK_F5, KMOD_NONE, 1)}, {{0, 63}, {0, 63}}},
      {"keys held with Ctrl, Alt or the system key are not the game's",
       {keyDown(SDLK_F5, KMOD_LCTRL), keyDown(SDLK_UP, KMOD_LALT), keyDown(SDLK_d, KMOD_LALT), textInput("d"),
        keyDown(SDLK_x, KMOD_LGUI), textInput("x"), keyDown(SDLK_e), textInput("e")},
       {{'e', 0}}},
      {"AltGr types characters", {keyDown(SDLK_q, KMOD_RALT), textInput("@")}, {{'@', 0}}},
      {"the keypad's cursor keys with NumLock off",
       {keyDown(SDLK_KP_8), keyDown(SDLK_KP_4), keyDown(SDLK_KP_6), keyDown(SDLK_KP_2)},
       {{0, 72}, {0, 75}, {0, 77}, {0, 80}}},
      {"the keypad's digits with NumLock on", {keyDown(SDLK_KP_8, KMOD_NUM), textInput("8")}, {{'8', 0}}},
      {"no key", {}, {}},
  };
  // Caps Lock is set off so letters come back in the case typed; with the default, 'k' and 's'
  // come back as capitals below.
  DesktopOptions asTyped = windowOf(640, 480);
  asTyped.capsLock = false;
  DesktopHost host(asTyped);
  for (const Case& c : cases) {
    // Each case pushes its events, then drains the queue so nothing carries into the next case.
    for (const SDL_Event& event : c.events) push(event);
    std::vector<KeyPress> keys;
    while (const auto key = host.nextKey()) keys.push_back(*key);
    EXPECT_EQ(keys, c.expected) << c.what;
  }
}

TEST_F(DesktopHostTest, ClosingTheWindowAsksToQuit) {
  DesktopHost host(windowOf(640, 480));
  EXPECT_FALSE(host.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit sits only in SDL's queue, so quitRequested must read pending events to see it.
  push(quit);
  EXPECT_TRUE(host.quitRequested());
}

TEST_F(DesktopHostTest, SleepsUntilTheTimeOrTheNextKey) {
  DesktopHost host(windowOf(640, 480));
  // The deadline is 50 ms ahead on the host's clock; sleepUntil must not return before it.
  const double deadline = host.now() + 0.05;
  host.sleepUntil(deadline);
  EXPECT_GE(host.now(), deadline);

  // A pending key must cut a long sleep short; otherwise the game would not answer until its next
  // deadline.
  push(textInput("k"));
  const double farAway = host.now() + 60;
  host.sleepUntil(farAway);
  EXPECT_LT(host.now(), farAway);
  // The key is still there after waking, so the sleep ended on it without taking it from the
  // queue.
  EXPECT_EQ(host.nextKey(), (KeyPress{'K', 0}));  // as with Caps Lock on
}

// Chooses SDL's sound driver for as long as it lives.
struct SoundDriver {
  // The variable must be set before the host is built, since SDL reads SDL_AUDIODRIVER when it
  // opens sound.
  explicit SoundDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  // This restores the dummy driver that SetUpTestSuite chose, so later tests still get a sound
  // device.
  ~SoundDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DesktopHostTest, RunsSilentlyWithoutASoundDevice) {
  // The unknown driver name makes opening sound fail.
  const SoundDriver none("no-such-driver");
  DesktopHost host(windowOf(640, 480));
  EXPECT_FALSE(host.audible());
  // With no device, the sound calls and the drawing below must still run without failing.
  host.playTone(host.now(), 440, 0.1);
  host.stopSound();
  host.present(*testPattern());
}

TEST_F(DesktopHostTest, PlaysAndStopsToneOnTheDevice) {
  DesktopHost host(windowOf(640, 480));
  ASSERT_TRUE(host.audible());
  // Twenty 5 ms tones are queued back to back, rising from 440 to 630 Hz and spanning the 50 ms
  // slept below. stopSound then cuts whatever remains.
  for (int i = 0; i < 20; ++i) host.playTone(host.now() + i * 0.005, 440 + 10 * i, 0.005);
  host.sleepUntil(host.now() + 0.05);
  host.stopSound();
}

// ---- the game's services over this host ----

TEST_F(DesktopHostTest, TheGameDrawsAndReadsKeysThroughThePlatform) {
  DesktopHost host(windowOf(640, 480));
  Platform platform(host, std::filesystem::temp_directory_path());
  platform.display.setGraphicsMode();
  // Colour 2 of this palette is magenta, which the box below uses.
  platform.display.setColours(8, 1);  // dark grey behind bright cyan, magenta and white
  platform.display.clearScreen();
  // The box covers game pixels 10 to 19 in both directions, like the test pattern's red block, so
  // the same screen positions and run lengths apply.
  platform.display.fillBox(10, 10, 19, 19, 2);
  // The capture right after must already see the drawn frame.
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
  EXPECT_EQ(platform.pollKey(), "S");                      // as with Caps Lock on
  // An empty string means no key is waiting.
  EXPECT_EQ(platform.pollKey(), "");
}

}  // namespace
}  // namespace subpatrol
