// Browser tests of the web build (build/web, from `scripts/build web`), in the system's Chromium:
//   node tests/web/run.mjs [BUILD_FOLDER]
// Each test gets an empty browser profile; the build is served from a copy so that one test can
// play a new deployment over it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';
import {
  PHONE, TABLET_LANDSCAPE, open, playing, state, tileCenter, buttonCenter, count, until, untilSeen, pixel, Touch,
} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
if (!fs.existsSync(path.join(build, 'ferryline.wasm'))) {
  console.error(`web tests: no web build in ${build} (run scripts/build web)`);
  process.exit(1);
}
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'ferryline-web-'));
fs.cpSync(build, served, { recursive: true });
const { server, url } = await serve(served, { port: 0 });

function check(condition, message) {
  if (!condition) throw new Error(message);
}
function noErrors(browser) {
  check(browser.console.errors.length === 0, 'console errors:\n  ' + browser.console.errors.join('\n  '));
}
const LEVEL1_PATH = [[0, 0], [1, 0], [2, 0], [3, 0]];

// Every tile of the board, and the given buttons, inside the viewport and the safe area.
async function assertInView(page, viewport, buttons) {
  const s = await state(page);
  check(s.grid && s.grid.length > 0, 'no board in the state');
  for (const tile of s.grid) {
    const at = await tileCenter(page, tile.col, tile.row);
    check(at && at.x > 0 && at.y > 0 && at.x < viewport.width && at.y < viewport.height,
      `tile ${tile.col},${tile.row} is out of view at ${JSON.stringify(at)}`);
  }
  for (const [window, field] of buttons) {
    const at = await buttonCenter(page, window, field);
    check(at && at.x > 0 && at.y > 0 && at.x < viewport.width && at.y < viewport.height,
      `${window}.${field} is out of view at ${JSON.stringify(at)}`);
  }
}

// Waits for the first train and solves level 1 with a touch drag over the tile centres.
async function solveLevel1(page, touch, secondFinger) {
  await untilSeen(page, 'game_event', 'name', 'BoatStopped');
  await untilSeen(page, 'train_stopped', 'train', '1');
  const points = [];
  for (const [column, row] of LEVEL1_PATH) points.push(await tileCenter(page, column, row));
  if (!secondFinger) {
    await touch.drag(points);
  } else {
    // A second finger comes down on another tile mid-drag and wanders: the game never hears of it.
    const downs = (await state(page)).pointer_downs;
    const stray = (column, row) => tileCenter(page, column, row).then((at) => ({ ...at, id: 1 }));
    await touch.send('touchStart', [points[0]]);
    await touch.send('touchMove', [points[1]]);
    await touch.send('touchStart', [points[1], await stray(0, 1)]);
    await touch.send('touchMove', [points[2], await stray(1, 1)]);
    await touch.send('touchMove', [points[3], await stray(2, 1)]);
    await touch.send('touchEnd', []);
    const taken = (await state(page)).pointer_downs - downs;
    check(taken === 1, `the game took ${taken} presses from two fingers`);
  }
  await until(page, 'the end-of-level window', () => window.ferryline.state().windows_open.includes('EndLevelWindow'));
}

