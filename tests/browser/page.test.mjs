// The web version in headless Chromium, played as a player would: the page, its keys and
// dialogs, and the game's screens read back from the canvas.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PANEL_FOOT, gamesInChromium } from './game_page.mjs';

const { withGame, headlessPicture } = gamesInChromium();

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
    const panel = await game.waitForCanvas((p) => p.firstDifference(expected, PANEL_FOOT) === null);
    assert.equal(panel.firstDifference(expected, PANEL_FOOT), null);
    assert.ok(Math.abs(speedNeedleAngle(panel)) < 0.05, `the needle stands at ${speedNeedleAngle(panel)}`);

    await game.press('F3');
    const moved = await game.waitForCanvas((p) => speedNeedleAngle(p) > 0.3, 10);
    assert.ok(speedNeedleAngle(moved) > 0.3, `the needle stands at ${speedNeedleAngle(moved)}`);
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
  await withGame('?orders=21', async (game) => {
    await game.page.keyboard.press('Enter');
    await game.page.locator('#end-message', { hasText: '--orders wants a number from 1 to 20, not 21' }).waitFor();
  });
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
