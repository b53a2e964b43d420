// Which keys are the game's, and what the game receives for them: a character code, or
// (for the keys that type nothing) a scan code times 256, as page.h says.

const SCAN_CODES = {
  F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80,
};
const CONTROL_CHARACTERS = { Backspace: 8, Tab: 9, Enter: 13, Escape: 27 };

// Keys held with Ctrl, Alt or the system key are the browser's (Ctrl+R, Alt+Left, ...).
// AltGr types characters, even where it is reported as Ctrl and Alt together.
function isBrowserShortcut(event) {
  if (event.getModifierState && event.getModifierState('AltGraph')) return event.metaKey;
  return event.ctrlKey || event.altKey || event.metaKey;
}

// With Caps Lock on, as the game was played: a letter key gives the capital and Shift the
// small letter. A keyboard whose own Caps Lock is on turns it the other way round.
function withCapsLock(character) {
  const upper = character.toUpperCase();
  return character === upper ? character.toLowerCase() : upper;
}

// The game's code for a keydown event, or null when the key is not the game's.
export function gameKey(event, { capsLock = true } = {}) {
  if (event.isComposing || isBrowserShortcut(event)) return null;
  const key = event.key;
  if (key in SCAN_CODES) return SCAN_CODES[key] * 256;
  if (key in CONTROL_CHARACTERS) return CONTROL_CHARACTERS[key];
  if (key.length !== 1 || key < ' ' || key > '~') return null;
  const character = capsLock && /[a-z]/i.test(key) ? withCapsLock(key) : key;
  return character.charCodeAt(0);
}
