// What the page's address asks of the program, as its command line:
//   ?orders=6&pace=12   the game's options, as --orders and --pace
//   ?clock=12:00:07&date=06-15-1943&keys=SCRIPT
//                       a scripted run: the key script (the headless program's, URL-encoded)
//                       on a virtual clock from that clock and date, instead of the player's
//                       keys; any of the three asks for one
//   ?record             the game is recorded, and offered for saving at the end
const GAME_OPTIONS = ['orders', 'pace'];
const CLOCK_OPTIONS = ['clock', 'date'];
const SCRIPT_FILE = '/run/keys';
const RECORDING_DIRECTORY = '/recordings';

const twoDigits = (n) => String(n).padStart(2, '0');

// Named by the local date and time of its start, as the window names its screenshots.
export function recordingName(date) {
  const day = [date.getFullYear(), twoDigits(date.getMonth() + 1), twoDigits(date.getDate())];
  const time = [date.getHours(), date.getMinutes(), date.getSeconds()].map(twoDigits);
  return `subpatrol-${[...day, ...time].join('-')}.rec`;
}

// The run the address asks for, started at `now`: its command line, and the files it reads
// (the key script) and writes (the recording, and its trace beside it).
export function runOfAddress(address, now = new Date()) {
  const given = (names) => names.filter((name) => address.has(name));
  const asOptions = (names) => given(names).flatMap((name) => [`--${name}`, address.get(name)]);
  const script = address.get('keys');
  const scripted = script !== null || given(CLOCK_OPTIONS).length > 0;
  const recording = address.has('record') ? `${RECORDING_DIRECTORY}/${recordingName(now)}` : null;
  const commandLine = asOptions(GAME_OPTIONS);
  if (scripted) commandLine.push('--headless', ...asOptions(CLOCK_OPTIONS));
  if (script !== null) commandLine.push('--keys', SCRIPT_FILE);
  if (recording) commandLine.push('--record', recording);
  return { scripted, script, recording, commandLine };
}

// Puts the key script where the command line says, and makes room for the recording.
export function prepareFiles(FS, run) {
  if (run.script !== null) {
    FS.mkdirTree(SCRIPT_FILE.slice(0, SCRIPT_FILE.lastIndexOf('/')));
    FS.writeFile(SCRIPT_FILE, run.script);
  }
  if (run.recording) FS.mkdirTree(RECORDING_DIRECTORY);
}
