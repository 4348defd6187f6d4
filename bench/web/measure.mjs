// Measures a web build in headless Chromium (see bench/web/run): sizes, start-up times, frame time.
//   node bench/web/measure.mjs BUILD EMPTY_BUILD LEVEL12_STORE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../web/serve.mjs';
import { PHONE, open, playing, state } from '../../tests/web/browser.mjs';

const [build, empty, storeFile] = process.argv.slice(2);
const RUNS = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';

function sizes(folder, files) {
  let raw = 0, gzip = 0;
  const rows = files.map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    return `  ${name.padEnd(22)} ${kib(bytes.length).padStart(12)} ${kib(packed).padStart(12)}`;
  });
  return [...rows, `  ${'total'.padEnd(22)} ${kib(raw).padStart(12)} ${kib(gzip).padStart(12)}`].join('\n');
}

console.log('transfer sizes                  raw         gzip');
console.log(sizes(build, ['index.html', 'page.js', 'ferryline.js', 'ferryline.wasm', 'ferryline.data', 'sw.js', 'manifest.webmanifest']));
console.log('empty GLFW + WebGL 2 program');
console.log(sizes(empty, ['empty.js', 'empty.wasm']));

const { server, url } = await serve(build, { port: 0 });
const firstFrame = [], play = [];
for (let run = 0; run < RUNS; ++run) {
  const browser = await open(PHONE);
  await playing(browser.page, url);
  const marks = await browser.page.evaluate(() => window.ferryline.marks);
  firstFrame.push(marks['first-frame']);
  play.push(marks.play);
  await browser.close();
}
console.log(`navigation -> first drawn frame: median ${median(firstFrame).toFixed(0)} ms (${firstFrame.map((v) => v.toFixed(0)).join(', ')})`);
console.log(`navigation -> play:              median ${median(play).toFixed(0)} ms (${play.map((v) => v.toFixed(0)).join(', ')})`);

// Level 12 for a returning player: the store the runner wrote goes into the page's storage.
const store = fs.readFileSync(storeFile, 'utf8');
const browser = await open(PHONE);
const { page } = browser;
await page.goto(url + 'version.txt');
await page.evaluate((text) => localStorage.setItem('ferryline', text), store);
await playing(page, url);
await page.waitForTimeout(4000);  // the boat in, the first train aboard
const s = await state(page);
const periods = await page.evaluate(() => new Promise((resolve) => {
  const times = [];
  const step = (now) => { times.push(now); if (times.length < 121) requestAnimationFrame(step); else resolve(times); };
  requestAnimationFrame(step);
}));
const gaps = periods.slice(1).map((t, i) => t - periods[i]);
const after = await state(page);
console.log(`level ${s.level} at ${s.screen.join('x')} px: wasm time per frame median ${after.frame_ms_median.toFixed(2)} ms; ` +
  `animation frame period median ${median(gaps).toFixed(1)} ms`);
await browser.close();
server.close();
