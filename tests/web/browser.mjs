// The system's Chromium driven by playwright-core: a fresh profile per test, software WebGL, no
// network but the local server, and the console watched for errors.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const TABLET_LANDSCAPE = { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const FLAGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  // WebGL 2 without a GPU: ANGLE over SwiftShader.
  '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
];

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH');
}

// A browser with an empty profile; `device` is one of the viewports above.
export async function open(device) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ferryline-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: FLAGS,
    ...device,
  });
  const page = context.pages()[0] || (await context.newPage());
  const console = { errors: [], lines: [] };
  page.on('console', (message) => {
    const line = `${message.type()}: ${message.text()}`;
    console.lines.push(line);
    // A page without an icon link (a plain file of the site) makes the browser ask for one.
    if (message.type() === 'error' && !message.location().url.endsWith('/favicon.ico')) console.errors.push(message.text());
  });
  page.on('pageerror', (error) => console.errors.push(`page error: ${error.message}`));
  return {
    context, page, console,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Loads (or reloads) the game and waits until it plays.
export async function playing(page, url, { reload = false } = {}) {
  if (reload) await page.reload();
  else await page.goto(url);
  await page.waitForFunction(() => window.ferryline && window.ferryline.started !== null, null, { timeout: 60000 });
  if (!(await page.evaluate(() => window.ferryline.started))) throw new Error('the game did not start');
  await page.waitForFunction(() => { const s = window.ferryline.state(); return s && s.game_state === 'Play' && s.frames > 1; }, null, { timeout: 60000 });
}

export const state = (page) => page.evaluate(() => window.ferryline.state());
export const tileCenter = (page, column, row) => page.evaluate(([c, r]) => window.ferryline.tileCenter(c, r), [column, row]);
export const buttonCenter = (page, window, field) => page.evaluate(([w, f]) => window.ferryline.buttonCenter(w, f), [window, field]);

export async function until(page, description, predicate, arg, timeout = 30000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
  } catch {
    throw new Error(`timed out waiting for ${description}`);
  }
}

export const count = (page, event, field, value) =>
  page.evaluate(([e, f, v]) => window.ferryline.count(e, f, v), [event, field, value]);
// Until the trace has seen `event` (with field=value) more than `before` times.
export const untilSeen = (page, event, field, value, before = 0) =>
  until(page, `${event} ${field || ''}=${value || ''}`, ([e, f, v, n]) => window.ferryline.count(e, f, v) > n, [event, field, value, before]);

// The RGBA of one CSS pixel of what is on screen (a screenshot, so it is what the player sees).
export async function pixel(page, point) {
  const png = await page.screenshot({ clip: { x: Math.floor(point.x), y: Math.floor(point.y), width: 1, height: 1 } });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data);
  }, png.toString('base64'));
}

// Touch through the browser's own touch events (touch emulation), one frame's wait per step.
export class Touch {
  constructor(page) { this.page = page; this.cdp = null; }
  async send(type, points) {
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
    await this.page.waitForTimeout(50);
  }
  // Down at the first point, through every further point (with steps between), up at the last.
  async drag(points, steps = 3) {
    await this.send('touchStart', [points[0]]);
    for (let i = 1; i < points.length; ++i) {
      for (let s = 1; s <= steps; ++s) {
        const a = points[i - 1], b = points[i];
        await this.send('touchMove', [{ x: a.x + (b.x - a.x) * s / steps, y: a.y + (b.y - a.y) * s / steps }]);
      }
    }
    await this.send('touchEnd', []);
  }
  async tap(point) {
    await this.send('touchStart', [point]);
    await this.send('touchEnd', []);
  }
}
