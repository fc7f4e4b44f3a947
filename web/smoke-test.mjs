// The browser build played the way a phone plays it, in Debian's chromium (software WebGL2):
//   - the first frame is drawn within 5 s of opening the page, after at most 1.2 MB of download
//     as a server compressing with gzip sends it;
//   - while the build button shows its price paid, turning the phone re-lays the interface out
//     (the button is where the landscape layout puts it);
//   - a real touch tap on the button starts the first build, and after a reload the page's stored
//     game (IndexedDB) holds the advanced request;
//   - a second tab waits for the first instead of sharing the store; the canvas is drawn at most
//     two pixels a point.
// It prints three figures: the download gzipped, the first frame, the game's time a frame (in
// world 1's middle when HEARTHOLD_DESKTOP_GAME names a desktop build to play a game there).
// Screenshots are kept in the build folder's smoke/.
//
//   node web/smoke-test.mjs BUILD_DIR      CHROMIUM names the browser (default: chromium)
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {inflateSync, gzipSync} from 'node:zlib';

import {chromium} from 'playwright-core';

import {serve} from './serve.mjs';

const kRequestKey = 'WORLD_0_BUILDING_CURRENTREQUEST';
const kPortrait = {width: 390, height: 844};
const kFirstFrameLimitMs = 5000;
const kDownloadBudgetMB = 1.2;     // what a phone on a slow line fetches before the first frame
const kPaidFace = [111, 209, 86];  // the build button's face once its price is in hand
const kMinFacePixels = 2000;       // a face on a 390-point-wide phone has some 8 000
const kMidGameSeconds = 900;       // world 1 takes some half an hour of prompt play

const buildDir = process.argv[2];
if (!buildDir) {
  console.error('usage: node web/smoke-test.mjs BUILD_DIR');
  process.exit(2);
}
const shotsDir = join(buildDir, 'smoke');
mkdirSync(shotsDir, {recursive: true});
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
};

// ---- pictures ---------------------------------------------------------------------------------------
// Screenshots are 8-bit RGB or RGBA PNGs without interlacing: enough of PNG to read them.
function readPng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG layout');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  return {width, height, channels, pixels};
}

// The build button as a player finds it: the paid face's flat green in the lower part of the
// screen (the HUD's level bar, the only other green of that shade, sits at the top). Its middle
// band of pixels (the face's text and icons cut into it), or null when the face does not show.
function paidButton(picture) {
  const xs = [], ys = [];
  for (let y = Math.floor(picture.height * 0.55); y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const i = (y * picture.width + x) * picture.channels;
      if (kPaidFace.every((c, k) => Math.abs(picture.pixels[i + k] - c) <= 12)) {
        xs.push(x);
        ys.push(y);
      }
    }
  }
  if (xs.length < kMinFacePixels) return null;
  const range = (values) => {
    const sorted = values.sort((a, b) => a - b);
    return [sorted[Math.floor(sorted.length * 0.02)], sorted[Math.floor(sorted.length * 0.98)]];
  };
  const [x0, x1] = range(xs);
  const [y0, y1] = range(ys);
  return {x0, x1, y0, y1, centre: {x: (x0 + x1) / 2, y: (y0 + y1) / 2}, width: x1 - x0};
}

async function shot(page, name) {
  const bytes = await page.screenshot({path: join(shotsDir, `${name}.png`)});
  return readPng(bytes);
}

async function waitFor(what, seconds, poll) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    if (await what()) return true;
    if (Date.now() > until) return false;
    await new Promise((done) => setTimeout(done, poll));
  }
}

// ---- the page and its store --------------------------------------------------------------------------
async function firstFrame(page, limitMs) {
  try {
    await page.waitForFunction(() => window.Module && Module.hearthold && Module.hearthold.firstFrameMs !== null,
      null, {timeout: limitMs, polling: 50});
  } catch {
    return null;
  }
  return page.evaluate(() => Module.hearthold.firstFrameMs);
}

// The files of the page's stored game, read from IndexedDB as the next visit would find them.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((done, failed) => {
    const open = indexedDB.open(Module.hearthold.dataDirectory);
    open.onerror = () => failed(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          done(files);
          return;
        }
        if (at.value.contents) files[at.key] = Array.from(at.value.contents);
        at.continue();
      };
      cursor.onerror = () => failed(cursor.error);
    };
  }));
}

