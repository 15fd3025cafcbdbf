// The web build played in Debian's headless Chromium, as on a phone: a 390 x 844 portrait
// screen with touch. It taps through the title (and any window the game opens at the start),
// opens a box, merges two trains by dragging one onto the other, closes the tab at once and opens
// the game again (the merge must be kept), sends the page to the background (the game saves into the browser's storage), opens one more box and reloads the page
// (the game saves as the page closes), and checks that the game was kept; then it merges up to a
// new level and shares its reveal (through a share sheet, and as a download), types a name
// through the page's text box with an input method, turns the phone to landscape and back, and
// opens the game in a second tab, which takes it over. The whole run is played twice: as it is,
// and with the CPU slowed down four times (a slow phone), where the game's clock must still
// follow the wall clock. Every wait for the game is counted in its own ticks (`frame` of the
// state), never in wall time: a slow machine plays the same ticks, later.
//   node web/test/browser.mjs [PAGE_FOLDER [SCREENSHOT_FOLDER]]
// (defaults: build-web/game/site, the page tools/dev.sh web builds, and build-web/screenshots).
// Environment: RAILYARD_CHROMIUM (default /usr/bin/chromium). Every wait is bounded; the whole
// run stops after twenty minutes. Exit status 0 when every check passed, 1 otherwise.
// Its helpers (a phone, the game's state, taps and drags counted in ticks) are exported for the
// other browser tests, which take the same arguments; imported, it plays nothing itself.

