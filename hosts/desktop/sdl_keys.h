#pragma once
// The keyboard: SDL's key and text events become the game's key presses. Characters come
// from text input, so they arrive as typed (shift, layout); the keys that type nothing
// come from key-down events. Keys held with Ctrl, Alt or the system key are not the
// game's; a few of them, and a few keys the game never reads, are the window's own.
//
// The game was played with Caps Lock on: unless told otherwise, the keyboard starts in
// that state, a letter giving the capital and Shift the small letter, and the Caps Lock
// key switches it.
#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/host.h"

namespace subpatrol {

enum class HostShortcut {
  kNone,
  kToggleFullscreen,  // F11, Alt+Enter
  kScreenshot,        // F12
  kPause,             // Pause, or Ctrl+P where a keyboard has no Pause key
  kHelp,              // H or ?, except while the game reads a typed line
  kVolumeUp,          // Ctrl and +
  kVolumeDown,        // Ctrl and -
  kCapsLock,          // Caps Lock switched the letters
};

class SdlKeyboard {
 public:
  // `capsLock`: letters as with Caps Lock on; false leaves them as the system types them.
  explicit SdlKeyboard(bool capsLock = true) : capsLockKept_(capsLock), capsLockOn_(capsLock) {}

  // Takes a key-down or text-input event and returns the shortcut it asks for, if any.
  HostShortcut handle(const SDL_Event& event);
  std::optional<KeyPress> next();
  bool empty() const { return keys_.empty(); }

  // While the game reads a typed line every character is the player's text.
  void setReadingLine(bool reading) { readingLine_ = reading; }
  // A key the window took for itself (to answer a question, say): its text is not the game's.
  void swallowTextOf(const SDL_Keysym& key);
  bool capsLockOn() const { return capsLockOn_; }

 private:
  HostShortcut keyDown(const SDL_KeyboardEvent& event);
  HostShortcut text(const char* utf8);
  char withCapsLock(char c) const;

  std::deque<KeyPress> keys_;
  bool swallowText_ = false;  // the text that follows a shortcut or a Ctrl/Alt key
  bool shiftHeld_ = false;    // with the last key down
  bool readingLine_ = false;
  bool capsLockKept_;  // the window keeps its own Caps Lock
  bool capsLockOn_;
};

}  // namespace subpatrol
