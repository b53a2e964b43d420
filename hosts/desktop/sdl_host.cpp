/*
 * Runs the desktop host: SdlSession starts SDL's video and events, and Devices gathers the window,
 * clock, speaker and keyboard behind DesktopHost, which forwards each Host call to them. Events
 * are pumped by handlePending and sleepUntil; key events may become shortcuts that act on the
 * window, sound or settings, and each change the player makes is passed to options.remember. tick
 * runs the two timers: a message shown in the title for four seconds, and a dragged window size
 * saved once it has stopped changing for a second.
 */
#include "desktop/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>

#include "desktop/desktop_devices.h"
#include "desktop/screenshot.h"
#include "desktop/window_icon.h"

namespace subpatrol {
namespace {

constexpr Uint64 kMessageMilliseconds = 4000;
// A size is remembered once the player has stopped dragging the window's edge this long.
constexpr Uint64 kSizeSettleMilliseconds = 1000;
constexpr int kVolumeStep = 10;

// std::tm counts years from 1900 and months from 0, hence the two additions.
WallTime localWallTime() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// A 1280 by 960 window gives "1280x960".
std::string sizeText(const WindowSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

SdlSession::SdlSession() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
  }
}

DesktopHost::Devices::Devices(const DesktopOptions& chosen)
    : options(chosen),
      wallTimeAtStart(localWallTime()),
      window(chosen),
      speaker(clock),
      keyboard(chosen.capsLock),
      rememberedSize(window.size()) {
  speaker.setVolume(options.volume);
  window.setIcon(windowIcon());
  SDL_StartTextInput();
}

DesktopHost::Devices::~Devices() {
  // A size still settling when the game ends is saved here rather than lost.
  if (sizeChangedAt != 0) remember("window-size", sizeText(newSize));
}

bool DesktopHost::Devices::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quit = true; return true;
    case SDL_KEYDOWN:
    // Key and text events count as input, so they end a wait early; window events do not.
    case SDL_TEXTINPUT: shortcut(keyboard.handle(event)); return true;
    case SDL_WINDOWEVENT: windowEvent(event.window); return false;
    default: return false;
  }
}

bool DesktopHost::Devices::handlePending() {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) input = handle(event) || input;
  tick();
  return input;
}

void DesktopHost::Devices::tick() {
  const Uint64 ticks = SDL_GetTicks64();
  // 0 in titleUntil means no message is showing.
  if (titleUntil != 0 && ticks >= titleUntil) {
    titleUntil = 0;
    window.setTitle(title);
  }
  if (sizeChangedAt != 0 && ticks >= sizeChangedAt + kSizeSettleMilliseconds) {
    sizeChangedAt = 0;
    rememberedSize = newSize;
    remember("window-size", sizeText(rememberedSize));
  }
}

void DesktopHost::Devices::shortcut(HostShortcut shortcut) {
  switch (shortcut) {
    case HostShortcut::kToggleFullscreen: return toggleFullscreen();
    case HostShortcut::kScreenshot: return takeScreenshot();
    case HostShortcut::kPause: return pause();
    case HostShortcut::kHelp: return showKeyCard();
    case HostShortcut::kVolumeUp: return changeVolume(kVolumeStep);
    case HostShortcut::kVolumeDown: return changeVolume(-kVolumeStep);
    case HostShortcut::kCapsLock:
      return say(keyboard.capsLockOn() ? "Caps Lock on: letters are capitals"
                                       : "Caps Lock off: Shift gives capitals");
    case HostShortcut::kNone: return;
  }
}

void DesktopHost::Devices::windowEvent(const SDL_WindowEvent& event) {
  // Sizes in fullscreen and a return to the remembered size start no timer.
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED && !window.fullscreen() &&
      !(window.size() == rememberedSize)) {
    newSize = window.size();
    // A tick count of 0 would read as no change pending, so at least 1 is stored.
    sizeChangedAt = std::max<Uint64>(1, SDL_GetTicks64());
  }
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.event == SDL_WINDOWEVENT_EXPOSED) {
    window.refresh();
  }
}

