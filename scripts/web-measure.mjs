// The web version's figures: what the page downloads (gzipped), how long it takes from
// opening the page to the game's first frame in headless Chromium, and the processor time
// the page takes while the game idles in the control room. Run by scripts/web-measure.
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { GamePage, ROOT, launchChromium, serveSite } from '../tests/browser/game_page.mjs';

const SITE = join(ROOT, 'build-web/site');
const LOAD_RUNS = 5;
const IDLE_SECONDS = 30;
// The control room settles, and the speaker rests once the orders' Morse is over.
const SETTLE_SECONDS = 12;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function downloadSizes() {
  const sizes = readdirSync(SITE).map((name) => {
    const bytes = readFileSync(join(SITE, name));
    return { name, bytes: bytes.length, gzipped: gzipSync(bytes, { level: 9 }).length };
  });
  const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;
  console.log('Download (gzip -9):');
  for (const { name, bytes, gzipped } of sizes) console.log(`  ${name.padEnd(16)} ${kib(bytes).padStart(10)} ${kib(gzipped).padStart(10)}`);
  const program = sizes.filter(({ name }) => name.startsWith('subpatrol.'));
  const sum = (list) => list.reduce((total, { gzipped }) => total + gzipped, 0);
  console.log(`  wasm + js + data: ${kib(sum(program))} gzipped; the whole page: ${kib(sum(sizes))} (goal: 300 KiB)`);
}

// From navigation to the "press a key" prompt, and from that key to the first frame. Each
// run in a fresh context (empty cache and storage).
async function loadTimes(browser, site) {
  const runs = [];
  for (let run = 0; run < LOAD_RUNS; run++) {
    const game = await GamePage.open(browser, site, '?orders=1');
    await game.start();
    runs.push(await game.page.evaluate(() => {
      const mark = (name) => performance.getEntriesByName(name)[0].startTime;
      return { ready: mark('subpatrol-ready'), start: mark('subpatrol-start'), frame: mark('subpatrol-first-frame') };
    }));
    await game.close();
  }
  const ready = median(runs.map((r) => r.ready));
  const frame = median(runs.map((r) => r.frame - r.start));
  console.log(`Load (median of ${LOAD_RUNS}): the page is ready for its first key ${ready.toFixed(0)} ms after ` +
              `navigation, and shows the first frame ${frame.toFixed(0)} ms after that key: ` +
              `${(ready + frame).toFixed(0)} ms (goal: under 1000 ms)`);
}

// Processor seconds of each kind of Chromium process, from Chromium's own accounting.
async function processorTimes(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const byType = {};
  for (const { type, cpuTime } of processInfo) byType[type] = (byType[type] ?? 0) + cpuTime;
  return byType;
}

async function idleLoad(browser, site) {
  const game = await GamePage.open(browser, site, '?orders=1');
  await game.start();
  await game.press('Space', 'Space');
  await game.page.waitForTimeout(SETTLE_SECONDS * 1000);
  const cdp = await browser.newBrowserCDPSession();
  const before = await processorTimes(cdp);
  await game.page.waitForTimeout(IDLE_SECONDS * 1000);
  const after = await processorTimes(cdp);
  await game.close();
  const share = (type) => `${(100 * ((after[type] ?? 0) - (before[type] ?? 0)) / IDLE_SECONDS).toFixed(2)} %`;
  const total = Object.keys(after).reduce((sum, type) => sum + after[type] - (before[type] ?? 0), 0);
  console.log(`Idle in the control room over ${IDLE_SECONDS} s, share of one core: the tab (renderer) ${share('renderer')} ` +
              `(goal: under 2 %); all of Chromium ${(100 * total / IDLE_SECONDS).toFixed(2)} % ` +
              `(${Object.keys(after).map((type) => `${type} ${share(type)}`).join(', ')})`);
}

downloadSizes();
const site = await serveSite();
const browser = await launchChromium();
try {
  await loadTimes(browser, site);
  await idleLoad(browser, site);
} finally {
  await browser.close();
  await site.close();
}
