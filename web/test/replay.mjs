// The developer tools in the browser: the page opened with "?dev=1" records the session; after
// the title, the opening lessons' taps, a box or two and a merge, the debug window's "save
// replay" must come as a download, and the native program must replay that file headless with
// every checkpoint matching (the same game, tick for tick, on another platform).
//   node web/test/replay.mjs [PAGE_FOLDER [SCREENSHOT_FOLDER]]
// (defaults as web/test/browser.mjs's). Environment: RAILYARD_CHROMIUM (default
// /usr/bin/chromium), RAILYARD_NATIVE (default build/railyard of this tree). Exit status 0 when
// every check passed, 1 otherwise.

import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';
import {
  check, closeWindows, enterGame, failureCount, launchBrowser, mergeTwo, newPhone, pressButton, state, useSession,
  waitForState, waitTicks,
} from './browser.mjs';

const root = join(fileURLToPath(new URL('.', import.meta.url)), '../..');
const build = resolve(process.argv[2] || join(root, 'build-web/game/site'));
const shots = join(resolve(process.argv[3] || join(root, 'build-web/screenshots')), 'dev');
const native = resolve(process.env.RAILYARD_NATIVE || join(root, 'build/railyard'));

const deadline = setTimeout(() => {
  console.error('webtest: FAIL: the replay run took longer than ten minutes');
  process.exit(1);
}, 600000);

async function main() {
  mkdirSync(shots, { recursive: true });
  if (!existsSync(native)) {
    check(false, `the native program ${native} is built (it replays the download)`);
    return;
  }
  const server = await startServer(build, 0, '127.0.0.1');
  const browser = await launchBrowser();
  try {
    const context = await newPhone(browser, 'en-US');
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    useSession(cdp);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));

    // Without "?dev=1" the page has no developer tools.
    await page.goto(`http://127.0.0.1:${server.address().port}/?lang=en`, { waitUntil: 'load' });
    let s = await enterGame(page, cdp, 'dev-off');
    check(!(s.buttons || []).includes('DebugOpen'), 'without ?dev=1 the main screen has no DebugOpen button');

    await page.goto(`http://127.0.0.1:${server.address().port}/?lang=en&dev=1`, { waitUntil: 'load' });
    s = await enterGame(page, cdp, 'dev');
    s = await mergeTwo(page, cdp, shots);
    s = await closeWindows(page, cdp, 'dev-merged');
    await pressButton(page, cdp, 'DebugOpen');
    s = await waitForState(page, (st) => st.debug, 'the debug window', 300);
    await waitTicks(page, 30);
    const download = page.waitForEvent('download', { timeout: 90000 });
    const tappedAt = (await state()).frame;
    await pressButton(page, cdp, 'DebugSaveReplay');
    const file = await download;
    const saved = join(shots, 'replay.script');
    copyFileSync(await file.path(), saved);
    await page.screenshot({ path: join(shots, 'saved-replay.png') });
    const script = readFileSync(saved, 'utf8');
    const checkpoints = [...script.matchAll(/^checkpoint (\d+) [0-9a-f]{16}$/gm)].map((m) => Number(m[1]));
    const last = checkpoints.length ? checkpoints[checkpoints.length - 1] : -1;
    check(file.suggestedFilename() === 'replay.script' && script.startsWith('#replay ') && / dev=1\b/.test(script) &&
          /^down /m.test(script) && /^move /m.test(script) && last >= tappedAt && last <= tappedAt + 60,
          `"save replay" came as a download: ${file.suggestedFilename()}, ${script.length} bytes, ` +
          `${checkpoints.length} checkpoints, the last at tick ${last} (the tap began at tick ${tappedAt})`);

    // Played again headless by the native program, from the page's saved game.
    const replay = spawnSync(native, ['--script', saved], {
      encoding: 'utf8',
      timeout: 300000,
      env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
    });
    const said = `${replay.stdout || ''}${replay.stderr || ''}`.trim().split('\n').slice(-3).join(' | ');
    check(replay.status === 0, `the native program replays the download with every checkpoint matching ` +
                               `(exit status ${replay.status}${said ? `: ${said}` : ''})`);
    check(errors.length === 0, `no errors on the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
    await context.close();
  } finally {
    await browser.close().catch(() => {});
    server.close();
    server.closeAllConnections?.();
  }
}

try {
  await main();
} catch (error) {
  check(false, error.message.split('\n')[0]);
}
clearTimeout(deadline);
const failures = failureCount();
console.log(failures === 0 ? 'webtest: the replay test passed' : `webtest: the replay test: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