// The integer the stored game keeps under `key`, or null.
function storedInt(files, key) {
  const dir = mkdtempSync(join(tmpdir(), 'hearthold-store-'));
  try {
    for (const suffix of ['', '-wal']) {
      const contents = files[`/data/prefs.sqlite3${suffix}`];
      if (contents) writeFileSync(join(dir, `prefs.sqlite3${suffix}`), Buffer.from(contents));
    }
    if (!files['/data/prefs.sqlite3']) return null;
    const script = 'import sqlite3, sys\n' +
      'row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = ?", (sys.argv[2],)).fetchone()\n' +
      'print(row[0] if row else "")';
    const out = execFileSync('python3', ['-c', script, join(dir, 'prefs.sqlite3'), key]).toString().trim();
    return out === '' ? null : Number(out);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
}

// A store of world 1 in its middle: the desktop game plays a fresh game under its built-in player for
// a quarter of an hour of game time (a few seconds), headless, and the log is folded into the file.
function midGameStore(desktopGame) {
  const dir = mkdtempSync(join(tmpdir(), 'hearthold-midgame-'));
  execFileSync(desktopGame, ['--headless', '--autoplay', '--seconds', String(kMidGameSeconds), '--data-dir', dir],
    {stdio: 'ignore'});
  execFileSync('python3', ['-c', 'import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute("PRAGMA wal_checkpoint(TRUNCATE)")',
    join(dir, 'prefs.sqlite3')]);
  const bytes = readFileSync(join(dir, 'prefs.sqlite3'));
  rmSync(dir, {recursive: true, force: true});
  return bytes;
}

// The median time a frame of the page takes once it plays from `store`: the page runs once to lay
// its stored files out, the store is put in place of its own, and the page opens again on it.
async function midGameFrameMs(browser, phone, origin, store) {
  const context = await browser.newContext(phone);
  try {
    const first = await context.newPage();
    await first.goto(`${origin}/`);
    await firstFrame(first, kFirstFrameLimitMs);
    await first.waitForTimeout(2500);  // its files written back once
    await first.close();
    await new Promise((done) => setTimeout(done, 1500));
    const aside = await context.newPage();
    await aside.goto(`${origin}/store`);  // a page of the same site, without the game
    await aside.evaluate((bytes) => new Promise((done, failed) => {
      const open = indexedDB.open('/data');
      open.onerror = () => failed(open.error);
      open.onsuccess = () => {
        const db = open.result;
        const transaction = db.transaction('FILE_DATA', 'readwrite');
        const files = transaction.objectStore('FILE_DATA');
        files.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes)}, '/data/prefs.sqlite3');
        files.delete('/data/prefs.sqlite3-wal');
        files.delete('/data/prefs.sqlite3-shm');
        transaction.oncomplete = () => { db.close(); done(); };
        transaction.onerror = () => failed(transaction.error);
      };
    }), Array.from(store));
    await aside.close();
    await new Promise((done) => setTimeout(done, 500));
    const page = await context.newPage();
    await page.goto(`${origin}/`);
    if (await firstFrame(page, kFirstFrameLimitMs * 2) === null) return null;
    await page.waitForTimeout(4000);  // past the loading sequence, the village at work
    await shot(page, 'mid-game');
    await page.evaluate(() => { Module.hearthold.frameTimes.length = 0; });
    await page.waitForTimeout(3000);
    return median(await page.evaluate(() => Module.hearthold.frameTimes));
  } finally {
    await context.close();
  }
}

