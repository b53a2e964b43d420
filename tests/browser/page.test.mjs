// The web version in headless Chromium, played as a player would: keys pressed, the canvas
// read back, the sound graph and the browser's storage looked into.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { GamePage, headlessShot, launchChromium, serveSite } from './game_page.mjs';

let site;
let browser;

before(async () => {
  site = await serveSite();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await site?.close();
});

// Opens the page, runs `play` on it and checks that nothing went to the console as an error.
async function withGame(query, play, options) {
  const game = await GamePage.open(browser, site, query, options);
  try {
    await play(game);
    assert.deepEqual(game.errors, []);
  } finally {
    await game.close();
  }
}

// The same picture of the headless host, made from the same keys; the bands of rows named
// are compared.
async function headlessPicture(game, arguments_, script) {
  const shot = await headlessShot(arguments_, script);
  try {
    return await game.decodePng(shot.file);
  } finally {
    shot.remove();
  }
}

test('the page loads without errors, waits for a key, and fits the picture to the window', async () => {
  await withGame('', async (game) => {
    const { page } = game;
    const fits = async (width, height) => {
      await page.setViewportSize({ width, height });
      const box = await page.locator('#screen').boundingBox();
      return [Math.round(box.width), Math.round(box.height), Math.round(box.x), Math.round(box.y)];
    };
    assert.deepEqual(await fits(960, 720), [960, 720, 0, 0]);
    assert.deepEqual(await fits(1000, 600), [800, 600, 100, 0]);  // bars left and right
    assert.deepEqual(await fits(640, 700), [640, 480, 0, 110]);    // bars above and below
    assert.equal(await page.locator('#screen').evaluate((c) => getComputedStyle(c).imageRendering), 'pixelated');
  });
});

test('the radio room sends its orders onto the canvas', async () => {
  await withGame('?orders=1', async (game) => {
    const expected = await headlessPicture(game, ['--orders', '1'], 'wait 6');
    await game.start();
    const headerLine = { x: 0, y: 184, width: 96, height: 8 };  // "OPS ROUTINE" on the bottom row
    const picture = await game.waitForCanvas((p) => p.firstDifference(expected, headerLine) === null);
    assert.equal(picture.firstDifference(expected, headerLine), null);
    assert.equal(await game.page.locator('#stage').evaluate((s) => getComputedStyle(s).backgroundColor),
      'rgb(0, 0, 170)');  // the teleprinter's blue border
  });
});

// The speed needle's direction, clockwise from straight up, from the needle's pixels
// between the hub and the rim of the speed dial.
function speedNeedleAngle(picture) {
  const centreX = 103;
  const centreY = 135;
  let sumX = 0;
  let sumY = 0;
  for (let y = centreY - 26; y <= centreY + 26; y++) {
    for (let x = centreX - 26; x <= centreX + 26; x++) {
      const distance = Math.hypot(x - centreX, (y - centreY) / 0.9);
      if (distance < 7 || distance > 24 || picture.at(x, y) !== 0xffffff) continue;
      sumX += x - centreX;
      sumY += y - centreY;
    }
  }
  return Math.atan2(sumX, -sumY);
}

test('two keys reach the control room, and F3 moves the speed needle', async () => {
  await withGame('?orders=1', async (game) => {
    const expected = await headlessPicture(game, ['--orders', '1'], 'key Space\nkey Space\npasses 2');
    await game.start();
    await game.press('Space', 'Space');
    const panelFoot = { x: 0, y: 166, width: 320, height: 34 };  // the dial names and the power row
    const panel = await game.waitForCanvas((p) => p.firstDifference(expected, panelFoot) === null);
    assert.equal(panel.firstDifference(expected, panelFoot), null);
    assert.ok(Math.abs(speedNeedleAngle(panel)) < 0.05, `the needle stands at ${speedNeedleAngle(panel)}`);

    await game.press('F3');
    const moved = await game.waitForCanvas((p) => speedNeedleAngle(p) > 0.3, 10);
    assert.ok(speedNeedleAngle(moved) > 0.3, `the needle stands at ${speedNeedleAngle(moved)}`);
  });
});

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

