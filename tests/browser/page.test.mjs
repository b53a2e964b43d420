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
