// What the window does for the player around the game: letters as with Caps Lock on, the
// key card, the pause and the question before the end holding the game still, screenshots,
// the volume and the settings it remembers. Run under xvfb-run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/overlay.h"
#include "desktop/screenshot.h"
#include "desktop_test_support.h"
#include "headless/png_file.h"
#include "test_support.h"

namespace subpatrol {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Drains every key the host has queued until nextKey has none.
std::vector<KeyPress> keysOf(DesktopHost& host) {
  std::vector<KeyPress> keys;
  while (const auto key = host.nextKey()) keys.push_back(*key);
  return keys;
}

TEST_F(DesktopHostTest, LettersComeAsWithCapsLockOn) {
  struct Case {
    const char* what;
    bool capsLock;
    std::vector<SDL_Event> events;
    std::vector<KeyPress> expected;
  };
  const SDL_Event shiftD = keyDown(SDLK_d, KMOD_LSHIFT);
  // The option swaps the case that text input brings for letters, whatever the system's Caps Lock
  // modifier says. Digits and signs pass as typed, and the Caps Lock key turns the option off
  // instead of giving a key.
  const std::vector<Case> cases = {
      {"a letter gives the capital", true, {keyDown(SDLK_d), textInput("d")}, {{'D', 0}}},
      {"Shift gives the small letter", true, {shiftD, textInput("D")}, {{'d', 0}}},
      {"whatever the system's own Caps Lock",
       true,
       {keyDown(SDLK_d, KMOD_CAPS), textInput("D"), keyDown(SDLK_d, KMOD_CAPS | KMOD_LSHIFT), textInput("d")},
       {{'D', 0}, {'d', 0}}},
      {"digits and signs stay as typed",
       true,
       {keyDown(SDLK_5), textInput("5"), keyDown(SDLK_SLASH), textInput("/")},
       {{'5', 0}, {'/', 0}}},
      {"the Caps Lock key switches it off",
       true,
       {keyDown(SDLK_CAPSLOCK), keyDown(SDLK_d), textInput("d"), shiftD, textInput("D")},
       {{'d', 0}, {'D', 0}}},
      {"turned off, letters come as the system types them",
       false,
       {keyDown(SDLK_d), textInput("d"), shiftD, textInput("D"), keyDown(SDLK_CAPSLOCK)},
       {{'d', 0}, {'D', 0}}},
  };
  for (const Case& c : cases) {
    // A fresh host for each case, so a Caps Lock toggle in one case does not carry into the next.
    DesktopOptions options = windowOf(640, 480);
    options.capsLock = c.capsLock;
    DesktopHost host(options);
    for (const SDL_Event& event : c.events) push(event);
    EXPECT_EQ(keysOf(host), c.expected) << c.what;
  }
}

// Presses `key` on another thread once `delay` has passed, as a player would while the
// host waits.
class LaterKey {
 public:
  LaterKey(SDL_Event key, std::chrono::milliseconds delay)
      : thread_([key, delay] {
          std::this_thread::sleep_for(delay);
          SDL_Event event = key;
          SDL_PushEvent(&event);
        }) {}
  // Joining makes leaving the scope wait until the key has been pushed.
  ~LaterKey() { thread_.join(); }

