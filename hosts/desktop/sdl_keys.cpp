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

// The cursor keys of the keypad, which type digits only with NumLock on.
std::optional<SDL_Keycode> keypadCursor(SDL_Keycode key, Uint16 mod) {
  if ((mod & KMOD_NUM) != 0) return std::nullopt;
  switch (key) {
    case SDLK_KP_8: return SDLK_UP;
    case SDLK_KP_4: return SDLK_LEFT;
    case SDLK_KP_6: return SDLK_RIGHT;
    case SDLK_KP_2: return SDLK_DOWN;
    default: return std::nullopt;
  }
}

// The game's key for a key that types nothing, if it has one.
std::optional<KeyPress> specialKey(SDL_Keycode key, Uint16 mod) {
  key = keypadCursor(key, mod).value_or(key);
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

HostShortcut volumeKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return HostShortcut::kVolumeUp;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return HostShortcut::kVolumeDown;
    default: return HostShortcut::kNone;
  }
}

// The window's own keys that a held key would only repeat to no use.
HostShortcut toggleKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11 || ((key.mod & KMOD_ALT) != 0 && isEnter(key.sym))) {
    return HostShortcut::kToggleFullscreen;
  }
  if (key.sym == SDLK_F12) return HostShortcut::kScreenshot;
  if (key.sym == SDLK_PAUSE || (key.sym == SDLK_p && (key.mod & KMOD_CTRL) != 0)) {
    return HostShortcut::kPause;
  }
  return HostShortcut::kNone;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isHelpKey(char c) { return c == 'h' || c == 'H' || c == '?'; }

}  // namespace

HostShortcut SdlKeyboard::handle(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) return keyDown(event.key);
  if (event.type == SDL_TEXTINPUT) return text(event.text.text);
  return HostShortcut::kNone;
}

std::optional<KeyPress> SdlKeyboard::next() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void SdlKeyboard::swallowTextOf(const SDL_Keysym& key) { swallowText_ = key.sym >= ' ' && key.sym <= '~'; }

HostShortcut SdlKeyboard::keyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& key = event.keysym;
  swallowText_ = commandModifiers(key.mod);
  shiftHeld_ = (key.mod & KMOD_SHIFT) != 0;
  if (const HostShortcut toggle = toggleKey(key); toggle != HostShortcut::kNone) {
    return event.repeat != 0 ? HostShortcut::kNone : toggle;
  }
  if ((key.mod & KMOD_CTRL) != 0 && volumeKey(key.sym) != HostShortcut::kNone) return volumeKey(key.sym);
  if (key.sym == SDLK_CAPSLOCK && capsLockKept_ && event.repeat == 0) {
    capsLockOn_ = !capsLockOn_;
    return HostShortcut::kCapsLock;
  }
  if (swallowText_) return HostShortcut::kNone;
  if (const auto press = specialKey(key.sym, key.mod)) keys_.push_back(*press);
  return HostShortcut::kNone;
}

char SdlKeyboard::withCapsLock(char c) const {
  if (!capsLockKept_ || !isLetter(c)) return c;
  const bool capital = capsLockOn_ != shiftHeld_;
  const char small = static_cast<char>(c | 0x20);
  return capital ? static_cast<char>(small - 'a' + 'A') : small;
}

// Only the characters of the game's keyboard: printable ASCII.
HostShortcut SdlKeyboard::text(const char* utf8) {
  if (swallowText_) {
    swallowText_ = false;
    return HostShortcut::kNone;
  }
  for (const char* c = utf8; *c != '\0'; ++c) {
    if (*c < ' ' || *c > '~') continue;
    if (!readingLine_ && isHelpKey(*c)) return HostShortcut::kHelp;
    keys_.push_back({withCapsLock(*c), 0});
  }
  return HostShortcut::kNone;
}

}  // namespace subpatrol
