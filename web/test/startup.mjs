// How fast the page starts, measured in Debian's headless Chromium on this machine (a benchmark,
// not a test: it prints figures and checks nothing). Each page folder is served by web/serve.mjs
// on a port of its own; the pages are loaded in turn, RUNS times each, every load in a fresh
// browser context (an empty cache: a first visit) and then once more in the same context (a
// return visit, from the cache). For each load: the milliseconds from the navigation's start
// to the first animation frame that finds the title scene running (and, for a build that marks
// it, to the end of the title's first drawn frame), the bytes that came over the network, and
// the wasm memory at that moment. With two folders it prints the ratios of the
// medians, both measured in the same run, which is what to compare on a shared machine.
//   node web/test/startup.mjs RUNS PAGE_FOLDER [OTHER_PAGE_FOLDER]
// Environment: RAILYARD_CHROMIUM (default /usr/bin/chromium).

import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const [runsText, ...folders] = process.argv.slice(2);
const runs = Number(runsText);
if (!(runs >= 1) || folders.length < 1 || folders.length > 2) {
  console.error('usage: node web/test/startup.mjs RUNS PAGE_FOLDER [OTHER_PAGE_FOLDER]');
  process.exit(2);
}

// Watches every animation frame from the page's first script on: the first frame on which the
// game reports its title scene is the title on the screen.
const cWatchTitle = `(() => {
  const watch = () => {
    let state = null;
    try { state = window.railyardState ? window.railyardState() : null; } catch (e) { state = null; }
    if (state && state.scene === 'Title') {
      const memory = window.Module && Module.wasmMemory ? Module.wasmMemory.buffer.byteLength : 0;
      window.railyardTitleSeen = { ms: performance.now(), memory };
      return;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
})();`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function load(browser, context, url) {
  const page = await context.newPage();
  let bytes = 0;
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (event) => {
    bytes += event.encodedDataLength;
  });
  await page.addInitScript(cWatchTitle);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.railyardTitleSeen, null, { timeout: 60000, polling: 50 });
  const seen = await page.evaluate(() => window.railyardTitleSeen);
  // A build that marks the title's first drawn frame (web/main.cpp) says when it was on the screen.
  const drawn = await page
    .waitForFunction(() => performance.getEntriesByName('railyard-title')[0], null, { timeout: 3000, polling: 50 })
    .then(() => page.evaluate(() => performance.getEntriesByName('railyard-title')[0].startTime))
    .catch(() => null);
  await page.close();
  return { ms: seen.ms, drawn, bytes, memory: seen.memory };
}

const browser = await chromium.launch({
  executablePath: process.env.RAILYARD_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
const servers = [];
const results = [];
try {
  for (const folder of folders) {
    const server = await startServer(resolve(folder), 0, '127.0.0.1');
    servers.push(server);
    results.push({ folder, url: `http://127.0.0.1:${server.address().port}/?lang=en`, first: [], again: [] });
  }
  for (let run = 0; run < runs; run++) {
    for (const result of results) {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
      result.first.push(await load(browser, context, result.url));
      result.again.push(await load(browser, context, result.url));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const server of servers) {
    server.close();
    server.closeAllConnections?.();
  }
}

const summary = (loads) => ({
  ms: median(loads.map((l) => l.ms)),
  drawn: loads.every((l) => l.drawn !== null) ? median(loads.map((l) => l.drawn)) : null,
  bytes: median(loads.map((l) => l.bytes)),
  memory: median(loads.map((l) => l.memory)),
});
for (const result of results) {
  result.firstSummary = summary(result.first);
  result.againSummary = summary(result.again);
  const line = (what, s) =>
    `  ${what}: title after ${s.ms.toFixed(0)} ms (median of ${runs})` +
    (s.drawn !== null ? `, its first frame drawn after ${s.drawn.toFixed(0)} ms` : '') +
    `, ${(s.bytes / 1e6).toFixed(2)} MB over the network, ` +
    `${(s.memory / 1048576).toFixed(0)} MiB of wasm memory`;
  console.log(`startup: ${result.folder}`);
  console.log(line('first visit', result.firstSummary));
  console.log(line('return visit', result.againSummary));
}
if (results.length === 2) {
  const [a, b] = results;
  const ratio = (x, y) => (y > 0 ? (x / y).toFixed(2) : 'n/a');
  console.log(`startup: the second page against the first, measured in this run:`);
  console.log(`  first visit: time to the title x${ratio(b.firstSummary.ms, a.firstSummary.ms)}, ` +
              `bytes x${ratio(b.firstSummary.bytes, a.firstSummary.bytes)}, memory x${ratio(b.firstSummary.memory, a.firstSummary.memory)}`);
  console.log(`  return visit: time to the title x${ratio(b.againSummary.ms, a.againSummary.ms)}, ` +
              `bytes x${ratio(b.againSummary.bytes, a.againSummary.bytes)}`);
}
