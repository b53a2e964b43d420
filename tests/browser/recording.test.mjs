// A game recorded in the browser plays again in the native program, headless, with the
// same trace pass for pass.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { gamesInChromium, nativeRunDirectory, runNativeHeadless } from './game_page.mjs';

const { withGame } = gamesInChromium();

// A short patrol as a player plays it: the orders, torpedoes ready, ahead, a torpedo fired,
// the ocean and area charts, game control, and Esc. The boat holds her heading: how long a
// key is held in real time would turn each run through other headings, and the browser's
// sine and cosine round a few angles a last bit apart from the native ones.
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