const tests = {
  async 'phone: loads without errors, draws the board, level 1 by touch, the save survives a reload, plays offline'() {
    const browser = await open(PHONE);
    try {
      const { page } = browser;
      // A phone with a notch and a home bar: the game keeps its UI out of them.
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await playing(page, url);
      noErrors(browser);
      const safe = (await state(page)).safe_area;
      check(JSON.stringify(safe) === JSON.stringify([0, 34 * 3, 1170, 2532 - (47 + 34) * 3]), `safe area ${safe}`);
      // The camera settles on the island while the boat comes in.
      await untilSeen(page, 'game_event', 'name', 'BoatStopped');
      await assertInView(page, { width: PHONE.viewport.width, height: PHONE.viewport.height - 34 },
        [['GameWindow', '_restartButton']]);
      // Board drawn: a plain tile's centre shows the light tile top, the water beside it is blue.
      const tile = await pixel(page, await tileCenter(page, 3, 1));
      const water = await pixel(page, { x: 8, y: PHONE.viewport.height * 0.3 });
      check(tile[0] > 170 && tile[1] > 170 && tile[2] > 150, `tile 3,1 is not drawn: ${tile}`);
      check(water[2] > water[0] + 40, `the water is not drawn: ${water}`);

      await solveLevel1(page, new Touch(page), true);
      const solved = await state(page);
      check(solved.level === 1, `level ${solved.level} on the end-of-level window`);
      await until(page, 'the continue button', () => window.ferryline.buttonCenter('EndLevelWindow', '_continueButton'));
      await page.waitForTimeout(600);  // the window's opening animation
      await new Touch(page).tap(await buttonCenter(page, 'EndLevelWindow', '_continueButton'));
      await until(page, 'level 2', () => window.ferryline.state().level === 2);

      // The page saves when it is hidden or closed: a reload at once still finds level 2.
      await playing(page, url, { reload: true });
      check((await state(page)).level === 2, 'the reload lost the save');
      noErrors(browser);

      // Offline: the service worker has the whole build.
      await until(page, 'the service worker', () => navigator.serviceWorker.controller !== null, null, 30000);
      await browser.context.setOffline(true);
      await playing(page, url, { reload: true });
      check((await state(page)).level === 2, 'offline reload lost the save');
      noErrors(browser);
    } finally {
      await browser.close();
    }
  },

  async 'landscape tablet: the whole board and the windows are in view and tappable'() {
    const browser = await open(TABLET_LANDSCAPE);
    try {
      const { page } = browser;
      await playing(page, url);
      const s = await state(page);
      check(s.screen[0] === 2360 && s.screen[1] === 1640, `screen ${s.screen}, not the canvas's device pixels`);
      await untilSeen(page, 'game_event', 'name', 'BoatStopped');
      await assertInView(page, TABLET_LANDSCAPE.viewport, [['GameWindow', '_restartButton']]);
      await solveLevel1(page, new Touch(page), false);
      await page.waitForTimeout(600);
      await assertInView(page, TABLET_LANDSCAPE.viewport, [['EndLevelWindow', '_continueButton'], ['EndLevelWindow', '_restartButton']]);
      // Replay: the same level comes back.
      const loads = await count(page, 'level_loaded');
      await new Touch(page).tap(await buttonCenter(page, 'EndLevelWindow', '_restartButton'));
      await untilSeen(page, 'level_loaded', 'id', '1', 0);
      await until(page, 'level 1 loaded again', (n) => window.ferryline.count('level_loaded') > n, loads);
      noErrors(browser);
    } finally {
      await browser.close();
    }
  },

  async 'a stored save that cannot be read is reported, kept aside, and the game starts over'() {
    const cases = [
      // The store's own text broken (a tab closed mid-write elsewhere, a hand edit): an error.
      { stored: '{"snapshot": "{\\"GameData\\": ', level: 'error', report: /^browser storage 'ferryline': .*kept as 'ferryline.unreadable'/, keptAside: true },
      // A readable store holding a snapshot that is not one: the game's own warning, as on the desktop.
      { stored: JSON.stringify({ snapshot: 'not a snapshot' }), level: 'warning', report: /^\(0004\) Error\. Load preview save\./, keptAside: false },
    ];
    for (const { stored, level, report, keptAside } of cases) {
      const browser = await open(PHONE);
      try {
        const { page } = browser;
        await playing(page, url);
        // Written from another page of the site, after the game's own save on leaving.
        await page.goto(url + 'version.txt');
        await page.evaluate((text) => localStorage.setItem('ferryline', text), stored);
        const lines = [];
        page.on('console', (m) => { if (!m.location().url.endsWith('/favicon.ico')) lines.push([m.type(), m.text()]); });
        await playing(page, url);
        const fresh = page;
        const s = await state(fresh);
        check(s.level === 1 && s.game_state === 'Play', `not a fresh game: level ${s.level}, ${s.game_state}`);
        const reports = lines.filter(([type, text]) => type === level && report.test(text));
        const errors = lines.filter(([type]) => type === 'error');
        check(reports.length === 1 && errors.length === (level === 'error' ? 1 : 0),
          `expected one ${level} line reporting it, got: ${lines.map((l) => l.join(' ')).join(' | ')}`);
        const aside = await fresh.evaluate(() => localStorage.getItem('ferryline.unreadable'));
        check(keptAside ? aside === stored : aside === null, `unreadable store kept as ${aside}`);
      } finally {
        await browser.close();
      }
    }
  },

  async 'storage that refuses writes is one warning, and the game plays on'() {
    const browser = await open(PHONE);
    try {
      const { page } = browser;
      await browser.context.addInitScript(() => {
        Storage.prototype.setItem = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      });
      await playing(page, url);
      for (let i = 0; i < 3; ++i) await page.evaluate(() => window.ferryline.save());
      const warnings = () => browser.console.lines.filter((line) => line.includes('Browser storage is full'));
      check(warnings().length === 1, `expected one warning, got ${warnings().length}`);
      await solveLevel1(page, new Touch(page), false);
      check(warnings().length === 1, `expected one warning after play, got ${warnings().length}`);
      await solveLevel1(page, new Touch(page), false);
      noErrors(browser);
    } finally {
      await browser.close();
    }
  },

  async 'the connection check fetches the host: an answer sets the server time, silence times out, a refusal fails'() {
    const browser = await open(PHONE);
    try {
      const { page, context } = browser;
      const host = (await fs.promises.readFile(path.join(here, '../../content/settings/ProjectSettings.json'), 'utf8'))
        .match(/"Host": "([^"]*)"/)[1];
      const date = 'Wed, 21 Oct 2026 07:28:00 GMT';
      let answer = 'date';
      let asked = 0;
      await context.route(host + '/**', (route) => {
        asked += 1;
        if (answer === 'date') {
          return route.fulfill({
            status: 200, body: 'ok',
            headers: { date, 'access-control-allow-origin': '*', 'access-control-expose-headers': 'date' },
          });
        }
        if (answer === 'refuse') return route.abort('connectionrefused');
        return undefined;  // silence: the request is left hanging
      });
      await playing(page, url);
      const connection = async () => (await state(page)).connection;

      await page.evaluate(() => window.ferryline.checkConnection(5000));
      await until(page, 'the first answer', () => window.ferryline.state().connection.answers === 1);
      const heard = await connection();
      const expected = await page.evaluate((d) => Date.parse(d) - new Date(Date.parse(d)).getTimezoneOffset() * 60000, date);
      // The server's time, running on with the game's frames since it came.
      check(heard.connected === true && heard.server_time_ms >= expected && heard.server_time_ms < expected + 10000,
        `answered: ${JSON.stringify(heard)}, expected server time ${expected} or a little later`);

      answer = 'silence';
      const started = Date.now();
      await page.evaluate(() => window.ferryline.checkConnection(1500));
      await until(page, 'the time-out', () => window.ferryline.state().connection.answers === 2, null, 10000);
      const waited = Date.now() - started;
      const silent = await connection();
      check(silent.connected === false && waited >= 1400, `silence: ${JSON.stringify(silent)} after ${waited} ms`);
      check(silent.server_time_ms >= expected, 'a failed check moved the server time back');

      answer = 'refuse';
      await page.evaluate(() => window.ferryline.checkConnection(5000));
      await until(page, 'the refusal', () => window.ferryline.state().connection.answers === 3);
      check((await connection()).connected === false, 'a refused request counted as connected');
      check(asked === 3, `the host was asked ${asked} times for 3 checks`);
      // The browser itself reports the refused request; the game adds no error of its own.
      const errors = browser.console.errors.filter((line) => !line.includes('net::ERR_CONNECTION_REFUSED'));
      check(errors.length === 0, 'console errors:\n  ' + errors.join('\n  '));
    } finally {
      await browser.close();
    }
  },

  async 'a new build replaces the cached one'() {
    const browser = await open(PHONE);
    try {
      const { page } = browser;
      await playing(page, url);
      await until(page, 'the service worker', () => navigator.serviceWorker.controller !== null, null, 30000);
      const before = await page.evaluate(() => caches.keys());
      // A new deployment: the service worker's version changes with the build.
      const worker = path.join(served, 'sw.js');
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
      await page.evaluate(() => { navigator.serviceWorker.getRegistration().then((r) => r.update()); });
      await until(page, 'the new cache alone', () => caches.keys().then((k) => k.length === 1 && k[0] === 'ferryline-next'), null, 30000)
        .catch(async (e) => { throw new Error(`${e.message}; caches: ${JSON.stringify(await page.evaluate(() => caches.keys()))}`); });
      check(before.length === 1 && before[0] !== 'ferryline-next', `caches before: ${before}`);
    } finally {
      await browser.close();
    }
  },
};

let failed = 0;
const only = process.env.FL_WEB_TEST;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  try {
    await test();
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}\n     ${error.message.replace(/\n/g, '\n     ')}`);
  }
}
server.close();
fs.rmSync(served, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
