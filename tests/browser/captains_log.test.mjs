// The captain's log in the browser's storage: a sinking played in headless Chromium is still
// there after a reload, for the game as for the storage.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PANEL_FOOT, gamesInChromium } from './game_page.mjs';

const { withGame, headlessPicture } = gamesInChromium();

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