// ---- the run ------------------------------------------------------------------------------------------
const server = await serve(buildDir);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || 'chromium',
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const figures = {};
try {
  const phone = {viewport: kPortrait, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  // The download: every file the first visit fetches, as a server compressing with gzip sends it.
  const fetched = [];
  const onResponse = (response) => { if (response.ok()) fetched.push(response); };
  page.on('response', onResponse);
  await page.goto(`${origin}/`);
  figures.firstFrameMs = await firstFrame(page, kFirstFrameLimitMs);
  check(figures.firstFrameMs !== null, `the first frame is drawn within ${kFirstFrameLimitMs / 1000} s`);
  page.off('response', onResponse);
  const sizes = {};
  for (const response of fetched)
    sizes[new URL(response.url()).pathname.slice(1) || '/'] = gzipSync(await response.body()).length;
  figures.downloadMB = Object.values(sizes).reduce((a, b) => a + b, 0) / 1e6;
  check(figures.downloadMB <= kDownloadBudgetMB,
    `the first visit downloads at most ${kDownloadBudgetMB} MB gzipped (${figures.downloadMB.toFixed(3)} MB)`);
  await shot(page, 'first-frame');

  // A fresh player waits for the villagers to bring the first price.
  let button = null;
  const paid = await waitFor(async () => (button = paidButton(await shot(page, 'portrait'))) !== null, 120, 500);
  check(paid, 'the build button shows its price paid in portrait');

  // The frames of a game at work, the HUD and the villagers moving.
  await page.evaluate(() => { Module.hearthold.frameTimes.length = 0; });
  await page.waitForTimeout(3000);
  figures.frameMs = median(await page.evaluate(() => Module.hearthold.frameTimes));

  // Turned to landscape, the button is laid out again: whole on the wide screen, at the same scale.
  const landscapeSize = {width: kPortrait.height, height: kPortrait.width};
  await page.setViewportSize(landscapeSize);
  let wide = null;
  const turned = await waitFor(async () => {
    wide = paidButton(await shot(page, 'landscape'));
    return wide !== null && Math.abs(wide.width - button.width) <= 0.15 * button.width;
  }, 5, 250);
  check(turned, 'turned to landscape, the interface is laid out again: the build button shows whole' +
    (wide ? ` at (${wide.centre.x.toFixed(0)}, ${wide.centre.y.toFixed(0)})` : ''));
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === landscapeSize.width && canvas[1] === landscapeSize.height,
    `the canvas follows the turn (${canvas.join(' x ')})`);
  await page.setViewportSize(kPortrait);
  let upright = null;
  await waitFor(async () => (upright = paidButton(await shot(page, 'portrait-again'))) !== null, 5, 250);
  button = upright || button;

  // A finger on the button: the first build starts, and the page stores it.
  check((storedInt(await storedFiles(page), kRequestKey) || 0) === 0, 'no request is stored as advanced before the tap');
  if (button) await page.touchscreen.tap(button.centre.x, button.centre.y);
  const stored = await waitFor(async () => (storedInt(await storedFiles(page), kRequestKey) || 0) >= 1, 10, 500);
  check(stored, 'the tap on the build button advanced the request, stored within 10 s');
  await shot(page, 'after-tap');

  // The reload finds it.
  await page.reload();
  check(await firstFrame(page, kFirstFrameLimitMs) !== null, 'the game starts again after a reload');
  const kept = storedInt(await storedFiles(page), kRequestKey);
  check(kept >= 1, `after the reload the stored game holds the advanced request (${kept})`);
  await page.waitForTimeout(1500);
  await shot(page, 'after-reload');

  // A second tab on the same store waits for the first one to close.
  const second = await context.newPage();
  await second.goto(`${origin}/`);
  const early = await firstFrame(second, 2000);
  const waiting = await second.evaluate(() => !document.getElementById('message').hidden);
  check(early === null && waiting, 'a second tab does not start while the first holds the store, and says so');
  await shot(second, 'second-tab');
  await page.close();
  check(await firstFrame(second, kFirstFrameLimitMs * 2) !== null, 'the second tab starts once the first is closed');
  await second.close();

  // A return: a new tab on the stored game, its font's glyphs baked at the first visit. Software
  // rendering takes a while to tear the closed tab's graphics down, and holds up a page opened
  // meanwhile: the return comes a moment later, as a player's would.
  await new Promise((done) => setTimeout(done, 1500));
  const back = await context.newPage();
  await back.goto(`${origin}/`);
  figures.returnFirstFrameMs = await firstFrame(back, kFirstFrameLimitMs);
  await context.close();

  // A dense screen is drawn at two pixels a point at most.
  const dense = await browser.newContext({...phone, deviceScaleFactor: 3});
  const densePage = await dense.newPage();
  await densePage.goto(`${origin}/`);
  await firstFrame(densePage, kFirstFrameLimitMs * 2);
  const denseCanvas = await densePage.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(denseCanvas[0] === 2 * kPortrait.width && denseCanvas[1] === 2 * kPortrait.height,
    `at three device pixels a point the canvas is drawn at two (${denseCanvas.join(' x ')})`);
  await dense.close();

  // World 1 in its middle, when a desktop build is at hand to play it there.
  if (process.env.HEARTHOLD_DESKTOP_GAME) {
    figures.midGameFrameMs = await midGameFrameMs(browser, phone, origin, midGameStore(process.env.HEARTHOLD_DESKTOP_GAME));
    check(figures.midGameFrameMs !== null, 'the page plays a stored game of world 1 in its middle');
  }

  console.log('');
  console.log(`download gzipped: ${figures.downloadMB.toFixed(3)} MB (budget ${kDownloadBudgetMB} MB; ` +
    Object.entries(sizes).map(([file, size]) => `${file} ${(size / 1e3).toFixed(0)} KB`).join(', ') + ')');
  console.log(`first frame: ${figures.firstFrameMs === null ? 'none' : (figures.firstFrameMs / 1000).toFixed(2) + ' s'}` +
    ' from opening the page on 127.0.0.1 (budget 1.5 s); ' +
    `${figures.returnFirstFrameMs === null ? 'none' : (figures.returnFirstFrameMs / 1000).toFixed(2) + ' s'} at a return`);
  const midGame = figures.midGameFrameMs ? `${figures.midGameFrameMs.toFixed(2)} ms in world 1's middle`
    : "world 1's middle not played (HEARTHOLD_DESKTOP_GAME names the desktop build that plays it there)";
  console.log(`game time a frame: median ${midGame}, ${figures.frameMs.toFixed(2)} ms at a fresh start ` +
    '(budget 3 ms), drawing calls included');
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`\nthe browser smoke test failed: ${failures.length} check(s); screenshots in ${shotsDir}`);
  process.exit(1);
}
console.log(`\nscreenshots in ${shotsDir}`);
