// The speaker's tones on a fake audio clock: where each one starts and stops, and how a
// tone, a rest or a stop cuts the one before.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FADE_SECONDS, LATENCY_SECONDS, REST_AFTER_SECONDS, Speaker } from '../../web/speaker.js';

class FakeParam {
  constructor() {
    this.value = 0;
    this.events = [];
  }
  setValueAtTime(value, time) { this.events.push(['set', value, time]); }
  linearRampToValueAtTime(value, time) { this.events.push(['ramp', value, time]); }
  cancelScheduledValues(time) { this.events = this.events.filter(([, , at]) => at < time); }
}

class FakeNode {
  constructor(context) {
    this.context = context;
    this.gain = new FakeParam();
    this.frequency = new FakeParam();
  }
  connect(node) { return node; }
  disconnect() {}
  start(time) {
    this.startTime = time;
    this.context.oscillators.push(this);
  }
  stop(time) { this.stopTime = time; }  // as in Web Audio, the last call counts
}

class FakeContext {
  constructor() {
    this.currentTime = 5;
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = new FakeNode(this);
    this.oscillators = [];
  }
  createGain() { return new FakeNode(this); }
  createOscillator() { return new FakeNode(this); }
  suspend() { this.state = 'suspended'; }
  resume() { this.state = 'running'; }
}

// The one timer the speaker keeps, fired by hand.
class FakeTimers {
  setTimeout(callback, milliseconds) {
    this.pending = { callback, seconds: milliseconds / 1000 };
    return this.pending;
  }
  clearTimeout(timer) {
    if (timer === this.pending) this.pending = null;
  }
  fire(context) {
    const { callback, seconds } = this.pending;
    this.pending = null;
    context.currentTime += seconds;
    callback();
  }
}

function startedSpeaker() {
  const context = new FakeContext();
  const timers = new FakeTimers();
  const speaker = new Speaker(() => context, timers);
  speaker.start();
  return { speaker, context, timers };
}

// The tones as they will sound: [frequency, start, stop] on the audio clock.
function sounded(context) {
  return context.oscillators.filter((o) => o.stopTime > o.startTime)
    .map((o) => [o.frequency.value, o.startTime, o.stopTime]);
}

function assertTones(actual, expected) {
  assert.equal(actual.length, expected.length, JSON.stringify(actual));
  actual.forEach((tone, i) => {
    assert.equal(tone[0], expected[i][0], `frequency of tone ${i}`);
    for (const j of [1, 2]) assert.ok(Math.abs(tone[j] - expected[i][j]) < 1e-9, `${JSON.stringify(tone)} ${i}`);
  });
}

test('tones keep their lengths and spacing on the audio clock however late the page runs', () => {
  const { speaker, context } = startedSpeaker();
  const base = 5 + LATENCY_SECONDS;  // game time 0 at audio time 5 + latency
  speaker.play(0, 0, 1976, 0.055);
  context.currentTime += 0.012;      // the page ran a little late
  speaker.play(0.094, 0.094, 1976, 0.175);
  context.currentTime += 0.25;
  speaker.play(0.327, 0.327, 880, 0.055);
  assertTones(sounded(context), [
    [1976, base, base + 0.055 + FADE_SECONDS],
    [1976, base + 0.094, base + 0.269 + FADE_SECONDS],
    [880, base + 0.327, base + 0.382 + FADE_SECONDS],
  ]);
});

test('a tone, a rest or a stop cuts the tone that still sounds', () => {
  const base = 5 + LATENCY_SECONDS;
  const cases = [
    ['a later tone', (s) => s.play(0.5, 0.5, 440, 1), [[880, base, base + 0.5 + FADE_SECONDS], [440, base + 0.5, base + 1.5 + FADE_SECONDS]]],
    ['a rest', (s) => s.play(0.5, 0.5, 0, 1), [[880, base, base + 0.5 + FADE_SECONDS]]],
    ['a tone too high to sound', (s) => s.play(0.5, 0.5, 30000, 1), [[880, base, base + 0.5 + FADE_SECONDS]]],
    ['a stop', (s) => s.stop(0.5), [[880, base, base + 0.5 + FADE_SECONDS]]],
  ];
  for (const [what, cut, expected] of cases) {
    const { speaker, context } = startedSpeaker();
    speaker.play(0, 0, 880, 10);
    context.currentTime += 0.5;
    cut(speaker);
    assert.doesNotThrow(() => assertTones(sounded(context), expected), what);
  }
});

// Music in the background is queued ahead of its time.
test('a stop forgets the tones queued after it, and one that has ended stays as it was', () => {
  const { speaker, context } = startedSpeaker();
  const base = 5 + LATENCY_SECONDS;
  speaker.play(0, 0, 440, 0.1);
  speaker.play(0.1, 0, 660, 0.1);
  speaker.play(0.2, 0, 880, 0.1);
  context.currentTime += 0.15;
  speaker.stop(0.15);
  assertTones(sounded(context), [
    [440, base, base + 0.1 + FADE_SECONDS],
    [660, base + 0.1, base + 0.15 + FADE_SECONDS],
  ]);
});

test('the clocks are matched afresh only after a stall, never for ordinary lateness', () => {
  const { speaker, context } = startedSpeaker();
  speaker.play(0, 0, 440, 0.05);
  context.currentTime += 0.1 + 0.015;  // 15 ms late: kept
  speaker.play(0.1, 0.1, 440, 0.05);
  context.currentTime = 60;             // the tab slept for a minute
  speaker.play(0.2, 0.2, 440, 0.05);
  const starts = context.oscillators.map((o) => o.startTime);
  assert.ok(Math.abs(starts[1] - starts[0] - 0.1) < 1e-9);
  assert.ok(Math.abs(starts[2] - (60 + LATENCY_SECONDS)) < 1e-9);
});

// A running audio context costs processor time even in silence.
test('a silent speaker rests its audio context, and the next tone wakes it', () => {
  const { speaker, context, timers } = startedSpeaker();
  speaker.play(0, 0, 440, 2);
  timers.fire(context);  // fires when the tone is over and the rest is due
  assert.ok(context.currentTime >= 5 + 2 + REST_AFTER_SECONDS);
  assert.equal(context.state, 'suspended');
  speaker.start();  // a key does not wake it: only a tone does
  assert.equal(context.state, 'suspended');
  speaker.play(30, 30, 440, 0.1);
  assert.equal(context.state, 'running');
  assert.ok(Math.abs(context.oscillators[1].startTime - (context.currentTime + LATENCY_SECONDS)) < 1e-9);
});

test('nothing sounds before the player has let the page sound', () => {
  const context = new FakeContext();
  const speaker = new Speaker(() => context, new FakeTimers());
  speaker.play(0, 0, 440, 1);
  speaker.stop(0.5);
  assert.equal(context.oscillators.length, 0);
});
