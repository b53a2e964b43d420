// The PC speaker in Web Audio: each tone a square-wave oscillator, started and stopped on
// the audio clock, so that its length does not depend on when the page gets to run.
//
// The game's clock is mapped onto the audio clock once, a little ahead of it, and kept:
// every tone then lands exactly as far after the one before as the game meant. Only when
// the two clocks have come far apart (a stall, a tab in the background) is the mapping
// made afresh.

export const AMPLITUDE = 0.15;
// Each edge of a tone is ramped over this long, against clicks.
export const FADE_SECONDS = 0.001;
// How far behind the game the speaker plays, so that a tone the game starts "now" is
// still in the audio clock's future. The mapping is kept while the game's "now" lands
// between the least and the most lead ahead of the audio clock.
export const LATENCY_SECONDS = 0.03;
const LEAST_LEAD_SECONDS = 0.01;
const MOST_LEAD_SECONDS = 0.15;
// After this long with nothing to play the audio context is suspended: a running one keeps
// a thread of the page and the browser's audio process busy even in silence.
export const REST_AFTER_SECONDS = 10;

export class Speaker {
  constructor(createContext = () => new AudioContext(), timers = globalThis) {
    this.createContext = createContext;
    this.timers = timers;
    this.context = null;
    this.resting = false;  // suspended by the speaker itself, not by the browser
    this.restTimer = null;
    this.offset = null;    // audio time minus game time
    this.tones = [];       // scheduled and not yet over: {oscillator, envelope, start, end}
  }

  // Browsers let a page sound only after the player's first key or click: each one lets
  // the sound go if the browser still holds it back.
  start() {
    if (!this.context) {
      this.context = this.createContext();
      this.output = this.context.createGain();
      this.output.gain.value = AMPLITUDE;
      this.output.connect(this.context.destination);
    }
    if (this.context.state === 'suspended' && !this.resting) this.context.resume();
  }

  // A tone from `start` for `duration` seconds of the game's clock, which reads `now`. A
  // tone takes over from any that would still sound at its start, as a reprogrammed
  // speaker does; frequency 0 is silence.
  play(start, now, frequency, duration) {
    if (!this.context || !(duration > 0)) return;
    this.wake();
    const at = start + this.audioOffset(now);
    this.cutAt(at);
    if (frequency > 0 && frequency < this.context.sampleRate / 2) {
      this.tones.push(this.schedule(at, at + duration, frequency));
    }
    this.restLater();
  }

  // Silences the speaker at the game's `now` and forgets every tone not yet played.
  stop(now) {
    if (this.context) this.cutAt(now + this.audioOffset(now));
  }

  // A suspended clock stands still: the next tone is mapped afresh (see audioOffset).
  wake() {
    if (!this.resting) return;
    this.resting = false;
    this.context.resume();
  }

  restLater() {
    this.timers.clearTimeout(this.restTimer);
    const silentFrom = Math.max(this.context.currentTime, ...this.tones.map((tone) => tone.end));
    const delay = silentFrom - this.context.currentTime + REST_AFTER_SECONDS;
    this.restTimer = this.timers.setTimeout(() => this.rest(), delay * 1000);
  }

  rest() {
    if (this.tones.some((tone) => tone.end > this.context.currentTime)) {
      this.restLater();
      return;
    }
    this.resting = true;
    this.context.suspend();
  }

  audioOffset(now) {
    const lead = this.offset === null ? NaN : now + this.offset - this.context.currentTime;
    if (!(lead >= LEAST_LEAD_SECONDS && lead <= MOST_LEAD_SECONDS)) {
      this.offset = this.context.currentTime + LATENCY_SECONDS - now;
    }
    return this.offset;
  }

  schedule(start, end, frequency) {
    const oscillator = this.context.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    const envelope = this.context.createGain();
    envelope.gain.setValueAtTime(0, start);
    envelope.gain.linearRampToValueAtTime(1, start + FADE_SECONDS);
    envelope.gain.setValueAtTime(1, end);
    envelope.gain.linearRampToValueAtTime(0, end + FADE_SECONDS);
    oscillator.connect(envelope).connect(this.output);
    oscillator.start(start);
    oscillator.stop(end + FADE_SECONDS);
    const tone = { oscillator, envelope, start, end };
    oscillator.onended = () => {
      envelope.disconnect();
      this.tones = this.tones.filter((t) => t !== tone);
    };
    return tone;
  }

  // Ends every tone at `time`: one not yet begun never sounds, one sounding fades out.
  cutAt(time) {
    for (const tone of this.tones) {
      if (tone.end <= time) continue;
      if (tone.start >= time) {
        tone.oscillator.stop(tone.start);
      } else {
        tone.envelope.gain.cancelScheduledValues(time);
        tone.envelope.gain.setValueAtTime(1, time);
        tone.envelope.gain.linearRampToValueAtTime(0, time + FADE_SECONDS);
        tone.oscillator.stop(time + FADE_SECONDS);
      }
      tone.end = Math.min(tone.end, time);
    }
  }
}