// Runs in the page: LOG1 as the browser keeps it for the game (base64), or null.
async function keptLog() {
  const opened = indexedDB.open('/patrol');
  const db = await new Promise((done, failed) => {
    opened.onsuccess = () => done(opened.result);
    opened.onerror = () => failed(opened.error);
  });
  try {
    if (!db.objectStoreNames.contains('FILE_DATA')) return null;
    const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/patrol/LOG1');
    const entry = await new Promise((done, failed) => {
      read.onsuccess = () => done(read.result);
      read.onerror = () => failed(read.error);
    });
    return entry ? btoa(String.fromCharCode(...entry.contents)) : null;
  } finally {
    db.close();
  }
}

// The ships of the log in use: 32-byte records 1-89, a two-byte in-use count first, the
// date sunk in the last ten bytes.
function sunkShips(base64) {
  const log = Buffer.from(base64 ?? '', 'base64');
  const ships = [];
  for (let offset = 0; offset + 32 <= Math.min(log.length, 89 * 32); offset += 32) {
    if (log.readInt16LE(offset) !== 0) ships.push(log.toString('latin1', offset + 22, offset + 32));
  }
  return ships;
}

// The date as the game writes it.
function gameDate(date) {
  const two = (n) => String(n).padStart(2, '0');
  return `${two(date.getMonth() + 1)}-${two(date.getDate())}-${date.getFullYear()}`;
}

const PANEL_FOOT = { x: 0, y: 166, width: 320, height: 34 };

// Orders 6 send a convoy south in two columns at x 10300 and 10600, three steps a turn, its
// leading ship from y 19200. The boat starts far from it, dives out of sight (by night,
// below the periscope's reach, no ship sights it), is put on the chart's hidden position
// entry where its torpedoes, fired straight ahead, cross the 10600 column a little ahead of
// where the leading ship is, and fires once a second until the log in the browser's
// storage holds a sinking. Letters are typed in small letters: they arrive as capitals.
test('a ship sunk in the browser is in the captain\'s log after a reload', { timeout: 180000 }, async () => {
  await withGame('?orders=6', async (game) => {
    const { page } = game;
    const pause = (seconds) => page.waitForTimeout(seconds * 1000);
    const controlRoom = await headlessPicture(game, ['--orders', '6'], 'key Space\nkey Space\npasses 2');
    const emptyLog = await headlessPicture(game, ['--orders', '6'], 'key Space\nkey Space\npasses 2\nkey L\nwait 2');
    const waitForControlRoom = () => game.waitForCanvas((p) => p.firstDifference(controlRoom, PANEL_FOOT) === null);
    const started = new Date();
    await game.start();
    await game.press('Space', 'Space');
    await waitForControlRoom();
    let worldSeconds = -Date.now() / 1000;  // the time the world runs (not in game control)

    await pause(0.5);
    await game.press('Tab');
    worldSeconds += Date.now() / 1000;
    await pause(0.5);
    await game.type('3');
    await game.press('Enter');  // night
    await pause(0.5);
    await game.type('0');
    await game.press('Enter');
    await waitForControlRoom();
    worldSeconds -= Date.now() / 1000;

    await pause(0.5);
    await game.press('ArrowDown');
    await pause(11);
    await game.press('5');  // holds the depth, about 65
    await pause(0.5);
    await game.press('c');
    await pause(0.5);
    await game.press('z');
    worldSeconds += Date.now() / 1000;
    await pause(0.5);
    await game.type('krim');
    await game.press('Enter');
    await pause(0.5);
    const leaderY = 19200 - 3 * 6 * worldSeconds;
    const heading = 1.507;
    const ahead = 600;  // where the torpedoes cross the column
    const x = Math.round(10600 - ahead * Math.cos(heading));
    const y = Math.round(leaderY - 100 - ahead * Math.sin(heading));
    await game.type(`${x},${y}`);
    await game.press('Enter');
    await pause(0.5);
    await game.press('x');
    await waitForControlRoom();
    await pause(0.5);
    await game.press('t');
    await pause(0.5);

    for (let shot = 0; shot < 40 && sunkShips(await page.evaluate(keptLog)).length === 0; shot++) {
      await game.press('F8');
      await pause(1);
    }
    const sunk = sunkShips(await page.evaluate(keptLog));
    assert.ok(sunk.length > 0, 'no ship sunk');
    assert.ok([gameDate(started), gameDate(new Date())].includes(sunk[0]), `sunk on ${sunk[0]}`);

    await game.reload();
    assert.deepEqual(sunkShips(await page.evaluate(keptLog)), sunk);
    await game.start();
    await game.press('Space', 'Space');
    await waitForControlRoom();
    await pause(0.5);
    await game.press('l');
    const logScreen = await game.waitForCanvas((p) => p.firstDifference(emptyLog, PANEL_FOOT) !== null &&
      p.firstDifference(controlRoom, PANEL_FOOT) !== null);
    assert.notEqual(logScreen.firstDifference(emptyLog), null, 'the log screen shows no sinking');
  });
});

