#pragma once
// The desktop host's devices and what it does for itself between the game's calls: the
// window's own keys, the screens that hold the game still, the title's messages and the
// settings it remembers.
#include <SDL.h>

#include <functional>
#include <string>

#include "desktop/sdl_audio.h"
#include "desktop/sdl_clock.h"
#include "desktop/sdl_host.h"
#include "desktop/sdl_keys.h"
#include "desktop/sdl_window.h"

namespace subpatrol {

// SDL itself, started for as long as the host lives.
struct SdlSession {
  SdlSession();
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

struct DesktopHost::Devices {
  explicit Devices(const DesktopOptions& options);
  ~Devices();

  // Handles one event; true when it is input the game should wake for.
  bool handle(const SDL_Event& event);
  // Handles every waiting event; true when one of them was input.
  bool handlePending();
  // The window's own work between events: the title's message ends, a new size is remembered.
  void tick();

  // Screens that hold the game still (held_screens.cpp).
  // Shows `picture` over the game's until `answered` takes a key; false when the window
  // was closed meanwhile.
  bool holdGame(const Frame& picture, const std::function<bool(const SDL_Keysym&)>& answered);
  void showKeyCard();
  void pause();
  bool askToEnd();

  void shortcut(HostShortcut shortcut);
  void windowEvent(const SDL_WindowEvent& event);
  void toggleFullscreen();
  void takeScreenshot();
  void changeVolume(int change);
  // Shows a message in the title for a few seconds.
  void say(const std::string& message);
  void remember(const std::string& name, const std::string& value);

  DesktopOptions options;
  SdlSession session;
  SdlClock clock;
  WallTime wallTimeAtStart;
  SdlWindow window;
  SdlSpeaker speaker;
  SdlKeyboard keyboard;
  std::string title = "subpatrol";
  Uint64 titleUntil = 0;  // SDL ticks; 0 when the title shows no message
  WindowSize rememberedSize;
  WindowSize newSize;        // the window's size after a drag, not yet remembered
  Uint64 sizeChangedAt = 0;  // SDL ticks of newSize, or 0
  bool quit = false;
};

}  // namespace subpatrol
