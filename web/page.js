// The page around the game: loads the program, starts it (and the sound) on the player's
// first key or click, asks before Esc ends a patrol, and offers a new game at the end, with
// what the run leaves to save. A scripted run (web/address.js) starts at once, silent.
import { prepareFiles, runOfAddress } from './address.js';
import { Keepsakes } from './keepsakes.js';
import { Keyboard } from './keyboard.js';
import { Screen } from './screen.js';
import { Speaker } from './speaker.js';

const ENTER = 13;
const ESCAPE = 27;

const address = new URLSearchParams(location.search);
const element = (id) => document.getElementById(id);

const screen = new Screen(element('screen'), element('stage'));
// ?caps=off: letters as typed, instead of as with Caps Lock on.
const keyboard = new Keyboard(window, { capsLock: address.get('caps') !== 'off' });
const speaker = new Speaker();
const keepsakes = new Keepsakes(element('keepsakes'), element('keepsake-links'));
const errors = [];  // what the program wrote to stderr
const scripted = runOfAddress(address).scripted;
let run = null;  // the run started: web/address.js
let loaded = null;  // the program, once it has loaded

function showDialog(id, shown) {
  element(id).hidden = !shown;
}

// The capital of a key's letter, whichever case it came in.
function letterOf(code) {
  return String.fromCharCode(code).toUpperCase();
}

// Resolves true for Y, false for N (or Esc), with the world held still meanwhile.
function confirmEnd() {
  showDialog('confirm', true);
  return new Promise((resolve) => {
    const answer = (yes) => {
      closeDialog();
      showDialog('confirm', false);
      resolve(yes);
    };
    const closeDialog = keyboard.openDialog((code) => {
      if (letterOf(code) === 'Y') answer(true);
      if (letterOf(code) === 'N' || code === ESCAPE) answer(false);
    });
    element('confirm-yes').onclick = () => answer(true);
    element('confirm-no').onclick = () => answer(false);
  });
}

function endMessage(status) {
  if (status === 0) return scripted ? 'The key script has run to its end.' : 'The patrol is over.';
  if (status === 1) return 'The game stopped on an error: its message is on the screen.';
  if (status === 2) return `The game could not start. ${errors.join(' ')}`;
  return 'The game stopped unexpectedly.';
}

function ended(status) {
  element('end-message').textContent = endMessage(status);
  showDialog('end', true);
  if (loaded && run) {
    keepsakes.offer(loaded.FS, run.recording).catch((error) => console.warn('subpatrol: nothing to save:', error));
  }
  keyboard.openDialog((code) => {
    if (code === ENTER || letterOf(code) === 'Y') location.reload();
  });
  element('new-game').onclick = () => location.reload();
}

function storageFailed(error) {
  console.warn('subpatrol: the browser keeps no storage for this page:', error);
  element('notice').textContent = 'This browser keeps no captain\'s log for this page: it lasts until the page is closed.';
  element('notice').hidden = false;
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return;
  }
  // In full screen the game also gets the keys the browser would keep: Esc among them
  // (held down, it still leaves full screen).
  element('stage').requestFullscreen().then(() => navigator.keyboard?.lock?.()).catch(() => {});
}

// The full-screen button lies over the picture: it shows until the game starts, and then
// for a little while whenever the pointer moves. Returns what to call when the game starts.
function fullscreenButtonHidingInPlay() {
  const button = element('fullscreen');
  let timer = null;
  const show = () => {
    button.classList.add('shown');
    clearTimeout(timer);
    timer = setTimeout(() => button.classList.remove('shown'), 2000);
  };
  button.classList.add('shown');
  return () => {
    show();
    window.addEventListener('pointermove', show);
  };
}

function startProgram(module) {
  run = runOfAddress(address);
  prepareFiles(module.FS, run);
  module.callMain(run.commandLine);
}

// The first key or click starts the sound and then the program, once it has loaded.
function waitForStart(program) {
  let started = false;
  const hideButtonInPlay = fullscreenButtonHidingInPlay();
  const start = () => {
    if (started) return;
    started = true;
    hideButtonInPlay();
    performance.mark('subpatrol-start');
    closeDialog();
    showDialog('start', false);
    speaker.start();
    program.then(startProgram);
  };
  const closeDialog = keyboard.openDialog(start);
  element('stage').addEventListener('pointerdown', start);
  program.then(() => {
    performance.mark('subpatrol-ready');
    element('start-prompt').textContent = 'Press a key to start';
  });
}

// A scripted run takes no keys and makes no sound: it starts as soon as it can.
function startScript(program) {
  program.then((module) => {
    showDialog('start', false);
    startProgram(module);
  });
}

// A browser may hold the sound back until a later key or click; each one lets it go.
function keepSoundAllowed() {
  for (const kind of ['keydown', 'pointerdown']) window.addEventListener(kind, () => speaker.start());
}

screen.onFirstFrame = () => performance.mark('subpatrol-first-frame');
element('fullscreen').addEventListener('click', (event) => {
  event.currentTarget.blur();
  toggleFullscreen();
});

const program = createSubpatrol({
  page: { screen, keyboard, speaker, keepsakes, confirmEnd, ended, storageFailed },
  noInitialRun: true,
  printErr: (text) => {
    errors.push(text);
    console.warn(text);
  },
  onAbort: () => ended(-1),
}).then((module) => {
  loaded = module;
  return module;
});
element('recording-note').hidden = !address.has('record');
if (scripted) {
  element('stage').classList.add('scripted');
  startScript(program);
} else {
  waitForStart(program);
  keepSoundAllowed();
}
