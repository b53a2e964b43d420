// The player's keyboard: the game's keys wait in a queue for the program, and never reach
// the browser (no scrolling, no F5 reload, no focus moved by Tab). While a page dialog is
// open its keys go to the dialog instead.
import { gameKey } from './keys.js';

export class Keyboard {
  constructor(target, options = {}) {
    this.options = options;
    this.queue = [];
    this.wake = null;
    this.dialog = null;
    target.addEventListener('keydown', (event) => this.keyDown(event));
  }

  keyDown(event) {
    const code = gameKey(event, this.options);
    if (code === null) return;
    event.preventDefault();
    if (this.dialog) {
      this.dialog(event);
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
  waitUntil(time) {
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        this.wake = null;
        resolve();
      };
      const timer = setTimeout(done, Math.max(0, time * 1000 - performance.now()));
      this.wake = done;
    });
  }

  // Sends every game key to `handler` until the returned function is called.
  openDialog(handler) {
    this.dialog = handler;
    return () => {
      this.dialog = null;
    };
  }
}
