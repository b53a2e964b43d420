// A game recorded in the browser plays again in the native program, headless, with the
// same trace pass for pass.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { gamesInChromium, nativeRunDirectory, runNativeHeadless } from './game_page.mjs';

const { withGame, withScriptedRun } = gamesInChromium();

// A short patrol as a player plays it: the orders, torpedoes ready, ahead, a torpedo fired,
// the ocean and area charts, game control, and Esc. The boat holds her heading here (how
// long a key is held in real time would turn each run through other headings); the long
// steering game below checks the turns.
async function playShortPatrol(game) {
  const pause = (seconds) => game.page.waitForTimeout(seconds * 1000);
  await game.press('Space');
  await pause(0.3);
  await game.press('Space');
  await pause(1);
  await game.press('t', 'F1');
  await pause(1.5);
  await game.press('F8', 'c');
  await pause(1);
  await game.press('x', 'q');
  await pause(1);
  await game.press('x', 'Tab');
  await pause(0.5);
  await game.press('3', 'Enter', 'Enter');
  await pause(0.5);
  await game.press('Escape');
  await game.page.locator('#confirm').waitFor();
  await game.press('y');
}

test('a game recorded in the browser plays again headless with the same trace', { timeout: 120000 }, async () => {
  await withGame('?orders=6&record', async (game) => {
    assert.equal(await game.page.locator('#recording-note').isVisible(), true);
    await game.start();
    await playShortPatrol(game);
    const offered = await game.keepsakes();
    const [name, traceName] = [...offered.keys()];
    assert.match(name, /^subpatrol-\d{4}(-\d\d){5}\.rec$/);
    assert.equal(traceName, `${name}.trace`);
    const recording = offered.get(name).toString();
    for (const line of ['orders 6', 'key T', 'event F1', 'event F8', 'key Esc']) {
      assert.match(recording, new RegExp(`^(\\d+ )?${line}$`, 'm'));
    }

    const directory = nativeRunDirectory();
    try {
      const file = join(directory.path, name);
      writeFileSync(file, offered.get(name));
      writeFileSync(`${file}.trace`, offered.get(traceName));
      const replayTrace = join(directory.path, 'replay.trace');
      const { status, stderr } = await runNativeHeadless(directory, ['--replay', file, '--trace', replayTrace]);
      assert.equal(status, 0, stderr);
      assert.ok(readFileSync(replayTrace).equals(offered.get(traceName)), 'the replay\'s trace differs');
    } finally {
      directory.remove();
    }
  });
});

// The game's sines, cosines and arc tangents are its own, so the page and the native program
// reckon every turn to the same bits: a long game of steering and shooting recorded in the
// page has the very trace of the same keys recorded natively.
const STEERING = ['key Space', 'key Space', 'passes 2', 'key T', 'key F1', 'passes 5', 'key Left', 'passes 300',
  'key F8', 'key Right', 'passes 250', 'key F5', 'key Left', 'passes 200', 'key 5', 'key F', 'passes 20',
  'key P', 'passes 100', 'key Right', 'passes 150'].join('\n');

test('a long game of steering recorded in the page has the native trace of the same keys', { timeout: 180000 }, async () => {
  const start = 'clock=12:00:07&date=06-15-1943&orders=6';
  await withScriptedRun(`?${start}&record&keys=${encodeURIComponent(STEERING)}`, async (game) => {
    const offered = await game.keepsakes();
    const traceName = [...offered.keys()].find((name) => name.endsWith('.rec.trace'));
    assert.ok(traceName, 'the page offers the trace');
    const directory = nativeRunDirectory();
    try {
      const keys = join(directory.path, 'keys.txt');
      writeFileSync(keys, `${STEERING}\n`);
      const file = join(directory.path, 'native.rec');
      const { status, stderr } = await runNativeHeadless(directory, ['--clock', '12:00:07', '--date', '06-15-1943',
        '--orders', '6', '--keys', keys, '--record', file]);
      assert.equal(status, 0, stderr);
      const native = readFileSync(`${file}.trace`);
      assert.ok(native.toString().split('\n').length > 1000, 'a long game');
      assert.ok(native.equals(offered.get(traceName)), 'the page\'s trace differs from the native one');
    } finally {
      directory.remove();
    }
  });
});