 private:
  std::thread thread_;
};

constexpr std::chrono::milliseconds kHeld{300};

// Runs `hold` (which waits for a key pressed kHeld later) and returns how far the game's
// clock moved meanwhile, checking that the real time did pass and that the picture is the
// game's again afterwards.
double clockMovedWhile(DesktopHost& host, SDL_Event releasingKey, const std::function<void()>& hold) {
  host.present(*testPattern());
  const WindowPicture before = host.capture();
  const double start = host.now();
  const auto realStart = std::chrono::steady_clock::now();
  {
    const LaterKey later(releasingKey, kHeld);
    hold();
  }
  // steady_clock is used for real time, since it never moves backwards.
  EXPECT_GE(std::chrono::steady_clock::now() - realStart, kHeld);
  EXPECT_EQ(host.capture().pixels, before.pixels);  // the picture restored
  // The game's clock may move less than 0.1 while at least 300 ms of real time passed.
  return host.now() - start;
}

TEST_F(DesktopHostTest, PauseHoldsTheGamesClockUntilPausePressedAgain) {
  DesktopHost host(windowOf(640, 480));
  push(keyDown(SDLK_PAUSE));
  // Both keys are queued, so nextKey inside the hold meets Pause first and waits there for the
  // later Pause.
  push(keyDown(SDLK_d));  // keys other than Pause do not end it, nor reach the game
  EXPECT_LT(clockMovedWhile(host, keyDown(SDLK_PAUSE), [&] { EXPECT_EQ(host.nextKey(), std::nullopt); }),
            0.1);
  push(keyDown(SDLK_p, KMOD_LCTRL));  // where a keyboard has no Pause key
  // A pause met while the game sleeps also holds the clock.
  EXPECT_LT(clockMovedWhile(host, keyDown(SDLK_p, KMOD_LCTRL), [&] { host.sleepUntil(host.now() + 5); }),
            0.1);
}

TEST_F(DesktopHostTest, TheKeyCardTurnsItsPagesWithTheGameHeld) {
  DesktopHost host(windowOf(640, 480));
  push(keyDown(SDLK_h));
  push(textInput("h"));
  // One Space per turn, from page 1 up to the last page.
  for (std::size_t page = 1; page < keyCardPages().size(); ++page) {  // to the last page
    push(keyDown(SDLK_SPACE));
    push(textInput(" "));
  }
  // On the last page the later x closes the card.
  EXPECT_LT(clockMovedWhile(host, keyDown(SDLK_x), [&] { EXPECT_EQ(host.nextKey(), std::nullopt); }), 0.1);
  push(textInput("x"));  // the text of the key that closed the card is not the game's
  // Shift with the slash key, typed as '?', opens the card again.
  push(keyDown(SDLK_SLASH, KMOD_LSHIFT));
  push(textInput("?"));
  push(keyDown(SDLK_ESCAPE));  // leaves from the first page
  push(keyDown(SDLK_e));
  push(textInput("e"));
  // Only the e reaches the game, and it comes as a capital.
  EXPECT_EQ(keysOf(host), (std::vector<KeyPress>{{'E', 0}}));
}

// While the game reads a typed line every key is the player's text: no card.
TEST_F(DesktopHostTest, TheHelpKeysAreTextWhileALineIsTyped) {
  DesktopHost host(windowOf(640, 480));
  host.readingLine(true);
  push(keyDown(SDLK_h));
  push(textInput("h"));
  push(keyDown(SDLK_SLASH, KMOD_LSHIFT));
  push(textInput("?"));
  EXPECT_EQ(keysOf(host), (std::vector<KeyPress>{{'H', 0}, {'?', 0}}));
  // Set back so the host is no longer reading a line.
  host.readingLine(false);
}

TEST_F(DesktopHostTest, EscAsksBeforeTheEndWithTheGameHeld) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> answer;
    bool ends;
  };
  // Keys other than Y, N and Esc are ignored until an answer comes, so the last case ends at its
  // y.
  const std::vector<Case> cases = {
      {"Y ends", {keyDown(SDLK_y), textInput("y")}, true},
      {"N goes on", {keyDown(SDLK_n), textInput("n")}, false},
      {"Esc goes on", {keyDown(SDLK_ESCAPE)}, false},
      {"other keys are no answer",
       {keyDown(SDLK_x), textInput("x"), keyDown(SDLK_RETURN), keyDown(SDLK_y)},
       true},
  };
  // One host answers every case, so each answer must be taken whole; keysOf checks that none of it
  // reaches the game.
  DesktopHost host(windowOf(640, 480));
  for (const Case& c : cases) {
    for (const SDL_Event& event : c.answer) push(event);
    EXPECT_EQ(host.confirmEnd(), c.ends) << c.what;
    EXPECT_EQ(keysOf(host), std::vector<KeyPress>{}) << c.what;  // the answer is not the game's
  }
  bool ends = true;
  // confirmEnd waits for the later N, and the game's clock is held all the while.
  EXPECT_LT(clockMovedWhile(host, keyDown(SDLK_n), [&] { ends = host.confirmEnd(); }), 0.1);
  EXPECT_FALSE(ends);
}

