// The player's keyboard: the game's keys wait in a queue for the program, and never reach
// the browser (no scrolling, no F5 reload, no focus moved by Tab). While a page dialog is
// open its keys go to the dialog instead.
import { gameKey } from './keys.js';

// The page's clock and timers; tests give the keyboard their own.
const PAGE_CLOCK = {
  now: () => performance.now(),
  setTimeout: (task, milliseconds) => setTimeout(task, milliseconds),
  clearTimeout: (timer) => clearTimeout(timer),
};

export class Keyboard {
  constructor(target, options = {}, clock = PAGE_CLOCK) {
    this.options = options;
    this.clock = clock;
    this.queue = [];
    this.wake = null;
    this.waits = 0;
    const channel = new MessageChannel();
    this.ticks = channel.port2;
    channel.port1.onmessage = (message) => this.timerFired(message.data);
    this.dialog = null;
    target.addEventListener('keydown', (event) => this.keyDown(event));
  }

  keyDown(event) {
    const code = gameKey(event, this.options);
    if (code === null) return;
    event.preventDefault();
    if (this.dialog) {
      this.dialog(code);
      return;
    }
    this.queue.push(code);
    if (this.wake) this.wake();
  }

  // The next key for the game, or -1.
  next() {
    return this.queue.length > 0 ? this.queue.shift() : -1;
  }

  // Resolves when performance.now() reaches `time` seconds or when a key is typed. Keys
  // already waiting do not end the wait: the game left them in the queue on purpose (its
  // buffer is full). Even a wait already due goes through a timer, so the page gets to
  // draw and to take keys however many waits the game makes.
  // An infinite wait ends only with a key. Timers count whole milliseconds and cut a
  // fraction off: the delay is rounded up, or every wait would wake a little early and wait
  // again, several times over.
  waitUntil(time) {
    const wait = ++this.waits;
    return new Promise((resolve) => {
      const delay = Math.ceil(time * 1000 - this.clock.now());
      const timer = Number.isFinite(delay)
        ? this.clock.setTimeout(() => this.ticks.postMessage(wait), Math.min(Math.max(0, delay), 2 ** 31 - 1))
        : null;
      this.wake = () => {
        this.clock.clearTimeout(timer);
        this.wake = null;
        resolve();
      };
    });
  }

  // A wait ends through a message, not straight from its timer: the game goes on in the
  // message's task, and a timer set from there is not nested in another, which browsers
  // would hold back for at least 4 ms.
  timerFired(wait) {
    if (wait === this.waits && this.wake) this.wake();
  }

  // Sends every game key (its code) to `handler` until the returned function is called.
  openDialog(handler) {
    this.dialog = handler;
    return () => {
      this.dialog = null;
    };
  }
}
