// The page's scripted runs: a key script on the headless host's virtual clock behind the
// canvas draws what the native headless program draws, pixel for pixel.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gamesInChromium } from './game_page.mjs';

const { withScriptedRun, headlessPicture } = gamesInChromium();

const START = ['--clock', '12:00:07', '--date', '06-15-1943', '--orders', '6'];
// The orders, the helm (ahead, rudder to port), the periscope raised and turned to port,
// and a look at the ocean chart on the way.
const SCRIPT = ['key Space', 'key Space', 'passes 6', 'key F3', 'key F2', 'key Left', 'passes 60',
  'key C', 'wait 1', 'key X', 'passes 2', 'key P', 'passes 30'].join('\n');

const address = (script) => `?clock=12:00:07&date=06-15-1943&orders=6&keys=${encodeURIComponent(script)}`;

test('a scripted run leaves on the canvas the picture that the headless program takes', async () => {
  await withScriptedRun(address(`${SCRIPT}\nshot final.png`), async (game) => {
    assert.equal(await game.page.locator('#end-message').textContent(), 'The key script has run to its end.');
    const expected = await headlessPicture(game, START, SCRIPT);
    assert.equal((await game.canvas()).firstDifference(expected), null);
    const offered = await game.keepsakes();
    assert.deepEqual([...offered.keys()], ['final.png']);
    assert.equal((await game.decodePngBytes(offered.get('final.png'))).firstDifference(expected), null);
  });
});

test('a key script that cannot be run is told on the end page', async () => {
  const cases = [
    [`?keys=${encodeURIComponent('key Space\njump 3')}`, 'line 2: unknown command \'jump\''],
    [`?record&keys=${encodeURIComponent('set depth 40')}`, 'a game whose script sets fields cannot be recorded'],
  ];
  for (const [query, message] of cases) {
    await withScriptedRun(query, async (game) => {
      await game.page.locator('#end-message', { hasText: message }).waitFor();
    });
  }
});
