// Which keydown events the game gets, and as what.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gameKey } from '../../web/keys.js';

function keyDown(key, modifiers = {}) {
  return {
    key,
    ctrlKey: false, altKey: false, metaKey: false, shiftKey: false, isComposing: false,
    ...modifiers,
    getModifierState: (name) => name === 'AltGraph' && Boolean(modifiers.altGraph),
  };
}

const scan = (code) => code * 256;

test('the keys that type nothing reach the game by their scan codes', () => {
  const cases = [
    ['F1', scan(59)], ['F3', scan(61)], ['F10', scan(68)],
    ['ArrowUp', scan(72)], ['ArrowLeft', scan(75)], ['ArrowRight', scan(77)], ['ArrowDown', scan(80)],
    ['Enter', 13], ['Backspace', 8], ['Tab', 9], ['Escape', 27],
  ];
  for (const [key, code] of cases) assert.equal(gameKey(keyDown(key)), code, key);
});

test('letters come as with Caps Lock on, unless the page is told otherwise', () => {
  const cases = [
    // [key as the browser reports it, with Caps Lock, without]
    ['d', 'D', 'd'],         // a plain letter key
    ['D', 'd', 'D'],         // with Shift (or the keyboard's own Caps Lock)
    ['5', '5', '5'],         // digits and signs are not letters
    [',', ',', ','],
    [' ', ' ', ' '],
    ['~', '~', '~'],
  ];
  for (const [key, withCaps, without] of cases) {
    assert.equal(gameKey(keyDown(key)), withCaps.charCodeAt(0), key);
    assert.equal(gameKey(keyDown(key), { capsLock: false }), without.charCodeAt(0), key);
  }
});

test('the browser keeps its shortcuts and the keys the game has no use for', () => {
  const cases = [
    ['r', { ctrlKey: true }],           // reload
    ['F5', { ctrlKey: true }],          // reload without the cache
    ['ArrowLeft', { altKey: true }],    // back
    ['w', { metaKey: true }],
    ['F11', {}], ['F12', {}],           // full screen, developer tools
    ['Shift', {}], ['CapsLock', {}], ['PageDown', {}], ['Home', {}],
    ['é', {}], ['Dead', {}],            // outside the game's keyboard
    ['a', { isComposing: true }],       // an input method is composing
  ];
  for (const [key, modifiers] of cases) assert.equal(gameKey(keyDown(key, modifiers)), null, key);
});

test('AltGr types its character even where it is reported as Ctrl and Alt', () => {
  assert.equal(gameKey(keyDown('@', { ctrlKey: true, altKey: true, altGraph: true })), '@'.charCodeAt(0));
  assert.equal(gameKey(keyDown('@', { altGraph: true, metaKey: true })), null);
});