import { createCipheriv, createDecipheriv } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const root = join(fileURLToPath(new URL('.', import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build-web/game/site'));
const shots = resolve(process.argv[3] || join(root, 'build-web/screenshots'));
const chromiumPath = process.env.RAILYARD_CHROMIUM || '/usr/bin/chromium';
const cWholeRunMs = 1200000;
// Game time, in ticks of 1/60 s. The yard's automatic box comes every 1800 ticks.
const cBoxWaitTicks = 2400;
const cStepTicks = 1200;
// A bound in wall time on any one wait, should the game stop ticking altogether.
const cStepMs = 90000;
const cReferenceWidth = 1080;
const cReferenceHeight = 1920;

const asProgram = resolve(process.argv[1] || '') === fileURLToPath(import.meta.url);
const deadline = asProgram
  ? setTimeout(() => {
    console.error('webtest: FAIL: the run took longer than twenty minutes');
    process.exit(1);
  }, cWholeRunMs)
  : null;

let failures = 0;
let runName = '';
/// The checks that failed so far, in this run and in any importer's.
export const failureCount = () => failures;

export function check(ok, what) {
  console.log(`webtest: ${runName}${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) {
    failures++;
  }
  return ok;
}

// The page is read through the DevTools protocol without a user gesture: Playwright's own
// evaluate counts as one, and would let the sound start before any touch.
let cdp = null;
/// The DevTools session `read` (and so every helper) talks to: the page being played.
export function useSession(session) {
  cdp = session;
}
export async function read(expression) {
  const answer = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (answer.exceptionDetails) {
    throw new Error(`${expression}: ${answer.exceptionDetails.exception ? answer.exceptionDetails.exception.description : answer.exceptionDetails.text}`);
  }
  return answer.result.value;
}

export const state = () => read('window.railyardState ? window.railyardState() : null');
/// The state with the page's time of the animation frame that last played (performance.now(),
/// recorded by the test's own wrapper of requestAnimationFrame): the game's clock read at the
/// start of that frame.
const timedState = () =>
  read('({ state: window.railyardState ? window.railyardState() : null, at: window.railyardTestFrameAt || 0 })');
/// Only the test's polling pauses in wall time; what it waits for is counted in ticks.
const poll = () => new Promise((done) => setTimeout(done, 30));

/// Waits until `test(state)` holds, for at most `ticks` of game time; the last state either way.
export async function waitForState(page, test, what, ticks = cStepTicks) {
  const started = Date.now();
  let first = null;
  let last = null;
  for (;;) {
    last = await state();
    if (last && test(last)) {
      return last;
    }
    if (last && first === null) {
      first = last.frame;
    }
    const played = last && first !== null ? last.frame - first : 0;
    if (played > ticks || Date.now() - started > cStepMs + ticks * 50) {
      break;
    }
    await poll();
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 600)}`);
}

/// Lets `ticks` of game time pass.
export async function waitTicks(page, ticks) {
  const start = (await state()).frame;
  await waitForState(page, (s) => s.frame >= start + ticks, `${ticks} ticks`, ticks + 1);
}

/// Page coordinates of a point in reference units (origin at the screen centre, y up).
async function toPage(page, point) {
  const box = await canvasBox();
  return {
    x: box.x + (point.x / cReferenceWidth + 0.5) * box.width,
    y: box.y + (0.5 - point.y / cReferenceHeight) * box.height,
  };
}

/// Real touch events through the browser's input pipeline (Chrome DevTools Protocol).
async function touch(cdp, type, at) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

export async function tap(page, cdp, point) {
  const at = await toPage(page, point);
  await touch(cdp, 'touchStart', at);
  await waitTicks(page, 5);
  await touch(cdp, 'touchEnd', at);
  await waitTicks(page, 5);
}

export async function drag(page, cdp, from, to, steps = 12) {
  const a = await toPage(page, from);
  const b = await toPage(page, to);
  await touch(cdp, 'touchStart', a);
  await waitTicks(page, 4);
  for (let i = 1; i <= steps; i++) {
    await touch(cdp, 'touchMove', { x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps });
    await waitTicks(page, 2);
  }
  await waitTicks(page, 6);
  await touch(cdp, 'touchEnd', b);
  await waitTicks(page, 6);
}

export const touchPoint = (page, name) => read(`window.railyardTouchPoint(${JSON.stringify(name)})`);
const canvasBox = () => read("(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()");
const sound = () => read('window.railyardAudio()');
const storageState = () => read('window.railyardStorage()');
/// The sound's state once it is `wanted`, or what it is after the audio context's next change
/// of state (or five seconds without one). A hidden page plays no ticks, so this waits on the
/// page's own event rather than on game time.
const waitForSound = (page, wanted) =>
  read(`new Promise((done) => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state === ${JSON.stringify(wanted)}) { done(context ? context.state : 'none'); return; }
    const timer = setTimeout(() => done(context.state), 5000);
    context.addEventListener('statechange', () => { clearTimeout(timer); done(context.state); }, { once: true });
  })`);

export async function pressButton(page, cdp, name) {
  const point = await touchPoint(page, name);
  if (!point) {
    throw new Error(`no button ${name} on the screen`);
  }
  await tap(page, cdp, point);
}

/// The title: waits for it, taps the start button and waits for the game scene; then taps
/// through whatever window the game opens first (a greeting, the offline income...), by the
/// buttons a tap would reach that belong to no main-screen control. `touched`: the page was
/// touched before the game started (a tap on the page's own button), which lets it start its sound.
export async function enterGame(page, cdp, label, touched = false) {
  await waitForState(page, (s) => s.scene === 'Title' && s.title && s.title.phase === 'PLAY', 'the title');
  await page.screenshot({ path: join(shots, `${label}-title.png`) });
  // As on a phone, the page may not start its sound before a touch, and the first one starts it.
  const soundBefore = await sound();
  await pressButton(page, cdp, 'StartButton');
  const soundAfter = await waitForSound(page, 'running');
  if (touched) {
    check(soundAfter === 'running', `${label}: the sound plays, the page having been touched before the game started ` +
                                    `(${soundBefore} at the title, ${soundAfter} after its first tap)`);
  } else {
    check(soundBefore !== 'running' && soundAfter === 'running',
          `${label}: the sound starts with the first touch (${soundBefore} before it, ${soundAfter} after)`);
  }
  await waitForState(page, (s) => s.scene === 'SampleScene', 'the game scene after the start button');
  await waitTicks(page, 48); // the white fades out
  return closeWindows(page, cdp, label);
}

/// Taps through the open windows (a greeting, the offline income, a new train's reveal...) by
/// the buttons a tap would reach, skipping those that leave the windows as they are (the main
/// screen's own controls). The state once no window is open.
export async function closeWindows(page, cdp, label) {
  const mainScreen = new Set();
  // A window's own way out first.
  const closing = (name) => (/close|exit|ok|next|skip/i.test(name) ? 0 : 1);
  let stalls = 0;
  let s = await state();
  for (let round = 0; round < 48 && s.windows && s.windows.length > 0; round++) {
    if (round === 0) {
      await page.screenshot({ path: join(shots, `${label}-window.png`) });
    }
    // The lesson's panel shrinks away by itself (its steps 8 and 14) and the lesson moves on: a
    // tap in the frame it ends in would count as one more step. The test lets it go.
    if (s.tutorial === 8 || s.tutorial === 14) {
      await waitTicks(page, 18);
      s = await state();
      continue;
    }
    const candidates = (s.buttons || []).filter((name) => !mainScreen.has(name)).sort((a, b) => closing(a) - closing(b));
    if (candidates.length === 0 && round < 8) {
      // A window still coming in (the navigator slides in) takes no tap yet.
      await waitTicks(page, 30);
      s = await state();
      continue;
    }
    // A tap that moves a window on (the tutorial's next step) counts as much as one that closes it.
    const signature = (st) => JSON.stringify([st.windows, st.tutorial ?? null, st.sceneState]);
    const before = JSON.stringify(s.windows);
    const beforeSignature = signature(s);
    let moved = false;
    for (const name of candidates) {
      const point = await touchPoint(page, name);
      if (!point) {
        continue;
      }
      console.log(`webtest: ${label}: window ${before}: tapping ${name}`);
      await tap(page, cdp, point);
      await waitTicks(page, 36);
      s = await state();
      if (signature(s) !== beforeSignature) {
        moved = true;
        break;
      }
      mainScreen.add(name); // it did not close or change the window
    }
    if (!moved) {
      // A window may be busy for a while (the rare-train lesson waits for its box to land and
      // for the train's reveal): its own buttons are tried again a little later.
      if (++stalls > 20) {
        throw new Error(`cannot tap through the windows ${before}; buttons ${JSON.stringify(s.buttons)}`);
      }
      for (const name of [...mainScreen]) {
        if (closing(name) === 0) {
          mainScreen.delete(name);
        }
      }
      await waitTicks(page, 42);
      s = await state();
    }
  }
  if (s.windows && s.windows.length > 0) {
    throw new Error(`the windows ${JSON.stringify(s.windows)} stay open; buttons ${JSON.stringify(s.buttons)}`);
  }
  return s;
}

/// The save cipher's key and IV: RAILYARD_SAVE_KEY and RAILYARD_SAVE_IV, else the build's CMake
/// cache next to the page's folder; null when neither has them.
function saveCipherSettings() {
  if (process.env.RAILYARD_SAVE_KEY && process.env.RAILYARD_SAVE_IV) {
    return { key: process.env.RAILYARD_SAVE_KEY, iv: process.env.RAILYARD_SAVE_IV };
  }
  const cache = join(dirname(build), 'CMakeCache.txt');
  if (!existsSync(cache)) {
    return null;
  }
  const text = readFileSync(cache, 'utf8');
  const setting = (name) => (text.match(new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm')) || [])[1];
  const key = setting('RAILYARD_SAVE_KEY');
  const iv = setting('RAILYARD_SAVE_IV');
  return key && iv ? { key, iv } : null;
}

/// The save file the page wrote, read with this machine's OpenSSL (node's crypto): decrypted,
/// it must be the game's JSON, and encrypting that again must give the same text, byte for byte.
function checkSaveText(fileText, settings) {
  const text = fileText.replace(/^\uFEFF/, '').replace(/\r?\n$/, '');
  const key = Buffer.from(settings.key, 'latin1');
  const iv = Buffer.from(settings.iv, 'latin1');
  const decipher = createDecipheriv('aes-128-cbc', key, iv).setAutoPadding(false);
  const padded = Buffer.concat([decipher.update(Buffer.from(text, 'base64')), decipher.final()]);
  let end = padded.length;
  while (end > 0 && padded[end - 1] === 0) {
    end--;
  }
  const json = JSON.parse(padded.subarray(0, end).toString('utf8'));
  const cipher = createCipheriv('aes-128-cbc', key, iv).setAutoPadding(false);
  const again = Buffer.concat([cipher.update(padded), cipher.final()]).toString('base64');
  return { json, same: again === text };
}

/// Taps the box on `slot` until it has opened into a parked train: a box still coming down onto
/// its slot takes no tap yet. The state once it has.
export async function openBox(page, cdp, slot, what) {
  const opened = (st) => st.slots[slot.index] && st.slots[slot.index].state === 'STOP';
  for (let attempt = 0; attempt < 8; attempt++) {
    const s = await state();
    if (opened(s)) {
      return s;
    }
    const train = s.slots[slot.index] || slot.train;
    await tap(page, cdp, { x: train.x, y: train.y });
    try {
      return await waitForState(page, opened, what, 2500);
    } catch {
      // not yet: tap again
    }
  }
  return waitForState(page, opened, what, 2500);
}

export const slotsWith = (s, test) =>
  (s.slots || []).map((train, index) => ({ train, index })).filter(({ train }) => train && test(train));

/// Two parked trains of one level, waited for (and boxes opened) until there are, merged by
/// dragging one onto the other; the state with the merged train parked.
export async function mergeTwo(page, cdp, shots) {
  let s = await state();
  let pair = null;
  const pairBy = s.frame + cBoxWaitTicks * 2;
  while (!pair && s.frame < pairBy) {
    s = await state();
    const parked = slotsWith(s, (t) => t.state === 'STOP');
    for (const a of parked) {
      const b = parked.find((other) => other.index !== a.index && other.train.level === a.train.level);
      if (b) {
        pair = [a, b];
        break;
      }
    }
    if (!pair) {
      const boxes = slotsWith(s, (t) => t.state.startsWith('BOX'));
      if (boxes.length > 0 && s.windows.length === 0) {
        await tap(page, cdp, { x: boxes[0].train.x, y: boxes[0].train.y });
      }
      await waitTicks(page, 30);
    }
  }
  if (!check(pair !== null, 'two parked trains of one level')) {
    throw new Error(`no pair of trains to merge; slots ${JSON.stringify(s.slots)}`);
  }
  const [from, onto] = pair;
  const level = from.train.level;
  await drag(page, cdp, { x: from.train.x, y: from.train.y }, { x: onto.train.homeX, y: onto.train.homeY });
  await page.screenshot({ path: join(shots, '4-merging.png') });
  s = await waitForState(page, (st) => (st.slots || []).some((t) => t && t.level === level + 1 && t.state === 'STOP'),
                         `a level ${level + 1} train after dragging slot ${from.index} onto slot ${onto.index}`, 15000);
  const merged = slotsWith(s, (t) => t.level === level + 1 && t.state === 'STOP');
  check(merged.length > 0, `dragging slot ${from.index} onto slot ${onto.index} merged two level ${level} trains into level ${level + 1}`);
  return s;
}

/// Wraps the page's requestAnimationFrame to note when each frame starts (the game's clock is
/// read at once there), before any of the page's scripts run.
const cFrameClock = `(() => {
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => { window.railyardTestFrameAt = performance.now(); callback(time); });
})()`;

/// How far the game's clock strayed from the wall clock between two timed states: ticks played
/// less the ticks the wall time between their frames holds.
const clockDrift = (a, b) => (b.state.frame - a.state.frame) - ((b.at - a.at) * 60) / 1000;

/// Debian's headless Chromium as the tests drive it: software drawing, and sound only after a touch.
export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath,
    timeout: cStepMs,
    // Playwright lets pages play sound without a touch by default; a phone does not.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
    args: [
      '--no-sandbox',
      '--enable-unsafe-swiftshader',
      '--use-angle=swiftshader',
      // As on a phone: a page may start sound only once the player has touched it (headless
      // Chromium lets any page start it under "user-gesture-required").
      '--autoplay-policy=document-user-activation-required',
    ],
  });
}

async function main() {
  const server = await startServer(build, 0, '127.0.0.1');
  const url = `http://127.0.0.1:${server.address().port}/?lang=en`;
  let browser;
  try {
    browser = await launchBrowser();
    for (const [name, slowdown] of [['', 1], ['slow phone: ', 4]]) {
      runName = name;
      await playOnce(browser, url, slowdown, join(shots, slowdown === 1 ? 'normal' : `slowdown-${slowdown}x`));
    }
  } catch (error) {
    check(false, error.message.split('\n')[0]);
  } finally {
    if (browser) {
      await browser.close().catch(() => {});
    }
    server.close();
    server.closeAllConnections?.();
  }
}

/// One whole run in a fresh browser profile, the CPU slowed down `slowdown` times.
async function playOnce(browser, url, slowdown, shots) {
  mkdirSync(shots, { recursive: true });
  const context = await newPhone(browser, 'en-US');
  try {
    const errors = [];
    // Emscripten warns once that the worker thread's service blocks the main thread briefly
    // (the game waits for its answer each frame, by design); every other error line counts.
    const cBlockingNote = /Blocking on the main thread is very dangerous/;
    const openPage = async () => {
      const opened = await context.newPage();
      opened.on('pageerror', (error) => errors.push(error.message));
      opened.on('console', (message) => {
        if (message.type() === 'error' && !cBlockingNote.test(message.text())) {
          errors.push(message.text());
        }
      });
      cdp = await context.newCDPSession(opened);
      if (slowdown > 1) {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      }
      return opened;
    };
    let page = await openPage();

    await page.goto(url, { waitUntil: 'load' });
    check(await read('window.crossOriginIsolated'), 'the page is cross-origin isolated (shared memory for the worker thread)');
    const viewport = await read("document.querySelector('meta[name=viewport]').content");
    check(/width=device-width/.test(viewport) && /user-scalable=no/.test(viewport), `viewport meta: ${viewport}`);
    await waitForState(page, (s) => s.scene === 'Title', 'the game to start');
    const box = await canvasBox();
    check(Math.abs(box.width / box.height - 9 / 16) < 0.01 && box.width <= 390 && box.height <= 844 &&
          (Math.abs(box.width - 390) < 1 || Math.abs(box.height - 844) < 1),
          `the 9:16 screen fills the portrait window, letterboxed: ${Math.round(box.width)} x ${Math.round(box.height)} at ${Math.round(box.x)},${Math.round(box.y)}`);

    // The page's start: its marks (web/main.cpp), what came over the network, the memory.
    const startup = await read(`(() => {
      const marks = {};
      for (const mark of performance.getEntriesByType('mark')) { marks[mark.name] = Math.round(mark.startTime); }
      const files = performance.getEntriesByType('resource').map((r) =>
        ({ file: r.name.split('/').pop(), transferred: r.transferSize, encoded: r.encodedBodySize, decoded: r.decodedBodySize }));
      return { marks, files, memory: Module.wasmMemory ? Module.wasmMemory.buffer.byteLength : 0 };
    })()`);
    console.log(`webtest: start-up (ms from the navigation's start): ${JSON.stringify(startup.marks)}; ` +
                `wasm memory at the title ${(startup.memory / 1048576).toFixed(0)} MiB`);
    for (const file of startup.files) {
      console.log(`webtest:   ${file.file}: ${file.transferred} bytes over the network, ${file.encoded} encoded, ${file.decoded} decoded`);
    }
    check(startup.marks['railyard-title'] > 0, 'the title\'s first frame set its performance mark');
    // As any static host can be told to: the compressed copies, a year's cache for hashed names.
    const wasmFile = startup.files.find((f) => /^index\.[0-9a-f]{12}\.wasm$/.test(f.file));
    const served = async (file, encoding) => {
      const answer = await fetch(new URL(file, url), { headers: { 'Accept-Encoding': encoding } });
      await answer.arrayBuffer();
      return { encoding: answer.headers.get('content-encoding'), cache: answer.headers.get('cache-control') };
    };
    const wasmBrotli = wasmFile ? await served(wasmFile.file, 'gzip, deflate, br') : {};
    const wasmGzip = wasmFile ? await served(wasmFile.file, 'gzip') : {};
    const wasmPlain = wasmFile ? await served(wasmFile.file, 'identity') : {};
    const page0 = await served('index.html', 'br');
    check(wasmFile && wasmFile.encoded < wasmFile.decoded / 2 && wasmBrotli.encoding === 'br' && wasmGzip.encoding === 'gzip' &&
          wasmPlain.encoding === null && /immutable/.test(wasmBrotli.cache) && page0.cache === 'no-cache',
          `the hashed files come compressed with a long cache, the page without one: ${wasmFile && wasmFile.file} ` +
          `${wasmFile && wasmFile.encoded} of ${wasmFile && wasmFile.decoded} bytes (${wasmBrotli.encoding}, else ${wasmGzip.encoding}, ` +
          `else ${wasmPlain.encoding}; ${wasmBrotli.cache}), index.html ${page0.cache}`);

    let s = await enterGame(page, cdp, '1');
    check(s.scene === 'SampleScene' && s.windows.length === 0, 'in the game, every opening window tapped away');
    // The music is heard: what SDL's audio node hands the speakers, for a second and a half. The
    // sounds are Ogg Vorbis, decoded in the page.
    const peak = await read(`new Promise((done) => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
      if (!context || !node) { done(-1); return; }
      const analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      node.connect(analyser);
      const samples = new Float32Array(analyser.fftSize);
      const start = performance.now();
      let loudest = 0;
      const listen = () => {
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples) { loudest = Math.max(loudest, Math.abs(sample)); }
        if (performance.now() - start < 1500) { setTimeout(listen, 50); } else { node.disconnect(analyser); done(loudest); }
      };
      listen();
    })`);
    check(peak > 0.01, `the game's music plays (loudest sample ${peak.toFixed(3)} of 1)`);
    await page.screenshot({ path: join(shots, '2-game.png') });

    // The game's clock keeps to the wall clock, also on a slow phone: ten seconds of play hold
    // 600 ticks, within a tick or two (the automatic boxes and the buffs count ticks, so they
    // come on time).
    const clockStart = await timedState();
    await waitTicks(page, 600);
    const clockEnd = await timedState();
    const drift = clockDrift(clockStart, clockEnd);
    check(Math.abs(drift) <= 2,
          `the game's clock follows the wall clock: ${clockEnd.state.frame - clockStart.state.frame} ticks in ` +
          `${((clockEnd.at - clockStart.at) / 1000).toFixed(3)} s of frames (${drift.toFixed(2)} ticks off)`);

    // A box: wait for one to land (the yard's automatic box comes every 1800 ticks), tap it open.
    s = await waitForState(page, (st) => slotsWith(st, (t) => t.state.startsWith('BOX')).length > 0 &&
                                         (st.windows || []).length === 0, 'a box in the yard', cBoxWaitTicks);
    const [boxSlot] = slotsWith(s, (t) => t.state.startsWith('BOX'));
    await page.screenshot({ path: join(shots, '3-box.png') });
    s = await openBox(page, cdp, boxSlot, `the box on slot ${boxSlot.index} to open into a train`);
    check(true, `a tap opened the box on slot ${boxSlot.index} into a level ${s.slots[boxSlot.index].level} train`);

    s = await mergeTwo(page, cdp, shots);
    const levelsMerged = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));

    // The tab closed at once, with no "beforeunload" (as a phone's app switcher closes it): only
    // what the page does in its "pagehide" keeps the merge, and IndexedDB may get no time to
    // commit before the page is gone. The same site opened again must have it.
    await page.close({ runBeforeUnload: false });
    page = await openPage();
    await page.goto(url, { waitUntil: 'load' });
    s = await enterGame(page, cdp, '5-closed');
    const reopened = await storageState();
    const levelsReopened = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));
    check(levelsReopened === levelsMerged,
          `the tab closed right after the merge kept it: levels ${levelsReopened} (were ${levelsMerged} as it closed; ` +
          `${reopened.restored} file(s) taken from the quick copy, error ${reopened.error})`);
    s = await closeWindows(page, cdp, '5-merged');
    const highest = s.highestTrain;
    const kept = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));
    await page.screenshot({ path: join(shots, '5-merged.png') });

    // The phone's home button: the page is hidden, the game saves as an app going to the
    // background does, and the save is copied to IndexedDB. (Chromium keeps a headless page
    // visible, so the page's visibility is set by hand and announced as the browser does.)
    const setVisibility = (hidden) =>
      read(`(() => {
        Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      })()`);
    const syncsBefore = (await storageState()).syncs;
    await setVisibility(true);
    let storage = await storageState();
    // A hidden page plays no ticks: this waits for the storage's own bookkeeping.
    for (let i = 0; i < 300 && !(storage.syncs > syncsBefore && !storage.busy); i++) {
      await poll();
      storage = await storageState();
    }
    check(storage.syncs > syncsBefore && !storage.error,
          `going to the background saved the game into IndexedDB (${syncsBefore} copies before, ${storage.syncs} after; error ${storage.error})`);
    const soundWhenHidden = await waitForSound(page, 'suspended');
    check(soundWhenHidden === 'suspended', `the sound stops while the page is hidden (${soundWhenHidden})`);
    // The save as the page's OpenSSL wrote it, read with this machine's.
    const settings = saveCipherSettings();
    if (!settings) {
      console.log('webtest: skipped: the save text against OpenSSL (no RAILYARD_SAVE_KEY/IV and no CMakeCache.txt beside the page)');
    } else {
      const saveText = await read(`(() => {
        const name = FS.readdir('/data').find((n) => n.endsWith('.savedata.json'));
        return name ? FS.readFile('/data/' + name, { encoding: 'utf8' }) : null;
      })()`);
      let result = null;
      let problem = saveText === null ? 'no save file in /data' : null;
      try {
        result = saveText === null ? null : checkSaveText(saveText, settings);
      } catch (error) {
        problem = error.message;
      }
      check(result && result.same && Array.isArray(result.json.keys) && Array.isArray(result.json.values) &&
            result.json.keys.length > 0,
            `the save text the page wrote reads with this machine's OpenSSL and encrypts back to the same text` +
            (result ? ` (${result.json.keys.length} keys)` : `: ${problem}`));
    }
    await setVisibility(false);
    const soundWhenBack = await waitForSound(page, 'running');
    check(soundWhenBack === 'running', `the sound comes back with the page (${soundWhenBack})`);

    // Back in the game, one more train that no save has seen yet: only the save the game makes
    // as the page closes can keep it over the reload.
    // The rare-train lesson may come meanwhile (the second automatic box): it is played through,
    // and the train it opens is the new one.
    const trainsIn = (st) => (st.slots || []).filter((t) => t && !t.state.startsWith('BOX')).length;
    const trainsBefore = trainsIn(await state());
    const boxBy = (await state()).frame + cBoxWaitTicks;
    for (;;) {
      s = await state();
      if ((s.windows || []).length > 0) {
        s = await closeWindows(page, cdp, '7-lesson');
        continue;
      }
      if (slotsWith(s, (t) => t.state.startsWith('BOX')).length > 0 || trainsIn(s) > trainsBefore) {
        break;
      }
      if (s.frame > boxBy) {
        throw new Error(`timed out waiting for another box; last state: ${JSON.stringify(s).slice(0, 600)}`);
      }
      await poll();
    }
    const [nextBox] = slotsWith(s, (t) => t.state.startsWith('BOX'));
    if (nextBox) {
      s = await openBox(page, cdp, nextBox, `the box on slot ${nextBox.index} to open`);
    }
    await waitTicks(page, 90);
    s = await closeWindows(page, cdp, '6-second-box');
    const levelsBefore = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));
    await page.screenshot({ path: join(shots, '6-before-reload.png') });

    await page.reload({ waitUntil: 'load' });
    s = await enterGame(page, cdp, '7-reload');
    const cachedFiles = await read(`performance.getEntriesByType('resource')
      .filter((r) => /\\.[0-9a-f]{12}\\.(js|wasm|data)$/.test(r.name)).map((r) => [r.name.split('/').pop(), r.transferSize])`);
    check(cachedFiles.length >= 3 && cachedFiles.every(([, bytes]) => bytes === 0),
          `after the reload the hashed files came from the browser's cache: ${JSON.stringify(cachedFiles)}`);
    s = await waitForState(page, (st) => st.scene === 'SampleScene' && st.slots, 'the game after the reload');
    const levelsAfter = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));
    check(s.highestTrain === highest && levelsAfter === levelsBefore,
          `after the reload the game is kept: highest level ${s.highestTrain} (was ${highest}; ${kept} when it went to the background), levels ${levelsAfter} (were ${levelsBefore} as the page closed)`);
    await page.screenshot({ path: join(shots, '8-kept.png') });
    const fetchedWhilePlaying = await read('Module.railyardFetched');
    check(fetchedWhilePlaying.length === 0,
          `the game's own texts needed no face beyond the first download (fetched: ${JSON.stringify(fetchedWhilePlaying)})`);

    // Sharing: two merges make a level the yard has not had, whose reveal window has the share
    // control. The browser's share sheet takes the screenshot as a PNG file with the text and the
    // link where it can share files; a browser without one, or whose sheet fails, gets the
    // picture as a download. (Each case sets navigator.share itself: headless Chromium on Linux
    // has none, and a real sheet would wait for the player.)
    for (let level = 1; level <= 2; level++) {
      s = await state();
      const twins = slotsWith(s, (t) => t.state === 'STOP' && t.level === level);
      if (twins.length < 2) {
        throw new Error(`no two level ${level} trains to merge for the share; slots ${JSON.stringify(s.slots)}`);
      }
      const merged = (st) => slotsWith(st, (t) => t.state === 'STOP' && t.level === level + 1).length;
      const mergedBefore = merged(s);
      await drag(page, cdp, { x: twins[0].train.x, y: twins[0].train.y }, { x: twins[1].train.homeX, y: twins[1].train.homeY });
      await waitForState(page, (st) => merged(st) > mergedBefore || (st.buttons || []).includes('NewTrainShare'),
                         `the level ${level + 1} train`, 600);
    }
    s = await waitForState(page, (st) => (st.buttons || []).includes('NewTrainShare'), 'the new train\'s reveal with its share control', 600);
    await waitTicks(page, 60); // the reveal's entrance
    const shareCases = [
      { name: 'no share sheet', setup: 'navigator.share = undefined;', download: true },
      { name: 'a share sheet that shares files',
        setup: 'navigator.canShare = (data) => true; navigator.share = (data) => { window.testShared.push(data); return Promise.resolve(); };',
        download: false },
      { name: 'a share sheet that fails',
        setup: "navigator.canShare = (data) => true; navigator.share = (data) => Promise.reject(new DOMException('refused', 'NotAllowedError'));",
        download: true },
    ];
    let downloads = 0;
    page.on('download', () => downloads++);
    for (const shareCase of shareCases) {
      const downloadsBefore = downloads;
      await read(`(() => { window.testShared = []; ${shareCase.setup} })()`);
      const sharesBefore = (await state()).share.shares;
      const download = shareCase.download ? page.waitForEvent('download', { timeout: cStepMs }) : null;
      await pressButton(page, cdp, 'NewTrainShare');
      s = await waitForState(page, (st) => st.share.shares > sharesBefore, `the share with ${shareCase.name}`, 600);
      if (download) {
        const file = await download;
        const bytes = readFileSync(await file.path());
        check(file.suggestedFilename() === 'railyard.png' && bytes.subarray(1, 4).toString() === 'PNG' && bytes.length > 10000,
              `with ${shareCase.name} the picture is a download: ${file.suggestedFilename()}, ${bytes.length} bytes`);
      } else {
        await waitTicks(page, 6);
        const shared = await read(`(async () => {
          const data = window.testShared[0];
          if (!data || !data.files) { return null; }
          const file = data.files[0];
          const head = new Uint8Array(await file.slice(0, 4).arrayBuffer());
          return { text: data.text, url: data.url, count: data.files.length, name: file.name, type: file.type,
                   size: file.size, png: String.fromCharCode(head[1], head[2], head[3]) };
        })()`);
        check(shared && downloads === downloadsBefore && shared.count === 1 && shared.name === 'railyard.png' && shared.type === 'image/png' &&
              shared.png === 'PNG' && shared.size > 10000 && shared.text.length > 0 && /^https?:/.test(shared.url),
              `with ${shareCase.name} the sheet got the picture, the text and the link, and no download came: ` +
              `${JSON.stringify(shared)}`);
      }
    }
    s = await closeWindows(page, cdp, '8-shared');

    // A name the game's texts do not hold, typed as on a phone: the name field puts the page's
    // text box over itself and focuses it (which opens a phone's keyboard), and an input method
    // composes into it and commits. Its characters come from the faces fetched on first use (the
    // rest of M PLUS 1 for the kanji, the symbol face for the chess knight).
    await pressButton(page, cdp, 'ProfileOpen');
    await waitForState(page, (st) => st.profile, 'the profile window');
    await waitTicks(page, 36);
    await pressButton(page, cdp, 'ProfileName');
    await waitForState(page, (st) => st.profile && st.profile.keyboard, 'the keyboard of the name field');
    await pressButton(page, cdp, 'NameClear');
    await waitForState(page, (st) => st.profile.keyboard && st.profile.keyboard.text === '', 'the cleared name');
    const field = await toPage(page, await touchPoint(page, 'ProfileName'));
    const textBox = await read(`(() => { const r = document.getElementById('textbox').getBoundingClientRect();
      return { focused: document.activeElement && document.activeElement.id === 'textbox', x: r.x, y: r.y, width: r.width, height: r.height }; })()`);
    check(textBox.focused && field.x > textBox.x && field.x < textBox.x + textBox.width && field.y > textBox.y &&
          field.y < textBox.y + textBox.height,
          `the name field opened a focused text box over itself (${JSON.stringify(textBox)}, the field at ${Math.round(field.x)},${Math.round(field.y)})`);
    await cdp.send('Input.imeSetComposition', { text: 'しゅんめ', selectionStart: 4, selectionEnd: 4 });
    s = await waitForState(page, (st) => st.profile.keyboard && st.profile.keyboard.composition === 'しゅんめ',
                           'the input method\'s composition', 120);
    await page.screenshot({ path: join(shots, '9-composing.png') });
    await cdp.send('Input.insertText', { text: '駿馬' });
    await cdp.send('Input.insertText', { text: '♞' });
    const typedName = '駿馬♞';
    s = await waitForState(page, (st) => st.profile && st.profile.keyboard && st.profile.keyboard.text === typedName &&
                           st.profile.keyboard.composition === '', `the committed name ${typedName}`, 120);
    check(true, `the input method's composition and commit reached the name: ${typedName}`);
    await waitTicks(page, 18);
    await page.screenshot({ path: join(shots, '9-typed-name.png') });
    const fetched = await read('Module.railyardFetched');
    const got = (face) => fetched.some((f) => f.path.includes(face) && f.bytes > 0 && !f.error);
    check(got('Mplus1Rest') && got('FallbackSymbols'),
          `typing ${typedName} fetched the faces it needs on first use: ${JSON.stringify(fetched)}`);
    // Accents and an emoji, and more than the field holds: it stops at 16 characters.
    await cdp.send('Input.insertText', { text: 'Zoë🚂' });
    await cdp.send('Input.insertText', { text: 'abcdefghijklmnop' });
    const fullName = `${typedName}Zoë🚂abcdefghi`;
    s = await waitForState(page, (st) => st.profile.keyboard && st.profile.keyboard.text.startsWith(`${typedName}Zoë🚂`) &&
                           st.profile.keyboard.text.length >= fullName.length, 'the long name', 120);
    check(s.profile.keyboard.text === fullName, `the name stops at 16 characters: ${s.profile.keyboard.text} (${fullName} expected)`);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
    await waitForState(page, (st) => st.profile && !st.profile.keyboard && st.profile.name === fullName,
                       'the profile to show the new name after the keyboard\'s done key');
    // The text box follows the ended session at the next frame's events.
    const boxClosed = () => read("getComputedStyle(document.getElementById('textbox')).display === 'none'");
    await waitTicks(page, 2);
    check(await boxClosed(), 'the keyboard\'s done key ended the typing and closed the text box');
    await pressButton(page, cdp, 'ProfileClose');
    await waitForState(page, (st) => !st.profile && (st.windows || []).length === 0, 'the profile window to close');
    // The phone turned to landscape and back, at a pixel ratio of 3: the canvas keeps the 9:16
    // letterbox and its pixels follow its size times the ratio, and a tap still lands.
    const canvasPixels = () =>
      read(`(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, ratio: devicePixelRatio }; })()`);
    const sharp = (c, w, h) =>
      Math.abs(c.cssWidth / c.cssHeight - 9 / 16) < 0.01 && Math.abs(Math.max(c.cssWidth / w, c.cssHeight / h) - 1) < 0.01 &&
      Math.abs(c.width - c.cssWidth * c.ratio) <= 1 && Math.abs(c.height - c.cssHeight * c.ratio) <= 1;
    // Last, the ratio alone changes (as on a window moved to another screen): no resize comes.
    // The screenshots go through the DevTools protocol: Playwright's own would put its viewport back.
    for (const [w, h, orientation, ratio] of [[844, 390, 'landscapePrimary', 3], [390, 844, 'portraitPrimary', 3],
                                              [390, 844, 'portraitPrimary', 2]]) {
      await cdp.send('Emulation.setDeviceMetricsOverride', {
        width: w, height: h, deviceScaleFactor: ratio, mobile: true,
        screenOrientation: { type: orientation, angle: orientation.startsWith('landscape') ? 90 : 0 },
      });
      await waitTicks(page, 30);
      const c = await canvasPixels();
      check(sharp(c, w, h), `turned to ${w} x ${h} at ${ratio} pixels a point: the canvas is ${c.cssWidth} x ` +
                            `${c.cssHeight} points, ${c.width} x ${c.height} pixels (ratio ${c.ratio})`);
      const picture = await cdp.send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(join(shots, `10-turned-${w}x${h}-${ratio}x.png`), Buffer.from(picture.data, 'base64'));
    }
    await pressButton(page, cdp, 'ProfileOpen');
    s = await waitForState(page, (st) => st.profile, 'the profile window after the rotation', 300);
    check(Boolean(s.profile), 'after the rotation a tap on the profile button opened the profile');
    await waitTicks(page, 36);
    await pressButton(page, cdp, 'ProfileClose');
    await waitForState(page, (st) => !st.profile && (st.windows || []).length === 0, 'the profile window to close');

    // A second tab of the game: it says the game is open in another tab and offers to play
    // there; taking over stops the first (which saves first, says so and then writes nothing)
    // and the second plays the same game.
    const first = { page, cdp };
    const levelsInFirst = JSON.stringify((await state()).slots.map((t) => (t ? t.level : null)));
    const second = { page: await openPage() };
    second.cdp = cdp;
    await second.page.goto(url, { waitUntil: 'load' });
    const noticeOf = () => read('window.Module && Module.railyardNotice ? [Module.railyardNotice, document.getElementById("notice-text").textContent] : null');
    const waitForNotice = async (which) => {
      let notice = null;
      for (let i = 0; i < 600 && !(notice && notice[0] === which); i++) {
        await poll();
        notice = await noticeOf();
      }
      return notice;
    };
    const elsewhere = await waitForNotice('openElsewhere');
    check(elsewhere && elsewhere[1] === 'The game is open in another tab' && (await state()) === null,
          `the second tab says ${JSON.stringify(elsewhere && elsewhere[1])} and does not start the game`);
    cdp = first.cdp;
    await waitTicks(first.page, 30); // the first tab plays on
    cdp = second.cdp;
    const button = await read(`(() => { const r = document.getElementById('notice-button').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2, text: document.getElementById('notice-button').textContent }; })()`);
    await touch(cdp, 'touchStart', button);
    await touch(cdp, 'touchEnd', button);
    cdp = first.cdp;
    const taken = await waitForNotice('takenOver');
    const stopped = await state();
    // The save it made as it stopped is still being copied into IndexedDB: that copy may end.
    let stoppedStorage = await storageState();
    for (let i = 0; i < 300 && stoppedStorage.busy; i++) {
      await poll();
      stoppedStorage = await storageState();
    }
    const firstSyncs = stoppedStorage.syncs;
    check(taken && taken[1] === 'The game was opened in another tab',
          `"${button.text}" in the second tab stopped the first, which says ${JSON.stringify(taken && taken[1])}`);
    cdp = second.cdp;
    page = second.page;
    // The tap on "Play here" was this page's first touch: its sound may start with the game.
    s = await enterGame(page, cdp, '11-second-tab', true);
    const levelsInSecond = JSON.stringify(s.slots.map((t) => (t ? t.level : null)));
    await waitTicks(page, 120);
    cdp = first.cdp;
    const stillStopped = await state();
    const firstSyncsLater = (await storageState()).syncs;
    check(levelsInSecond === levelsInFirst && stillStopped.frame === stopped.frame && firstSyncsLater === firstSyncs,
          `the second tab plays the first tab's game (levels ${levelsInSecond}, were ${levelsInFirst}); the first ` +
          `stays at tick ${stillStopped.frame} (${stopped.frame} when it stopped) and wrote nothing more`);
    await first.page.close();
    cdp = second.cdp;
    await page.screenshot({ path: join(shots, '11-second-tab.png') });

    const memoryAtEnd = await read('Module.wasmMemory.buffer.byteLength');
    console.log(`webtest: wasm memory at the end ${(memoryAtEnd / 1048576).toFixed(0)} MiB ` +
                `(${(startup.memory / 1048576).toFixed(0)} MiB at the title)`);
    check(errors.length === 0, `no errors on the page's console${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);

    // In Japanese, a first visit: the title, the greeting and the lessons are set in the faces
    // of the first download alone.
    const japanese = await newPhone(browser, 'ja-JP');
    const jaPage = await japanese.newPage();
    cdp = await japanese.newCDPSession(jaPage);
    if (slowdown > 1) {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    await jaPage.goto(url.replace('lang=en', 'lang=ja'), { waitUntil: 'load' });
    s = await enterGame(jaPage, cdp, '12-ja');
    await jaPage.screenshot({ path: join(shots, '12-ja-game.png') });
    const fetchedInJapanese = await read('Module.railyardFetched');
    check(s.scene === 'SampleScene' && fetchedInJapanese.length === 0,
          `in Japanese the title and the opening lessons needed no face beyond the first download (fetched: ${JSON.stringify(fetchedInJapanese)})`);
    await japanese.close();
  } finally {
    await context.close().catch(() => {});
  }
}

/// A fresh browser profile as a phone: a 390 x 844 portrait screen at 2 pixels a point, touch.
export async function newPhone(browser, locale) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale,
  });
  context.setDefaultTimeout(cStepMs);
  await context.addInitScript(cFrameClock);
  return context;
}

if (asProgram) {
  await main();
  clearTimeout(deadline);
  console.log(failures === 0 ? `webtest: passed; screenshots in ${shots}` : `webtest: ${failures} check(s) failed; screenshots in ${shots}`);
  process.exit(failures === 0 ? 0 : 1);
}
