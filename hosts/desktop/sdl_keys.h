#pragma once
// The keyboard: SDL's key and text events become the game's key presses. Characters come
// from text input, so they arrive as typed (shift, layout); the keys that type nothing
// come from key-down events. Keys held with Ctrl, Alt or the system key are not the
// game's; a few of them are the host's own shortcuts.
#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/host.h"

namespace subpatrol {

enum class HostShortcut { kNone, kToggleFullscreen };

class SdlKeyboard {
 public:
  // Takes a key-down or text-input event and returns the shortcut it asks for, if any.
  HostShortcut handle(const SDL_Event& event);
  std::optional<KeyPress> next();
  bool empty() const { return keys_.empty(); }

 private:
  HostShortcut keyDown(const SDL_KeyboardEvent& event);
  void text(const char* utf8);

  std::deque<KeyPress> keys_;
  bool swallowText_ = false;  // the text that follows a shortcut or a Ctrl/Alt key
};

}  // namespace subpatrol