// Runs in the page after its own scripts, so its listener hears each key after the page's.
function recordKeyHandling() {
  window.handledKeys = [];
  window.addEventListener('keydown', (event) => window.handledKeys.push([event.key, event.defaultPrevented]));
}

test('the game\'s keys stay with the game, and the browser keeps its shortcuts', async () => {
  await withGame('?orders=1', async (game) => {
    await game.page.evaluate(recordKeyHandling);
    await game.start();
    const gameKeys = ['F1', 'F5', 'F10', 'Tab', 'ArrowUp', 'ArrowDown', 'Space', 'Backspace', 'PageDown', 'a'];
    const browserKeys = ['Control+r', 'Alt+ArrowLeft', 'F11', 'F12'];
    await game.press(...gameKeys, ...browserKeys);
    const handled = Object.fromEntries(await game.page.evaluate(() => window.handledKeys));
    for (const key of ['F1', 'F5', 'F10', 'Tab', 'ArrowUp', 'ArrowDown', ' ', 'Backspace', 'a']) {
      assert.equal(handled[key], true, `${key} reached the browser`);
    }
    for (const key of ['r', 'F11', 'F12', 'PageDown']) assert.equal(handled[key], false, `${key} was kept from the browser`);
    assert.equal(await game.page.evaluate(() => document.scrollingElement.scrollTop), 0);
  });
});

test('Esc asks before it ends the patrol, and the end offers a new game', async () => {
  await withGame('?orders=1', async (game) => {
    const { page } = game;
    const expected = await headlessPicture(game, ['--orders', '1'], 'key Space\nkey Space\npasses 2');
    await game.start();
    await game.press('Space', 'Space');
    await game.waitForCanvas((p) => p.firstDifference(expected, PANEL_FOOT) === null);
    await game.press('Escape');
    await page.locator('#confirm').waitFor();
    await game.press('n');
    await page.locator('#confirm').waitFor({ state: 'hidden' });
    await game.press('F3');  // the patrol goes on
    const moving = await game.waitForCanvas((p) => speedNeedleAngle(p) > 0.3, 10);
    assert.ok(speedNeedleAngle(moving) > 0.3);

    await game.press('Escape');
    await page.locator('#confirm').waitFor();
    await game.press('y');
    await page.locator('#end-message', { hasText: 'The patrol is over.' }).waitFor();
    await game.press('Enter');
    await page.locator('#start-prompt', { hasText: 'Press a key' }).waitFor();
    assert.equal(await page.locator('#end').isVisible(), false);
  });
});

test('an address option the game cannot take is told on the end page', async () => {
  const game = await GamePage.open(browser, site, '?orders=21');
  try {
    await game.page.keyboard.press('Enter');
    await game.page.locator('#end-message', { hasText: '--orders wants a number from 1 to 20, not 21' }).waitFor();
  } finally {
    await game.close();
  }
});

// Some browsers give a page no storage at all (private windows of some, pages from files).
test('without the browser\'s storage the game plays on and says the log will not be kept', async () => {
  const noStorage = () => Object.defineProperty(window, 'indexedDB', { value: undefined });
  await withGame('?orders=1', async (game) => {
    const expected = await headlessPicture(game, ['--orders', '1'], 'key Space\nkey Space\npasses 2');
    await game.start();
    await game.page.locator('#notice', { hasText: 'keeps no captain\'s log' }).waitFor();
    await game.press('Space', 'Space');
    const panel = await game.waitForCanvas((p) => p.firstDifference(expected, PANEL_FOOT) === null);
    assert.equal(panel.firstDifference(expected, PANEL_FOOT), null);
  }, { initScript: noStorage });
});
