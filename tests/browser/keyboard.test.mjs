// The keyboard's waits on a fake page clock.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Keyboard } from '../../web/keyboard.js';

// Timers count whole milliseconds and cut fractions off: a wait whose timer came a fraction
// early would wake, find its time not yet come, and wait again, over and over.
test('a wait\'s timer is set for the first whole millisecond at or after its time', () => {
  const delays = [];
  const clock = { now: () => 1000, setTimeout: (task, milliseconds) => delays.push(milliseconds), clearTimeout() {} };
  const keyboard = new Keyboard(new EventTarget(), {}, clock);
  for (const seconds of [1 + 1 / 60, 1.001, 1, 0.5, 3e6]) keyboard.waitUntil(seconds);
  keyboard.waitUntil(Infinity);
  keyboard.ticks.close();
  assert.deepEqual(delays, [17, 1, 0, 0, 2 ** 31 - 1]);
});
