#include "desktop/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>

#include "desktop/sdl_audio.h"
#include "desktop/sdl_clock.h"
#include "desktop/sdl_keys.h"
#include "desktop/sdl_window.h"

namespace subpatrol {
namespace {

// SDL itself, started for as long as the host lives.
struct SdlSession {
  SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      throw std::runtime_error(std::string("cannot start the display: ") + SDL_GetError());
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

WallTime localWallTime() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

struct DesktopHost::Devices {
  explicit Devices(const DesktopOptions& options) : window(options), speaker(clock) {
    SDL_StartTextInput();
  }

  // Handles one event; true when it is input the game should wake for.
  bool handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        quit = true;
        return true;
      case SDL_KEYDOWN:
      case SDL_TEXTINPUT:
        if (keyboard.handle(event) == HostShortcut::kToggleFullscreen) window.toggleFullscreen();
        return true;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          window.refresh();
        }
        return false;
      default:
        return false;
    }
  }

  // Handles every waiting event; true when one of them was input.
  bool handlePending() {
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) input = handle(event) || input;
    return input;
  }

  SdlSession session;
  SdlClock clock;
  WallTime wallTimeAtStart = localWallTime();
  SdlWindow window;
  SdlSpeaker speaker;
  SdlKeyboard keyboard;
  bool quit = false;
};

DesktopHost::DesktopHost(const DesktopOptions& options)
    : devices_(std::make_unique<Devices>(options)) {}

DesktopHost::~DesktopHost() = default;

double DesktopHost::now() { return devices_->clock.now(); }

WallTime DesktopHost::wallTimeAtStart() { return devices_->wallTimeAtStart; }

// Waits in SDL's event wait, never in a loop of polls: the process sleeps until the
// deadline or the next event, and only input ends the wait early. A wait for input alone
// (an infinite deadline) sleeps a second at a time.
void DesktopHost::sleepUntil(double time) {
  if (devices_->handlePending()) return;
  for (;;) {
    const double remaining = std::min(time - now(), 1.0);
    if (!(remaining > 0)) return;
    const int milliseconds = std::max(1, static_cast<int>(remaining * 1000));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0 && devices_->handle(event)) return;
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

WindowPicture DesktopHost::capture() { return devices_->window.capture(); }

bool DesktopHost::audible() const { return devices_->speaker.audible(); }

}  // namespace subpatrol
