// Prints the browser build's budgets: sizes of what the page downloads (raw and gzip), the
// time from navigation to the first frame, the frame time of the factory scene and the
// WebAssembly heap after a stretch of play (taps, collects, time passing).
//
//   node web/budgets.mjs [--minutes M]     (build first: ./dev web)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import * as h from './tests/harness.mjs';

const minutes = Number(process.argv[process.argv.indexOf('--minutes') + 1] || 3) || 3;
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;

for (const file of ['harborworks.wasm', 'harborworks.js', 'harborworks.data']) {
  const bytes = readFileSync(path.join(h.PAGE_ROOT, file));
  console.log(`${file}: ${mb(bytes.length)} (gzip ${mb(gzipSync(bytes, { level: 9 }).length)})`);
}

const { server, url } = await h.startPageServer();
const browser = await h.launchBrowser();
const { page, errors } = await h.openPhonePage(browser);
const firstFrameMs = await h.loadGame(page, url);
console.log(`navigation to first frame: ${firstFrameMs.toFixed(0)} ms`);
await h.waitForState(page, (s) => s.inMain);
await h.tapControl(page, 'FactoryUI/Lock/btnUpgrade');
await h.tapControl(page, 'Win_NewProductWindow/Root/btnOK');
const heap = () => page.evaluate(() => window.Module.HEAP8.length);
const start = await h.gameState(page);
console.log(`heap at the factory: ${mb(start.heapBytes)} in use, ${mb(await heap())} reserved`);

// Play: collect whenever there is coin, let time pass (up to 1 s of game time per frame).
await page.evaluate(() => window.Module._hw_test_max_frame_step(1.0));
const until = Date.now() + minutes * 60000;
let collects = 0;
while (Date.now() < until) {
  await page.waitForTimeout(5000);
  const s = await h.gameState(page);
  if (h.factory(s).coin > 0) {
    const b = await h.findObject(page, 'Win_MainWindow/Root/BG/BtnCollect');
    if (b && b.active) { await page.touchscreen.tap(b.x, b.y); ++collects; }
  }
}
const end = await h.gameState(page);
console.log(`after ${minutes} min of play (${end.frames} frames, ${collects} collects, gold ${end.dump.gold}):`);
console.log(`  frame time (game tick + drawing calls, CPU): average ${end.averageFrameMs.toFixed(1)} ms, worst ${end.worstFrameMs.toFixed(0)} ms`);
console.log(`  heap: ${mb(end.heapBytes)} in use, ${mb(await heap())} reserved`);
// An hour away and back: the offline hour is paid and the heap stays put.
await h.setHidden(page, true);
await h.advanceClock(page, 3600);
await h.setHidden(page, false);
await page.waitForTimeout(3000);
const away = await h.gameState(page);
console.log(`after an hour away: heap ${mb(away.heapBytes)} in use, ${mb(await heap())} reserved`);
console.log(`console errors: ${errors.length}`);
await browser.close();
server.close();