TEST_F(DesktopHostTest, ClosingTheWindowAtTheQuestionEndsTheGame) {
  DesktopHost host(windowOf(640, 480));
  // Closing the window counts as a yes and also marks the quit.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_TRUE(host.confirmEnd());
  EXPECT_TRUE(host.quitRequested());
}

TEST_F(DesktopHostTest, TheQuestionCanBeTurnedOff) {
  DesktopOptions options = windowOf(640, 480);
  options.confirmEnd = false;
  DesktopHost host(options);
  push(keyDown(SDLK_n));
  push(textInput("n"));
  // With the question off, confirmEnd answers yes at once and leaves the queued keys to the game.
  EXPECT_TRUE(host.confirmEnd());
  EXPECT_EQ(keysOf(host), (std::vector<KeyPress>{{'N', 0}}));  // nothing was taken
}

TEST(Overlay, ANoticeIsDrawnInTheMiddleAndTheKeyCardFillsThePicture) {
  auto frame = testPattern();
  const auto before = *frame;
  drawNotice(*frame, {"PAUSED"});
  EXPECT_EQ(frame->pixels[0], before.pixels[0]);  // the corner untouched
  // By the screenshot's scale the picture is 320 by 200, so row 100, column 160 is its middle.
  EXPECT_NE(frame->pixels[100 * Frame::kWidth + 160], before.pixels[100 * Frame::kWidth + 160]);
  for (std::size_t page = 0; page < keyCardPages().size(); ++page) {
    drawKeyCardPage(*frame, page);
    EXPECT_EQ(frame->pixels[0], 0x0000AAu) << page;  // PC blue all over
    EXPECT_EQ(frame->border, 0x0000AAu) << page;
  }
}

// ---- screenshots ----

TEST(Screenshot, IsThePictureAtFourByThreeNamedByTheTime) {
  TempDirectory folder;
  auto frame = testPattern();
  const WallTime when{1943, 6, 15, 14, 5, 9};
  std::string error;
  const auto first = saveScreenshot(*frame, folder.path() / "shots", when, error);
  const auto second = saveScreenshot(*frame, folder.path() / "shots", when, error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->filename(), "subpatrol-1943-06-15-14-05-09.png");
  // A second picture in the same second gets a -2 suffix instead of replacing the first.
  EXPECT_EQ(second->filename(), "subpatrol-1943-06-15-14-05-09-2.png");
  const auto image = readPng(*first);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 1600);
  ASSERT_EQ(image->height, 1200);
  // Each game pixel becomes 5 wide and 6 tall (1600 / 320, 1200 / 200). The pattern's red square
  // from (10, 10) to (19, 19) therefore spans rows 60 to 119 and columns 50 to 99.
  EXPECT_EQ(image->pixels[(10 * 6) * 1600 + 10 * 5], kRed);  // game pixel (10, 10)
  EXPECT_EQ(image->pixels[(10 * 6 - 1) * 1600 + 10 * 5], kBlue);
  EXPECT_EQ(image->pixels[(20 * 6 - 1) * 1600 + 20 * 5 - 1], kRed);  // game pixel (19, 19)
  EXPECT_EQ(image->pixels[(20 * 6 - 1) * 1600 + 20 * 5], kBlue);
  EXPECT_EQ(image->pixels[(20 * 6) * 1600 + 20 * 5 - 1], kBlue);
}

