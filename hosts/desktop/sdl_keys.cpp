#include "desktop/sdl_keys.h"

namespace subpatrol {
namespace {

// True when Ctrl, Alt or the system key is held. AltGr types characters, so it does not
// count: right Alt alone, or Ctrl with right Alt as some systems report it.
bool commandModifiers(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool altGr = (mod & KMOD_RALT) != 0 && (mod & KMOD_LALT) == 0;
  if (altGr) return (mod & KMOD_GUI) != 0;
  return ctrl || (mod & (KMOD_ALT | KMOD_GUI)) != 0;
}

// The game's key for a key that types nothing, if it has one.
std::optional<KeyPress> specialKey(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    return KeyPress{0, static_cast<std::uint8_t>(scan::kF1 + (key - SDLK_F1))};
  }
  switch (key) {
    case SDLK_UP: return KeyPress{0, scan::kUp};
    case SDLK_LEFT: return KeyPress{0, scan::kLeft};
    case SDLK_RIGHT: return KeyPress{0, scan::kRight};
    case SDLK_DOWN: return KeyPress{0, scan::kDown};
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyPress{'\r', 0};
    case SDLK_BACKSPACE: return KeyPress{'\b', 0};
    case SDLK_TAB: return KeyPress{'\t', 0};
    case SDLK_ESCAPE: return KeyPress{27, 0};
    default: return std::nullopt;
  }
}

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

}  // namespace

HostShortcut SdlKeyboard::handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) return keyDown(event.key);
  if (event.type == SDL_TEXTINPUT) text(event.text.text);
  return HostShortcut::kNone;
}

std::optional<KeyPress> SdlKeyboard::next() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

HostShortcut SdlKeyboard::keyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  const bool alt = (key.mod & KMOD_ALT) != 0;
  swallowText_ = commandModifiers(key.mod);
  if (key.sym == SDLK_F11 || (alt && isEnter(key.sym))) {
    // A held shortcut would flicker between window and full screen.
    return event.repeat != 0 ? HostShortcut::kNone : HostShortcut::kToggleFullscreen;
  }
  if (swallowText_) return HostShortcut::kNone;
  if (const auto press = specialKey(key.sym)) keys_.push_back(*press);
  return HostShortcut::kNone;
}

// Only the characters of the game's keyboard: printable ASCII.
void SdlKeyboard::text(const char* utf8) {
  if (swallowText_) {
    swallowText_ = false;
    return;
  }
  for (const char* c = utf8; *c != '\0'; ++c) {
    if (*c >= ' ' && *c <= '~') keys_.push_back({*c, 0});
  }
}

}  // namespace subpatrol
