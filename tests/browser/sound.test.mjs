// The speaker in headless Chromium: what the page's Web Audio graph receives.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gamesInChromium } from './game_page.mjs';

const { withGame } = gamesInChromium();

// Runs in the page before its own scripts: every oscillator the speaker makes is recorded
// with its frequency, its start and stop times on the audio clock (the last stop counts, as
// in Web Audio) and whether its audio context was running.
function recordOscillators() {
  window.oscillators = [];
  const create = BaseAudioContext.prototype.createOscillator;
  BaseAudioContext.prototype.createOscillator = function createRecordedOscillator() {
    const oscillator = create.call(this);
    const record = {};
    window.oscillators.push(record);
    const start = oscillator.start.bind(oscillator);
    const stop = oscillator.stop.bind(oscillator);
    oscillator.start = (time) => {
      Object.assign(record, { frequency: oscillator.frequency.value, start: time, running: this.state === 'running' });
      start(time);
    };
    oscillator.stop = (time) => {
      record.stop = time;
      stop(time);
    };
    return oscillator;
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// "OPS ROUTINE" at tempo 120: a dot sounds 32/32 tick and rests 23/32, a dash sounds 102/32
// and rests 34/32; the speaker ramps each tone's edges over a millisecond, so a tone stops
// a millisecond after its end. Each tone's length is exact on the audio clock. A rest can
// come out longer, when the page woke the game too late to keep the rhythm (the game then
// starts the next tone when it gets to it), but never shorter.
test('the Web Audio graph receives the Morse of the first orders with its dot and dash lengths', async () => {
  await withGame('?orders=1', async (game) => {
    await game.start();
    const marks = '---' + '.--.' + '...' + '.-.' + '---' + '..-' + '-' + '..' + '-.' + '.';
    await game.page.waitForFunction((count) => window.oscillators.length > count, marks.length, { timeout: 15000 });
    const tones = await game.page.evaluate(() => window.oscillators);
    assert.ok(tones[0].running, 'the first key let the page sound');

    const tick = 1 / 18.2065;
    const fade = 0.001;
    const rests = { '.': [], '-': [] };
    for (let i = 0; i < marks.length; i++) {
      const dot = marks[i] === '.';
      const sounding = tones[i].stop - fade - tones[i].start;
      const rest = tones[i + 1].start - (tones[i].stop - fade);
      assert.ok(Math.abs(tones[i].frequency - 1976) < 1, `tone ${i} at ${tones[i].frequency} Hz`);
      assert.ok(Math.abs(sounding - (dot ? 32 : 102) * tick / 32) < 0.0005, `tone ${i} sounds ${sounding} s`);
      assert.ok(rest > (dot ? 23 : 34) * tick / 32 - 0.0005, `tone ${i} rests only ${rest} s`);
      rests[marks[i]].push(rest);
    }
    assert.ok(Math.abs(median(rests['.']) - 23 * tick / 32) < 0.0005, `dots rest ${rests['.']}`);
    assert.ok(Math.abs(median(rests['-']) - 34 * tick / 32) < 0.0005, `dashes rest ${rests['-']}`);
  }, { initScript: recordOscillators });
});

