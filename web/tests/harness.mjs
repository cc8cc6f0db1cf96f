// What the browser tests share: the page's server (the same one ./dev serve runs), Debian's
// Chromium driven by playwright-core on a phone-sized touch screen, a fresh game per test, the
// page's test hooks, and reading pixels out of screenshots.
import { existsSync, readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The QA page (the game with its test hooks) is what the tests play; the shipped page beside
// it has no hooks.
export const SHIPPED_ROOT = process.env.HW_WEB_ROOT || path.join(here, '..', '..', 'build', 'web');
export const PAGE_ROOT = path.join(SHIPPED_ROOT, 'qa');

// A phone: 390 x 844 CSS pixels at three device pixels each, touch, mobile viewport.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// Chromium from HW_CHROMIUM or the PATH (Debian's package); playwright never downloads one.
export function findChromium() {
  const candidates = [process.env.HW_CHROMIUM, 'chromium', 'chromium-browser', 'google-chrome'];
  for (const name of candidates.filter(Boolean)) {
    if (name.includes('/')) {
      if (existsSync(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  throw new Error('no Chromium found: install it (./dev setup) or set HW_CHROMIUM');
}

export async function launchBrowser() {
  const args = ['--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  // The sandbox cannot run as root (CI runs as root); everyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

export async function startPageServer(root = PAGE_ROOT) {
  if (!existsSync(path.join(root, 'harborworks.wasm'))) {
    throw new Error(`no game in ${root}: build it with ./dev web`);
  }
  return startServer({ root, host: '127.0.0.1', port: 0 });
}

// A phone-sized page that records every console error and uncaught exception.
export async function openPhonePage(browser, options = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { context, page, errors };
}

// Opens the game's test page and waits for its first frame; the milliseconds from navigation
// to the first frame are returned.
export async function loadGame(page, url, timeout = 90000) {
  await page.goto(`${url}?hwtest`);
  // Software rendering draws a few frames a second: game time follows the clock anyway.
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout });
  await page.evaluate(() => window.Module._hw_test_max_frame_step(0.5));
  await page.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout });
  return page.evaluate(() => window.hwFirstFrameMs);
}

// The page's server and the browser for every test of one file: started before its first test
// and closed after its last. `url` and `browser` of the returned object are set once the file's
// `before` hook has run.
export function sharedBrowser() {
  const shared = { server: null, url: null, browser: null };
  before(async () => {
    ({ server: shared.server, url: shared.url } = await startPageServer());
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return shared;
}

// A fresh phone (empty storage) with the game loaded and playing, closed after the test `t`:
// { context, page, errors, warnings, firstFrameMs, state } (console warnings and errors kept).
export async function freshGame(shared, t) {
  const phone = await openPhonePage(shared.browser);
  t.after(() => phone.context.close().catch(() => {}));
  const warnings = [];
  phone.page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
  const firstFrameMs = await loadGame(phone.page, shared.url);
  const state = await waitForState(phone.page, (s) => s.inMain);
  return { ...phone, warnings, firstFrameMs, state };
}

export async function gameState(page) {
  return page.evaluate(() => JSON.parse(window.Module.UTF8ToString(window.Module._hw_test_state())));
}

export async function waitForState(page, predicate, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const state = await gameState(page);
    if (predicate(state)) return state;
    if (Date.now() - start > timeout) {
      throw new Error(`the game did not reach the expected state: ${JSON.stringify(state).slice(0, 600)}`);
    }
    await page.waitForTimeout(100);
  }
}

// Where an object of the game is (CSS pixels in the page), or null when it is not there.
export async function findObject(page, objectPath) {
  return page.evaluate((p) => {
    const M = window.Module;
    const size = M.lengthBytesUTF8(p) + 1;
    const ptr = M._malloc(size);
    M.stringToUTF8(p, ptr, size);
    const box = JSON.parse(M.UTF8ToString(M._hw_test_find(ptr)));
    M._free(ptr);
    if (!box.found) return null;
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { ...box, left: box.left + r.left, top: box.top + r.top,
             x: box.left + r.left + box.width / 2, y: box.top + r.top + box.height / 2 };
  }, objectPath);
}

export async function advanceClock(page, seconds) {
  await page.evaluate((s) => window.Module._hw_test_advance_clock(s), seconds);
}

// The tab is hidden (as when the player switches apps) or shown again. Headless Chromium has
// no other tab to switch to, so the page's visibility is overridden and its event sent.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// ---- screenshots
// Decodes an 8-bit RGB or RGBA PNG (what Chromium writes) into { width, height, rgba }.
export function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error('PNG: only 8-bit, non-interlaced');
      colorType = data[9];
    } else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    pos += 12 + length;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error(`PNG: colour type ${colorType} not read`);
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      rgba[o] = line[x * channels];
      rgba[o + 1] = line[x * channels + 1];
      rgba[o + 2] = line[x * channels + 2];
      rgba[o + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(prev);
  }
  return { width, height, rgba };
}

// The colour at CSS pixel (x, y) of a screenshot taken at `scale` device pixels per CSS pixel.
export function pixelAt(image, x, y, scale = PHONE.deviceScaleFactor) {
  const px = Math.min(image.width - 1, Math.max(0, Math.round(x * scale)));
  const py = Math.min(image.height - 1, Math.max(0, Math.round(y * scale)));
  const o = (py * image.width + px) * 4;
  return [image.rgba[o], image.rgba[o + 1], image.rgba[o + 2]];
}

export function hex(color) {
  const v = parseInt(color.replace('#', ''), 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

export function colorDistance(a, b) {
  return Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2]));
}

// Plays driver commands through the game's controls (what a press of that control does).
export async function playControls(page, script) {
  return page.evaluate((text) => {
    const M = window.Module;
    const size = M.lengthBytesUTF8(text) + 1;
    const ptr = M._malloc(size);
    M.stringToUTF8(text, ptr, size);
    const answer = M.UTF8ToString(M._hw_test_control(ptr));
    M._free(ptr);
    return answer;
  }, script);
}

export function factory(state, index = 0) {
  return state.dump.factories[index];
}

// Waits until the object at `objectPath` is on screen and active, and its place has settled
// (a panel sliding or popping in is waited out); returns its box.
export async function waitForControl(page, objectPath, timeout = 60000) {
  const start = Date.now();
  let last = null;
  for (;;) {
    const box = await findObject(page, objectPath);
    if (box && box.active && box.width > 0 && last &&
        Math.abs(box.x - last.x) < 0.5 && Math.abs(box.y - last.y) < 0.5 &&
        Math.abs(box.width - last.width) < 0.5) {
      return box;
    }
    last = box && box.active ? box : null;
    if (Date.now() - start > timeout) {
      throw new Error(`${objectPath} is not on screen: ${JSON.stringify(box)}`);
    }
    await page.waitForTimeout(250);
  }
}

// A finger's tap at the centre of the control.
export async function tapControl(page, objectPath) {
  const box = await waitForControl(page, objectPath);
  await page.touchscreen.tap(box.x, box.y);
  return box;
}

// Where a file of the packed assets lies in harborworks.data ({ start, end } in bytes), read
// from the package list in harborworks.js.
export function packedFile(name) {
  const script = readFileSync(path.join(PAGE_ROOT, 'harborworks.js'), 'utf8');
  const at = script.search(new RegExp(`"filename":\\s*"${name.replace(/[.]/g, '\\.')}"`));
  if (at < 0) throw new Error(`${name} is not in the packed assets`);
  const entry = script.slice(script.lastIndexOf('{', at), script.indexOf('}', at) + 1);
  const { start, end } = JSON.parse(entry);
  return { start, end };
}

// ---- what the interface draws
// Every element the interface draws under the objects named `name` (a canvas such as
// "FactoryUI" or "LevelUp", a window such as "Win_ShopWindow"), in draw order, with its
// screen box in CSS pixels (the page's test hook).
export async function graphics(page, name) {
  return page.evaluate((n) => {
    const M = window.Module;
    const size = M.lengthBytesUTF8(n) + 1;
    const ptr = M._malloc(size);
    M.stringToUTF8(n, ptr, size);
    const list = JSON.parse(M.UTF8ToString(M._hw_test_graphics(ptr)));
    M._free(ptr);
    const r = document.getElementById('canvas').getBoundingClientRect();
    return list.map((e) => ({ ...e, left: e.left + r.left, top: e.top + r.top }));
  }, name);
}

// The device pixels of a CSS box of a shot, cut to the shot, with `inset` (a share of each
// side) left out: [x0, y0, x1, y1), or null when nothing is left.
function pixelBox(image, box, inset, scale) {
  const x0 = Math.max(0, Math.round((box.left + box.width * inset) * scale));
  const y0 = Math.max(0, Math.round((box.top + box.height * inset) * scale));
  const x1 = Math.min(image.width, Math.round((box.left + box.width * (1 - inset)) * scale));
  const y1 = Math.min(image.height, Math.round((box.top + box.height * (1 - inset)) * scale));
  return x1 > x0 && y1 > y0 ? [x0, y0, x1, y1] : null;
}

// The mean colour of the middle of a box (a quarter of each side left out: sprites' rounded
// corners and outlines).
export function meanColor(image, box, { inset = 0.25, scale = PHONE.deviceScaleFactor } = {}) {
  const b = pixelBox(image, box, inset, scale);
  if (!b) return null;
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = b[1]; y < b[3]; ++y) {
    for (let x = b[0]; x < b[2]; ++x) {
      const o = (y * image.width + x) * 4;
      sum[0] += image.rgba[o];
      sum[1] += image.rgba[o + 1];
      sum[2] += image.rgba[o + 2];
      ++n;
    }
  }
  return sum.map((v) => Math.round(v / n));
}