TEST(Screenshot, FailsWithAMessageWhereNoFileCanBeWritten) {
  TempDirectory folder;
  std::ofstream(folder.path() / "file") << "in the way";
  std::string error;
  // A folder cannot be made under an ordinary file.
  EXPECT_FALSE(saveScreenshot(*testPattern(), folder.path() / "file" / "shots", WallTime{}, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// Sets an environment variable for as long as it lives.
class Environment {
 public:
  Environment(const char* name, const std::string& value) : name_(name) {
    // The old value is kept, if any, so the destructor can put it back or unset it.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the literals passed here do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Screenshot, GoToThePicturesFolderWhenThereIsOne) {
  TempDirectory home;
  const fs::path game = home.path() / "game";
  const Environment homeVariable("HOME", home.path().string());
  const Environment config("XDG_CONFIG_HOME", (home.path() / "config").string());
  const Environment pictures("XDG_PICTURES_DIR", "");
  // An empty XDG_PICTURES_DIR counts as unset, and without a Pictures folder the game's folder is
  // used.
  EXPECT_EQ(screenshotFolder(game), game);  // no pictures folder at all
  fs::create_directories(home.path() / "Pictures");
  EXPECT_EQ(screenshotFolder(game), home.path() / "Pictures");
  fs::create_directories(home.path() / "config");
  fs::create_directories(home.path() / "Bilder");
  // user-dirs.dirs in XDG_CONFIG_HOME, with $HOME expanded, overrides the Pictures folder. The
  // environment variable in turn overrides the file.
  std::ofstream(home.path() / "config" / "user-dirs.dirs") << "# made by xdg-user-dirs\n"
                                                           << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(screenshotFolder(game), home.path() / "Bilder");
  const Environment named("XDG_PICTURES_DIR", (home.path() / "Pictures").string());
  EXPECT_EQ(screenshotFolder(game), home.path() / "Pictures");
}

TEST_F(DesktopHostTest, F12SavesTheGamesPictureAndTheTitleSaysWhere) {
  TempDirectory folder;
  DesktopOptions options = windowOf(640, 480);
  options.screenshotFolder = folder.path();
  DesktopHost host(options);
  host.present(*testPattern());
  push(keyDown(SDLK_F12));
  // F12 is taken by the host and gives the game no key.
  EXPECT_EQ(host.nextKey(), std::nullopt);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder.path())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(readPng(files[0])->width, 1600);
  EXPECT_NE(host.title().find(files[0].string()), std::string::npos) << host.title();
}

// ---- the volume and what is remembered ----

TEST_F(DesktopHostTest, RemembersTheVolumeTheFullScreenAndTheWindowsSize) {
  std::vector<std::pair<std::string, std::string>> remembered;
  DesktopOptions options = windowOf(640, 480);
  options.volume = 90;
  options.remember = [&](const std::string& name, const std::string& value) {
    remembered.emplace_back(name, value);
  };
  {
    DesktopHost host(options);
    // Ctrl+= and Ctrl+keypad plus raise the volume to 100 and stay at 100, and Ctrl+- brings it
    // back to 90. Each press is remembered, even one that changed nothing.
    for (const SDL_Keycode key : {SDLK_EQUALS, SDLK_KP_PLUS, SDLK_MINUS}) push(keyDown(key, KMOD_LCTRL));
    EXPECT_EQ(host.nextKey(), std::nullopt);
    EXPECT_NE(host.title().find("volume 90"), std::string::npos) << host.title();
    push(keyDown(SDLK_F11));
    push(keyDown(SDLK_F11));
    // Called only to make the host handle the two F11 presses.
    host.nextKey();
    SDL_SetWindowSize(hostWindow(), 800, 600);
    // Setting the size alone is not taken as the player's change, so the report of it is pushed by
    // hand.
    SDL_Event resized{};  // as the window manager reports a drag of the window's edge
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    push(resized);
    host.nextKey();
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"volume", "100"},    {"volume", "100"},     {"volume", "90"},
      {"fullscreen", "on"}, {"fullscreen", "off"}, {"window-size", "800x600"}};
  // The host's scope has ended, and each change was remembered in the order it was made.
  EXPECT_EQ(remembered, expected);
}

}  // namespace
}  // namespace subpatrol