void DesktopHost::Devices::toggleFullscreen() {
  window.toggleFullscreen();
  remember("fullscreen", window.fullscreen() ? "on" : "off");
}

// The world is held while the file is written, so that it does not jump.
void DesktopHost::Devices::takeScreenshot() {
  speaker.hold();
  clock.hold();
  std::string error;
  const auto file = saveScreenshot(window.gameFrame(), options.screenshotFolder, localWallTime(), error);
  clock.resume();
  speaker.resume();
  if (!file) std::fprintf(stderr, "subpatrol: %s\n", error.c_str());
  say(file ? "screenshot saved as " + file->string() : "no screenshot: " + error);
}

void DesktopHost::Devices::changeVolume(int change) {
  // Kept within 0 to 100: 95 plus 10 gives 100.
  options.volume = std::clamp(options.volume + change, 0, 100);
  speaker.setVolume(options.volume);
  say("volume " + std::to_string(options.volume));
  remember("volume", std::to_string(options.volume));
}

void DesktopHost::Devices::say(const std::string& message) {
  // tick puts the plain title back once titleUntil has passed.
  window.setTitle(title + " - " + message);
  titleUntil = SDL_GetTicks64() + kMessageMilliseconds;
}

void DesktopHost::Devices::remember(const std::string& name, const std::string& value) {
  // options.remember may be empty, and then nothing is told.
  if (options.remember) options.remember(name, value);
}

DesktopHost::DesktopHost(const DesktopOptions& options) : devices_(std::make_unique<Devices>(options)) {}

DesktopHost::~DesktopHost() = default;

double DesktopHost::now() { return devices_->clock.now(); }

WallTime DesktopHost::wallTimeAtStart() { return devices_->wallTimeAtStart; }

// Waits in SDL's event wait, never in a loop of polls: the process sleeps until the
// deadline or the next event, and only input ends the wait early. A wait for input alone
// (an infinite deadline) wakes every quarter of a second for the window's own timers.
void DesktopHost::sleepUntil(double time) {
  // Input already waiting ends the sleep before any wait.
  if (devices_->handlePending()) return;
  for (;;) {
    // Capped at a quarter second so tick runs; an infinite deadline also gives 0.25.
    const double remaining = std::min(time - now(), 0.25);
    // Also true when remaining is not a number.
    if (!(remaining > 0)) return;
    // At least 1 ms: 0.0004 s left would round down to a 0 ms wait.
    const int milliseconds = std::max(1, static_cast<int>(remaining * 1000));
    SDL_Event event;
    const bool woken = SDL_WaitEventTimeout(&event, milliseconds) != 0;
    // tick runs after a timeout as well as after an event.
    devices_->tick();
    if (woken && devices_->handle(event)) return;
  }
}

std::optional<KeyPress> DesktopHost::nextKey() {
  devices_->handlePending();
  return devices_->keyboard.next();
}

bool DesktopHost::quitRequested() {
  devices_->handlePending();
  return devices_->quit;
}

void DesktopHost::present(const Frame& frame) { devices_->window.show(frame); }

void DesktopHost::playTone(double start, double frequency, double duration) {
  devices_->speaker.play(start, frequency, duration);
}

void DesktopHost::stopSound() { devices_->speaker.stop(); }

// With the question turned off, the end is accepted without asking.
bool DesktopHost::confirmEnd() { return !devices_->options.confirmEnd || devices_->askToEnd(); }

void DesktopHost::readingLine(bool reading) { devices_->keyboard.setReadingLine(reading); }

WindowPicture DesktopHost::capture() { return devices_->window.capture(); }

std::string DesktopHost::title() const { return devices_->window.title(); }

bool DesktopHost::audible() const { return devices_->speaker.audible(); }

}  // namespace subpatrol