// The share of a box's pixels drawn in (about) `color`: how much of a text's box its letters
// cover.
export function inkShare(image, box, color, { tolerance = 70, scale = PHONE.deviceScaleFactor } = {}) {
  const b = pixelBox(image, box, 0, scale);
  if (!b) return 0;
  let ink = 0;
  let n = 0;
  for (let y = b[1]; y < b[3]; ++y) {
    for (let x = b[0]; x < b[2]; ++x) {
      const o = (y * image.width + x) * 4;
      if (colorDistance([image.rgba[o], image.rgba[o + 1], image.rgba[o + 2]], color) <= tolerance) ++ink;
      ++n;
    }
  }
  return ink / n;
}

// Compares what two shots of the same screen show where the layout puts each element: the
// middle of every image in the same colour, every text's letters covering about as much of
// its box. Returns { compared, inked, differences: [text...] }; elements too small, faded
// out or off the screen are left out.
export function compareElements(shot, reference, elements, { scale = PHONE.deviceScaleFactor } = {}) {
  const out = { compared: 0, inked: 0, differences: [] };
  const screen = { width: shot.width / scale, height: shot.height / scale };
  for (const e of elements) {
    const visible = {
      left: Math.max(0, e.left), top: Math.max(0, e.top),
      right: Math.min(screen.width, e.left + e.width), bottom: Math.min(screen.height, e.top + e.height),
    };
    if (e.alpha < 0.5 || visible.right - visible.left < 4 || visible.bottom - visible.top < 4) continue;
    const box = { left: visible.left, top: visible.top, width: visible.right - visible.left,
                  height: visible.bottom - visible.top };
    const name = `${e.path} (${e.kind}${e.text !== undefined ? ` "${e.text}"` : ''} at ${box.left.toFixed(0)},${box.top.toFixed(0)} ${box.width.toFixed(0)}x${box.height.toFixed(0)})`;
    ++out.compared;
    if (e.kind === 'text') {
      const seen = inkShare(shot, box, hex(e.color));
      const want = inkShare(reference, box, hex(e.color));
      if (want >= 0.02) ++out.inked;
      if (Math.abs(seen - want) > 0.04 + 0.35 * want) {
        out.differences.push(`${name}: letters cover ${(seen * 100).toFixed(1)}% of the box, ${(want * 100).toFixed(1)}% on the desktop`);
      }
    } else {
      const seen = meanColor(shot, box);
      const want = meanColor(reference, box);
      if (!seen || !want) continue;
      if (colorDistance(seen, want) > 40) {
        out.differences.push(`${name}: colour ${seen} where the desktop shows ${want}`);
      }
    }
  }
  return out;
}

// The elements under `name` once `ready` holds for them.
export async function waitForGraphics(page, name, ready, timeout = 60000) {
  const start = Date.now();
  for (;;) {
    const list = await graphics(page, name);
    if (ready(list)) return list;
    if (Date.now() - start > timeout) {
      throw new Error(`${name} never showed what was expected: ${JSON.stringify(list).slice(0, 600)}`);
    }
    await page.waitForTimeout(200);
  }
}
