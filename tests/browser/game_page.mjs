// Support of the browser tests: the built page served on 127.0.0.1, Debian's Chromium driven
// by playwright-core, the canvas read back, and pictures of the native headless host to
// compare it with.
import { execFile } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { promisify } from 'node:util';

import assert from 'node:assert/strict';
import { after, before } from 'node:test';

import { chromium } from 'playwright-core';

export const ROOT = resolve(import.meta.dirname, '../..');
const SITE = join(ROOT, 'build-web/site');
const NATIVE_PROGRAM = join(ROOT, 'build/subpatrol');
const NATIVE_DATA = join(ROOT, 'build/data');

// The flags this machine's Chromium needs: no sandbox as root, no GPU, and none of its own
// network traffic.
export const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The rows of the control room's panel that hold the dial names and the power row: the
// same from the first pass on.
export const PANEL_FOOT = { x: 0, y: 166, width: 320, height: 34 };

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves build-web/site on a free port; resolves to its address.
export function serveSite() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(SITE, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(0, '127.0.0.1', () => done({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((closed) => server.close(closed)),
    }));
  });
}

export function launchChromium() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_FLAGS });
}

// A picture as RGBA bytes, with its pixels read as 0xRRGGBB.
export class Picture {
  constructor(width, height, rgba) {
    Object.assign(this, { width, height, rgba });
  }

  at(x, y) {
    const i = (y * this.width + x) * 4;
    return (this.rgba[i] << 16) | (this.rgba[i + 1] << 8) | this.rgba[i + 2];
  }

  // The first pixel of the rectangle where the two pictures differ, or null.
  firstDifference(other, { x = 0, y = 0, width = this.width, height = this.height } = {}) {
    for (let row = y; row < y + height; row++) {
      for (let column = x; column < x + width; column++) {
        if (this.at(column, row) !== other.at(column, row)) return { column, row };
      }
    }
    return null;
  }
}

// Runs in the page: the game's canvas, or the given PNG drawn on a canvas of its own, as
// base64 RGBA bytes.
async function readPixels(png) {
  let canvas = document.getElementById('screen');
  if (png) {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    canvas = new OffscreenCanvas(image.width, image.height);
    canvas.getContext('2d').drawImage(image, 0, 0);
  }
  const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function pictureOfBase64(base64) {
  return new Picture(320, 200, Buffer.from(base64, 'base64'));
}

// The game's page in a fresh browser context (its own storage), with every console error
// and uncaught exception kept.
export class GamePage {
  static async open(browser, site, query = '', { initScript } = {}) {
    const game = await GamePage.create(browser, site, query, initScript);
    await game.load();
    return game;
  }

  // A scripted run (its address has a key script): the page once the script has run.
  static async runScript(browser, site, query) {
    const game = await GamePage.create(browser, site, query);
    await game.page.goto(game.url);
    await game.page.locator('#end').waitFor({ timeout: 60000 });
    return game;
  }

  static async create(browser, site, query, initScript) {
    const context = await browser.newContext({ viewport: { width: 960, height: 720 } });
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    return new GamePage(context, page, `${site.url}${query}`);
  }

  constructor(context, page, url) {
    Object.assign(this, { context, page, url, errors: [] });
    page.on('console', (message) => {
      if (message.type() === 'error') this.errors.push(message.text());
    });
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  async load() {
    await this.page.goto(this.url);
    await this.page.locator('#start-prompt', { hasText: 'Press a key' }).waitFor();
  }

  async reload() {
    await this.page.reload();
    await this.page.locator('#start-prompt', { hasText: 'Press a key' }).waitFor();
  }

  // The key that starts the program: the page keeps it to itself.
  async start() {
    await this.page.keyboard.press('Enter');
    await this.page.locator('#start').waitFor({ state: 'hidden' });
    await this.page.waitForFunction(() => performance.getEntriesByName('subpatrol-first-frame').length > 0);
  }

  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  async canvas() {
    return pictureOfBase64(await this.page.evaluate(readPixels, null));
  }

  // Reads the canvas until `test` accepts it; the last picture when time runs out.
  async waitForCanvas(test, seconds = 15) {
    const giveUp = Date.now() + seconds * 1000;
    for (;;) {
      const picture = await this.canvas();
      if (test(picture) || Date.now() > giveUp) return picture;
      await this.page.waitForTimeout(100);
    }
  }

  // A PNG file (the headless host's) decoded by the browser, as the canvas is read.
  async decodePng(file) {
    return this.decodePngBytes(readFileSync(file));
  }

  async decodePngBytes(bytes) {
    return pictureOfBase64(await this.page.evaluate(readPixels, bytes.toString('base64')));
  }

  // The files the end page offers for saving, by name, as the player would save them.
  async keepsakes() {
    await this.page.locator('#keepsakes').waitFor();
    const files = await this.page.evaluate(() => Promise.all(
      [...document.querySelectorAll('#keepsake-links a')].map(async (link) => {
        const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return [link.download, btoa(text)];
      })));
    return new Map(files.map(([name, base64]) => [name, Buffer.from(base64, 'base64')]));
  }

  async close() {
    await this.context.close();
  }
}

// A directory of its own holding a copy of the shipped data (`data`), for a run of the
// native program.
export function nativeRunDirectory() {
  const directory = mkdtempSync(join(tmpdir(), 'subpatrol-browser-test-'));
  cpSync(NATIVE_DATA, join(directory, 'data'), { recursive: true });
  return { path: directory, data: join(directory, 'data'), remove: () => rmSync(directory, { recursive: true }) };
}

// Runs the native program headless with its data in `directory`; resolves to its exit
// status and what it wrote to stderr.
export async function runNativeHeadless(directory, arguments_) {
  try {
    const { stderr } = await promisify(execFile)(NATIVE_PROGRAM,
      ['--headless', '--data', directory.data, ...arguments_], { timeout: 60000 });
    return { status: 0, stderr };
  } catch (failure) {
    if (typeof failure.code !== 'number') throw failure;
    return { status: failure.code, stderr: failure.stderr };
  }
}

// Runs the native program headless on a copy of the shipped data with the given key
// script, which saves `shot.png`; resolves to that picture's file.
export async function headlessShot(arguments_, script) {
  const directory = nativeRunDirectory();
  const keys = join(directory.path, 'keys.txt');
  writeFileSync(keys, `${script}\nshot ${join(directory.path, 'shot.png')}\n`);
  const { status, stderr } = await runNativeHeadless(directory, ['--keys', keys, ...arguments_]);
  assert.equal(status, 0, stderr);
  return { file: join(directory.path, 'shot.png'), remove: directory.remove };
}

// Serves the site and starts Chromium before the tests of the file that calls it, and stops
// both after them. `withGame` opens a fresh page, plays it and checks that nothing went to
// the console as an error; `withScriptedRun` does the same for a scripted run, once its
// script has run; `headlessPicture` is the native headless host's picture after the same
// keys, decoded by the same browser.
export function gamesInChromium() {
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

  async function playAndClose(game, play) {
    try {
      await play(game);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  }

  async function withGame(query, play, options) {
    await playAndClose(await GamePage.open(browser, site, query, options), play);
  }

  async function withScriptedRun(query, look) {
    await playAndClose(await GamePage.runScript(browser, site, query), look);
  }

  async function headlessPicture(game, arguments_, script) {
    const shot = await headlessShot(arguments_, script);
    try {
      return await game.decodePng(shot.file);
    } finally {
      shot.remove();
    }
  }

  return { withGame, withScriptedRun, headlessPicture };
}
