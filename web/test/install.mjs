// The web build as an installed app, in Debian's headless Chromium on a 390 x 844 touch screen:
//  - the manifest parses and names the app, portrait, its colours and its icons, which load at
//    the sizes it gives (the maskable ones painted to their corners), beside an apple-touch-icon;
//  - the service worker installs and keeps the build;
//  - the storage is not asked to persist on the title, and is once the game has run its minutes
//    (here shortened by the address's persist-after, counted in game frames);
//  - with the host gone and the browser offline, a second load reaches the game and takes a tap;
//  - a changed build on the same address makes the page say that a new version is ready (in the
//    game's language), and its button reloads into the new build.
//   node web/test/install.mjs [BUILD_DIR [SCREENSHOT_FOLDER]]
// BUILD_DIR is the emscripten build folder (default build-web/game): its site/ is the first build,
// and the second is packed from the same files with one changed. Environment: RAILYARD_CHROMIUM
// (default /usr/bin/chromium), RAILYARD_CPU_SLOWDOWN (a factor, e.g. 4: the pages run on a CPU
// that many times slower, as a cheap phone). Every wait is bounded; exit status 0 when every
// check passed.

import { execFileSync } from 'node:child_process';
import { appendFileSync, copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const root = join(fileURLToPath(new URL('.', import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build-web/game'));
const shots = resolve(process.argv[3] || join(root, 'build-web/screenshots'));
const chromiumPath = process.env.RAILYARD_CHROMIUM || '/usr/bin/chromium';
const cStepMs = 60000;
// A wait for the game's frames: bounded in wall time only as a safety net, far beyond what the
// frames take on a slow machine.
const cFramesMs = 240000;
const cSlowdown = Number(process.env.RAILYARD_CPU_SLOWDOWN || 1);
const cPersistAfter = 8; // seconds of play before the page asks to persist, for this test
const cReferenceWidth = 1080;
const cReferenceHeight = 1920;

const deadline = setTimeout(() => {
  console.error('installtest: FAIL: the run took longer than twelve minutes');
  process.exit(1);
}, 720000);

let failures = 0;
function check(ok, what) {
  console.log(`installtest: ${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) {
    failures++;
  }
  return ok;
}

/// The second build: the first one's files with the program's script changed by a comment,
/// packed as the build packs them (its icons and faces, its own hashes and worker version).
function packSecondBuild() {
  const folder = mkdtempSync(join(tmpdir(), 'railyard-second-build-'));
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.worker.js', 'index.data']) {
    copyFileSync(join(build, name), join(folder, name));
  }
  appendFileSync(join(folder, 'index.js'), '\n// the second build\n');
  const cache = readFileSync(join(build, 'CMakeCache.txt'), 'utf8');
  const icons = (cache.match(/^RAILYARD_WEB_ICONS:[A-Z]+=(.*)$/m) || [])[1];
  execFileSync('node', [join(root, 'web/pack-site.mjs'), '--icons', icons, join(folder), join(folder, 'site'),
                        join(build, 'fonts/lazy'), '/fonts/lazy'], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { folder, site: join(folder, 'site') };
}

let cdp = null;
async function read(expression) {
  const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (answer.exceptionDetails) {
    throw new Error(`${expression.slice(0, 80)}: ${answer.exceptionDetails.exception ? answer.exceptionDetails.exception.description : answer.exceptionDetails.text}`);
  }
  return answer.result.value;
}
const state = () => read('window.railyardState ? window.railyardState() : null');

/// Waits until `test(value)` holds for what `get` reads, polling; bounded by `timeout` ms as a
/// safety net only (the conditions themselves are on the game's frames or the page's state).
async function waitFor(page, get, test, what, timeout = cStepMs) {
  const start = Date.now();
  let last = null;
  while (Date.now() - start < timeout) {
    last = await get().catch(() => null);
    if (last && test(last)) {
      return last;
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(last).slice(0, 400)}`);
}
const waitForState = (page, test, what, timeout) => waitFor(page, state, test, what, timeout);
/// Waits until the game has run `frames` more frames.
async function waitFrames(page, frames, what) {
  const from = (await state()).frame;
  return waitForState(page, (s) => s.frame >= from + frames, what, cFramesMs);
}

async function touch(type, at) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}
/// A tap on the game's button `name`, where the canvas shows it: the finger held two frames.
async function pressButton(page, name) {
  const point = await read(`window.railyardTouchPoint(${JSON.stringify(name)})`);
  if (!point) {
    throw new Error(`no button ${name} on the screen`);
  }
  const box = await read("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()");
  const at = { x: box.x + (point.x / cReferenceWidth + 0.5) * box.width, y: box.y + (0.5 - point.y / cReferenceHeight) * box.height };
  await touch('touchStart', at);
  await waitFrames(page, 2, `two frames with ${name} held`);
  await touch('touchEnd', at);
  await waitFrames(page, 2, `two frames after ${name}`);
}

/// The title, its start button and the game scene.
async function enterGame(page) {
  await waitForState(page, (s) => s.scene === 'Title' && s.title && s.title.phase === 'PLAY', 'the title', cFramesMs);
  await pressButton(page, 'StartButton');
  return waitForState(page, (s) => s.scene === 'SampleScene' && Array.isArray(s.buttons), 'the game scene', cFramesMs);
}

const scriptOf = () => read("Array.from(document.scripts).map((s) => s.src.split('/').pop()).find((n) => /^index\\.[0-9a-f]{12}\\.js$/.test(n)) || null");

async function main() {
  mkdirSync(shots, { recursive: true });
  const second = packSecondBuild();
  let server = await startServer(join(build, 'site'), 0, '127.0.0.1');
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}/`;
  const url = `${base}?lang=en&persist-after=${cPersistAfter}`;
  const stop = (s) => new Promise((done) => { s.close(done); s.closeAllConnections?.(); });
  let browser;
  try {
    browser = await chromium.launch({ executablePath: chromiumPath, timeout: cStepMs,
                                      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'] });
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
                                               hasTouch: true, locale: 'en-US', serviceWorkers: 'allow' });
    context.setDefaultTimeout(cStepMs);
    // Every call of navigator.storage.persist, counted from outside the page's own bookkeeping.
    await context.addInitScript(() => {
      if (navigator.storage && navigator.storage.persist) {
        const persist = navigator.storage.persist.bind(navigator.storage);
        window.persistCalls = 0;
        navigator.storage.persist = () => { window.persistCalls++; return persist(); };
      }
    });
    const errors = [];
    const openPage = async () => {
      const page = await context.newPage();
      page.on('pageerror', (error) => errors.push(error.message));
      cdp = await context.newCDPSession(page);
      if (cSlowdown > 1) {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: cSlowdown });
      }
      return page;
    };
    let page = await openPage();
    await page.goto(url, { waitUntil: 'load' });
    console.log(`installtest: ${base}${cSlowdown > 1 ? `, the CPU ${cSlowdown} times slower` : ''}`);
    const firstScript = await scriptOf();

    // The manifest and the icons, as the browser reads them.
    const app = await read(`(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const load = (src) => new Promise((done) => {
        const image = new Image();
        image.onload = () => {
          const canvas = document.createElement('canvas');
          canvas.width = image.naturalWidth; canvas.height = image.naturalHeight;
          const g = canvas.getContext('2d');
          g.drawImage(image, 0, 0);
          done({ src, width: image.naturalWidth, height: image.naturalHeight, cornerAlpha: g.getImageData(0, 0, 1, 1).data[3] });
        };
        image.onerror = () => done({ src, error: true });
        image.src = new URL(src, link.href).href;
      });
      const icons = [];
      for (const icon of manifest.icons || []) { icons.push({ ...icon, got: await load(icon.src) }); }
      const apple = document.querySelector('link[rel=apple-touch-icon]');
      return { manifest, icons, apple: apple ? await load(apple.href) : null,
               themeMeta: (document.querySelector('meta[name=theme-color]') || {}).content };
    })()`);
    const m = app.manifest;
    check(m.name && m.short_name && m.orientation === 'portrait' && m.display === 'standalone' && m.start_url &&
          /^#[0-9a-f]{6}$/i.test(m.theme_color) && m.theme_color === app.themeMeta && /^#[0-9a-f]{6}$/i.test(m.background_color),
          `the manifest parses: ${m.name} (${m.short_name}), ${m.orientation}, ${m.display}, theme ${m.theme_color} (page ${app.themeMeta}), background ${m.background_color}`);
    const iconOk = (icon) => !icon.got.error && `${icon.got.width}x${icon.got.height}` === icon.sizes;
    const has = (purpose, size) => app.icons.some((i) => i.purpose === purpose && i.sizes === `${size}x${size}` && iconOk(i));
    check(app.icons.every(iconOk) && has('any', 192) && has('any', 512) && has('maskable', 192) && has('maskable', 512),
          `the icons load at their sizes: ${app.icons.map((i) => `${i.purpose} ${i.sizes}: ${i.got.error ? 'error' : `${i.got.width}x${i.got.height}`}`).join(', ')}`);
    check(app.icons.filter((i) => i.purpose === 'maskable').every((i) => i.got.cornerAlpha === 255),
          `the maskable icons are painted to their corners (alpha ${app.icons.filter((i) => i.purpose === 'maskable').map((i) => i.got.cornerAlpha)})`);
    check(app.apple && !app.apple.error && app.apple.width === 180 && app.apple.height === 180 && app.apple.cornerAlpha === 255,
          `the apple-touch-icon is 180 x 180 and opaque: ${JSON.stringify(app.apple)}`);

    // The worker installs, takes the page and keeps the build.
    const worker = await waitFor(page, () => read(`(async () => {
      const controller = navigator.serviceWorker.controller;
      const names = await caches.keys();
      const shell = names.find((n) => n.startsWith('railyard-shell-'));
      return { controller: !!controller, names, kept: shell ? (await (await caches.open(shell)).keys()).length : 0 };
    })()`), (w) => w.controller && w.kept > 0, 'the service worker to take the page');
    const swText = await (await fetch(`${base}sw.js`)).text();
    const shellList = JSON.parse(swText.slice(swText.indexOf('{'), swText.indexOf(';\n'))).shell;
    check(worker.kept === shellList.length, `the service worker keeps the build: ${worker.kept} of its ${shellList.length} files in ${worker.names}`);

    // The title: no question about the storage there, however long it stays.
    await waitForState(page, (s) => s.scene === 'Title' && s.title && s.title.phase === 'PLAY', 'the title', cFramesMs);
    await waitFrames(page, 150, 'the title to stay a while');
    check((await read('window.persistCalls')) === 0, 'the storage is not asked to persist on the title');
    let s = await enterGame(page);
    const entered = s.frame;
    s = await waitFor(page, () => read('window.railyardInstall()'), (r) => r.persist.asked, 'the question about the storage', cFramesMs);
    const calls = await read('window.persistCalls');
    check(calls === 1 && s.persist.frame - entered >= cPersistAfter * 60,
          `the storage is asked to persist once (${calls}) after ${cPersistAfter} s of play: at frame ${s.persist.frame}, ` +
          `the game scene from frame ${entered} (granted: ${s.persist.granted})`);
    await page.screenshot({ path: join(shots, 'install-1-online.png') });

    // No host and no network: the second load comes from the worker and plays.
    await page.close({ runBeforeUnload: false });
    await stop(server);
    await context.setOffline(true);
    page = await openPage();
    const failed = [];
    page.on('requestfailed', (request) => failed.push(request.url().split('/').pop()));
    await page.goto(url, { waitUntil: 'load' });
    s = await enterGame(page);
    const before = JSON.stringify([s.windows, s.tutorial ?? null, s.profile ?? null]);
    const button = s.buttons.includes('TutorialNext') ? 'TutorialNext' : 'ProfileOpen';
    await pressButton(page, button);
    s = await waitForState(page, (st) => JSON.stringify([st.windows, st.tutorial ?? null, st.profile ?? null]) !== before,
                           `the tap on ${button} to change the screen`, cFramesMs);
    check(await read('window.crossOriginIsolated') && (await scriptOf()) === firstScript,
          `offline, the second load reached the game and a tap on ${button} played (${before} -> ` +
          `${JSON.stringify([s.windows, s.tutorial ?? null])}; requests that failed: ${JSON.stringify(failed)})`);
    await page.screenshot({ path: join(shots, 'install-2-offline.png') });

    // A new build on the same address: the page, still the old build, says so; its button reloads
    // into the new one. In Japanese, to see the notice follow the game's language.
    await page.close({ runBeforeUnload: false });
    server = await startServer(second.site, port, '127.0.0.1');
    await context.setOffline(false);
    page = await openPage();
    await page.goto(url.replace('lang=en', 'lang=ja'), { waitUntil: 'load' });
    check((await scriptOf()) === firstScript, `the page a new build waits behind is still the first build (${firstScript})`);
    await waitForState(page, (st) => st.scene === 'Title', 'the title under the notice', cFramesMs);
    const notice = await waitFor(page, () => read(`(() => { const bar = document.getElementById('update');
      return bar ? { text: document.getElementById('update-text').textContent, button: document.getElementById('update-reload').textContent } : null; })()`),
                                 (n) => n, 'the new version notice');
    check(notice.text === '新しいバージョンの準備ができました' && notice.button === '再読み込み',
          `the page says a new version is ready, in the game's language: "${notice.text}" [${notice.button}]`);
    await page.screenshot({ path: join(shots, 'install-3-update.png') });
    const reloaded = page.waitForNavigation({ waitUntil: 'load' });
    await page.tap('#update-reload');
    await reloaded;
    const secondScript = await scriptOf();
    await waitForState(page, (st) => st.scene === 'Title', 'the new build\'s title', cFramesMs);
    const names = await read('caches.keys()');
    check(secondScript && secondScript !== firstScript && names.filter((n) => n.startsWith('railyard-shell-')).length === 1 &&
          !(await read("!!document.getElementById('update')")),
          `the reload button loaded the new build (${firstScript} -> ${secondScript}; caches ${names})`);
    check(errors.length === 0, `no errors on the pages${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
  } catch (error) {
    check(false, error.message.split('\n')[0]);
  } finally {
    if (browser) {
      await browser.close().catch(() => {});
    }
    await stop(server);
    rmSync(second.folder, { recursive: true, force: true });
  }
}

await main();
clearTimeout(deadline);
console.log(failures === 0 ? `installtest: passed; screenshots in ${shots}` : `installtest: ${failures} check(s) failed; screenshots in ${shots}`);
process.exit(failures === 0 ? 0 : 1);
