// The screens that hold the whole game still: the key card, the pause and the question
// before Esc ends the patrol. The game waits inside a host call meanwhile; its clock
// stands and the speaker is silent, so the world and its tones go on in step afterwards.
#include "desktop/desktop_devices.h"
#include "desktop/overlay.h"

namespace subpatrol {
namespace {

bool isModifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_MODE: return true;
    default: return false;
  }
}

bool isFullscreenKey(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

bool isPauseKey(const SDL_Keysym& key) {
  return key.sym == SDLK_PAUSE || (key.sym == SDLK_p && (key.mod & KMOD_CTRL) != 0);
}

}  // namespace

bool DesktopHost::Devices::holdGame(const Frame& picture,
                                    const std::function<bool(const SDL_Keysym&)>& answered) {
  speaker.hold();
  clock.hold();
  window.showOver(picture);
  for (bool done = false; !done && !quit;) {
    SDL_Event event;
    const bool woken = SDL_WaitEventTimeout(&event, 250) != 0;
    tick();
    if (!woken) continue;
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_WINDOWEVENT) windowEvent(event.window);
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0 || isModifier(event.key.keysym.sym)) continue;
    if (isFullscreenKey(event.key.keysym)) {
      toggleFullscreen();
    } else {
      done = answered(event.key.keysym);
      keyboard.swallowTextOf(event.key.keysym);
    }
  }
  window.showGame();
  clock.resume();
  speaker.resume();
  return !quit;
}

void DesktopHost::Devices::showKeyCard() {
  std::size_t page = 0;
  auto picture = std::make_unique<Frame>();
  drawKeyCardPage(*picture, page);
  holdGame(*picture, [&](const SDL_Keysym& key) {
    if (key.sym == SDLK_ESCAPE || ++page == keyCardPages().size()) return true;
    drawKeyCardPage(*picture, page);
    window.showOver(*picture);
    return false;
  });
}

void DesktopHost::Devices::pause() {
  auto picture = std::make_unique<Frame>(window.gameFrame());
  drawNotice(*picture, {"PAUSED", "", "PAUSE OR CTRL+P GOES ON"});
  holdGame(*picture, isPauseKey);
}

// Y ends the patrol; N or Esc goes on. Closing the window ends it all the same.
bool DesktopHost::Devices::askToEnd() {
  auto picture = std::make_unique<Frame>(window.gameFrame());
  drawNotice(*picture, {"END THE PATROL? (Y/N)"});
  bool yes = false;
  const bool open = holdGame(*picture, [&yes](const SDL_Keysym& key) {
    yes = key.sym == SDLK_y;
    return yes || key.sym == SDLK_n || key.sym == SDLK_ESCAPE;
  });
  return yes || !open;
}

}  // namespace subpatrol
