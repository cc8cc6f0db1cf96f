// The game in a phone's browser: headless Chromium on a 390 x 844 touch screen at three device
// pixels per point loads the page from the game's own server and plays.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const shared = h.sharedBrowser();
const freshGame = (t) => h.freshGame(shared, t);

describe('loading', () => {
  test('the loading bar fills and hands over to the factory on the first frame', async (t) => {
    const { context, page, errors } = await h.openPhonePage(shared.browser);
    t.after(() => context.close().catch(() => {}));
    // Before the game's script runs, the page shows the loading bar over the canvas.
    await page.route('**/harborworks.js', async (route) => {
      const bar = await page.evaluate(() => ({
        shown: !document.getElementById('loading').classList.contains('done'),
        role: document.getElementById('loading').getAttribute('role'),
      }));
      assert.deepEqual(bar, { shown: true, role: 'progressbar' });
      await route.continue();
    });
    const firstFrameMs = await h.loadGame(page, shared.url);
    const loading = await page.evaluate(() => {
      const el = document.getElementById('loading');
      return { done: el.classList.contains('done'), value: el.getAttribute('aria-valuenow'),
               shown: getComputedStyle(el).display !== 'none' };
    });
    assert.deepEqual(loading, { done: true, value: '100', shown: false });
    const state = await h.waitForState(page, (s) => s.inMain);
    assert.equal(state.dump.curWorldID > 0, true);
    console.log(`# budget: navigation to first frame ${firstFrameMs.toFixed(0)} ms`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a second launch downloads nothing again: every file is revalidated, brotli on the way', async (t) => {
    // What the server does for a browser without the offline copy (the service worker's own
    // launches come from its cache: 'after a first visit the game starts with the network off').
    const context = await shared.browser.newContext({ ...h.PHONE, serviceWorkers: 'block' });
    t.after(() => context.close().catch(() => {}));
    // The bytes that crossed the network for one launch, by file.
    async function launch() {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      const urls = new Map();
      const bytes = {};
      const statuses = {};
      cdp.on('Network.responseReceived', (e) => {
        urls.set(e.requestId, new URL(e.response.url).pathname.slice(1) || 'index.html');
        statuses[urls.get(e.requestId)] = [e.response.status, e.response.headers['content-encoding'] || e.response.headers['Content-Encoding']];
      });
      cdp.on('Network.loadingFinished', (e) => {
        const name = urls.get(e.requestId);
        if (name) bytes[name] = (bytes[name] || 0) + e.encodedDataLength;
      });
      await h.loadGame(page, shared.url);
      const total = Object.values(bytes).reduce((a, b) => a + b, 0);
      const playingMs = await page.evaluate(() => window.hwPlayingMs);
      await page.close();
      return { bytes, total, statuses, playingMs };
    }
    const first = await launch();
    assert.equal(first.statuses['harborworks.wasm'][1], 'br');
    assert.equal(first.statuses['harborworks.data'][1], 'br');
    const second = await launch();
    // Each file is asked again and answered "not modified": its headers alone cross.
    for (const file of ['index.html', 'page.js', 'harborworks.js', 'harborworks.wasm', 'harborworks.data']) {
      assert.ok(first.bytes[file] > 400, `${file} came on the first visit`);
      assert.ok(second.bytes[file] < 400, `${file}: ${second.bytes[file]} bytes on the second launch`);
    }
    assert.ok(second.total < 20000, `the second launch moved ${second.total} bytes`);
    console.log(`# budget: first visit ${(first.total / 1048576).toFixed(2)} MB (${JSON.stringify(first.bytes)}), ` +
                `play after ${first.playingMs.toFixed(0)} ms; second launch ${(second.total / 1024).toFixed(1)} KB, ` +
                `play after ${second.playingMs.toFixed(0)} ms`);
  });

  test('a failed download of any of the game\'s files says so and a retry starts the game', async (t) => {
    for (const file of ['harborworks-files.json', 'harborworks.js', 'harborworks.wasm', 'harborworks.data']) {
      const { context, page } = await h.openPhonePage(shared.browser, { serviceWorkers: 'block' });
      let failed = 0;
      await page.route(`**/${file}`, async (route) => {
        if (failed++ === 0) await route.abort('internetdisconnected');
        else await route.continue();
      });
      await page.goto(`${shared.url}?hwtest`);
      if (file === 'harborworks-files.json') {
        // Only the bar's sizes: the game loads without them.
        await page.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
      } else {
        await page.waitForFunction(() => document.body.dataset.state === 'offline', null, { timeout: 60000 });
        assert.match(await page.locator('#message-text').textContent(), /could not be downloaded/, file);
        assert.equal(await page.locator('#message-action').textContent(), 'Try again');
        await page.locator('#message-action').tap();
        await page.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
      }
      assert.equal(failed, file === 'harborworks-files.json' ? 1 : 2, `${file}: fetched ${failed} times`);
      await context.close();
    }
  });

  test('a browser without WebGL 2 gets a clear message instead of the game', async (t) => {
    const { context, page, errors } = await h.openPhonePage(shared.browser);
    t.after(() => context.close().catch(() => {}));
    await page.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    });
    await page.goto(shared.url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), /needs WebGL 2/);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('the screen', () => {
  test('the canvas fills the phone at three pixels per point and follows a rotation', async (t) => {
    const { context, page, errors } = await freshGame(t);
    const size = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { css: [r.left, r.top, r.width, r.height], pixels: [c.width, c.height],
               scrollable: document.scrollingElement.scrollHeight > innerHeight };
    });
    assert.deepEqual(await size(), { css: [0, 0, 390, 844], pixels: [1170, 2532], scrollable: false });
    const state = await h.gameState(page);
    assert.ok(state.frames > 0);

    // Turned sideways the game stays portrait: a full-height column, pixels to match.
    await page.setViewportSize({ width: 844, height: 390 });
    const width = 390 * 9 / 16;
    await page.waitForFunction((w) => {
      const c = document.getElementById('canvas');
      return Math.abs(c.width - Math.round(w * 3)) <= 3 && c.height === 1170;
    }, width);
    const sideways = await size();
    assert.ok(Math.abs(sideways.css[2] - width) < 1, `column width ${sideways.css[2]}`);
    assert.ok(Math.abs(sideways.css[0] - (844 - width) / 2) < 1, 'the column is centred');
    // A phone held sideways is asked to turn upright; upright again, the game is back.
    const turn = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    assert.equal(await turn(), 'flex');
    assert.match(await page.locator('#turn').textContent(), /Turn your phone upright to play/);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForFunction(() => document.getElementById('canvas').width === 1170);
    assert.equal(await turn(), 'none');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a screenshot shows the wallet bar and the CEO button where the layout puts them', async (t) => {
    const { context, page, errors } = await freshGame(t);
    await page.waitForTimeout(300);  // a few frames on the settled layout
    const image = h.decodePng(await page.screenshot());
    assert.deepEqual([image.width, image.height], [1170, 2532]);

    // The wallet bar across the top: its dark panel where the layout puts it, the scene's
    // light sky below it.
    const bar = await h.findObject(page, 'Win_TopDataWindow/Root/up/BG');
    assert.ok(bar, 'the wallet bar is on screen');
    assert.ok(bar.top >= 0 && bar.top < 80 && bar.width > 300, `bar at ${JSON.stringify(bar)}`);
    const ink = h.pixelAt(image, bar.x, bar.y);
    const sky = h.pixelAt(image, bar.x, bar.top + bar.height + 30);
    assert.ok(Math.max(...ink) < 120, `bar panel ${ink}`);
    assert.ok(Math.max(...sky) > Math.max(...ink) + 60, `sky ${sky} under the bar ${ink}`);

    // The CEO button below it on the left: a blue pill where the main window's layout puts it.
    const ceo = await h.findObject(page, 'Win_MainWindow/Root/LeftPanel/CEO/Ceo00/BtnCeo');
    assert.ok(ceo && ceo.active, 'the CEO button is on screen');
    assert.ok(ceo.left < 195 && ceo.top > bar.top + bar.height, `CEO button at ${JSON.stringify(ceo)}`);
    // Its blue face, halfway between its centre and its left edge (the centre holds a portrait).
    const face = h.pixelAt(image, ceo.left + ceo.width * 0.12, ceo.y);
    assert.ok(face[2] > face[0] + 40, `CEO button ${face}`);
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe('a phone\'s notch and home strip', () => {
  test('the wallet bar and the bottom buttons move clear of the safe-area insets', async (t) => {
    const { context, page, errors } = await freshGame(t);
    await openFirstFloor(page);
    const where = async () => ({
      bar: await h.waitForControl(page, 'Win_TopDataWindow/Root/up/BG'),
      collect: await h.waitForControl(page, 'Win_MainWindow/Root/BG/BtnCollect'),
      shop: await h.waitForControl(page, 'Win_MainWindow/Root/BG/BtnShop'),
    });
    const plain = await where();
    // A 47-point notch and a 34-point home strip, as on a recent phone.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
    await page.waitForFunction(() => window.hwSafeInsets && window.hwSafeInsets[1] === 47);
    await page.waitForTimeout(500);
    const safe = await where();
    assert.ok(safe.bar.top >= 47, `the bar at ${safe.bar.top}`);
    assert.ok(Math.abs(safe.bar.top - plain.bar.top - 47) < 2, `the bar moved from ${plain.bar.top} to ${safe.bar.top}`);
    for (const b of ['collect', 'shop']) {
      const bottom = safe[b].top + safe[b].height;
      assert.ok(bottom <= 844 - 34, `${b} ends at ${bottom}`);
      assert.ok(Math.abs((plain[b].top - safe[b].top) - 34) < 2, `${b} moved up by ${plain[b].top - safe[b].top}`);
    }
    // Drawn where the layout now puts them: the bar's dark panel below the notch, the sky above.
    const image = h.decodePng(await page.screenshot());
    assert.ok(Math.max(...h.pixelAt(image, safe.bar.x, safe.bar.y)) < 120, 'the bar panel is drawn');
    assert.deepEqual(errors, []);
  });
});

// The player opens the first floor: a tap on the factory panel's button, then OK on the new
// product's window.
async function openFirstFloor(page) {
  await h.tapControl(page, 'FactoryUI/Lock/btnUpgrade');
  const open = await h.waitForState(page, (s) => h.factory(s).floors[0].lv === 1);
  await h.tapControl(page, 'Win_NewProductWindow/Root/btnOK');
  return open;
}

describe('playing and keeping progress', () => {
  test('taps open the first floor and collect its coin', async (t) => {
    const { page, errors } = await freshGame(t);
    assert.equal(h.factory(await h.gameState(page)).floors[0].lv, 0);

    // The factory's panel in the scene offers the first floor (free, no build time); the new
    // product is announced and its OK button closes the window.
    const open = await openFirstFloor(page);
    assert.equal(h.factory(open).floors[1].lv, 0, 'one tap opened one floor');

    // Products reach the ship and fill the factory's coin; the main window's collect button
    // at the bottom pays it into the wallet.
    const earned = await h.waitForState(page, (s) => h.factory(s).coin > 0);
    assert.equal(earned.dump.gold, 0);
    const collect = await h.tapControl(page, 'Win_MainWindow/Root/BG/BtnCollect');
    assert.ok(collect.top > 844 / 2, `the collect button sits low: ${JSON.stringify(collect)}`);
    const collected = await h.waitForState(page, (s) => s.dump.gold > 0);
    assert.ok(collected.dump.gold >= h.factory(earned).coin, `gold ${collected.dump.gold}`);
    assert.deepEqual(errors, []);
  });

  test('progress survives a reload and a closed tab', async (t) => {
    const { context, page, errors } = await freshGame(t);
    assert.equal(h.factory(await h.gameState(page)).floors[0].lv, 0);
    await openFirstFloor(page);
    assert.equal(await h.playControls(page, 'give gold 1234'), '');
    const played = await h.waitForState(page, (s) => h.factory(s).floors[0].lv === 1);
    assert.equal(played.dump.gold, 1234);

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    const reloaded = await h.waitForState(page, (s) => s.inMain);
    assert.equal(h.factory(reloaded).floors[0].lv, 1);
    assert.equal(reloaded.dump.gold, 1234);

    // The tab closes; a new one on the same site finds the game as it was.
    await page.close();
    const again = await context.newPage();
    again.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    again.on('pageerror', (e) => errors.push(String(e)));
    await h.loadGame(again, shared.url);
    const reopened = await h.waitForState(again, (s) => s.inMain);
    assert.equal(h.factory(reopened).floors[0].lv, 1);
    assert.equal(reopened.dump.gold, 1234);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a hidden tab is a pause (no frame, no sound, the game saved): the return pays offline income', async (t) => {
    const { context, page, errors } = await freshGame(t);
    await openFirstFloor(page);
    const open = await h.waitForState(page, (s) => h.factory(s).secondIncome > 0);
    const before = h.factory(open).coin;

    // Sound plays once the player has touched the page.
    const sound = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === 'running', null, { timeout: 20000 });

    await h.setHidden(page, true);
    // Leaving saved the game with the time the player left; frames and sound stop.
    const saved = await page.evaluate(() => JSON.parse(localStorage.getItem('harborworks.prefs')));
    assert.ok(saved.values.OfflineDate, 'the leave time is stored');
    assert.equal(await sound(), 'suspended');
    const framesHidden = (await h.gameState(page)).frames;
    await page.waitForTimeout(1000);
    assert.equal((await h.gameState(page)).frames, framesHidden, 'no frame runs while hidden');
    await h.advanceClock(page, 120);
    await h.setHidden(page, false);
    await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running');

    const back = await h.waitForState(page, (s) => h.factory(s).coin >= before + 100);
    // Two minutes at the floor's income (below the offline cap): the coin grew by that.
    const gained = h.factory(back).coin - before;
    const income = h.factory(open).secondIncome;
    assert.ok(gained >= 120 * income * 0.1 * 0.9, `gained ${gained} at ${income}/s`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('an unreadable saved game is kept aside and a new game starts', async (t) => {
    const phone = await h.openPhonePage(shared.browser);
    t.after(() => phone.context.close().catch(() => {}));
    const { page, errors } = phone;
    await page.addInitScript(() => {
      if (!localStorage.getItem('harborworks.prefs')) localStorage.setItem('harborworks.prefs', '{"values": [oops');
    });
    await h.loadGame(page, shared.url);
    const state = await h.waitForState(page, (s) => s.inMain);
    assert.equal(h.factory(state).floors[0].lv, 0);
    const kept = await page.evaluate(() => localStorage.getItem('harborworks.prefs.unreadable'));
    assert.equal(kept, '{"values": [oops');
    assert.equal(errors.length, 1, errors.join('\n'));
    assert.match(errors[0], /Saved game in browser storage is unreadable/);
  });

  test('a full browser storage keeps the game playing and saves once there is room', async (t) => {
    const { page, errors } = await freshGame(t);
    const storedGold = () => page.evaluate(() => {
      const text = localStorage.getItem('harborworks.prefs');
      return text ? JSON.parse(text).values.Gold?.[1] : undefined;
    });
    await page.evaluate(() => {
      window.hwRealSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function () {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    assert.equal(await h.playControls(page, 'give gold 555'), '');
    const playing = await h.waitForState(page, (s) => s.dump.gold === 555);
    assert.ok(playing.inMain);
    await page.waitForTimeout(1500);
    assert.notEqual(await storedGold(), '555', 'nothing half-written while the storage is full');

    await page.evaluate(() => { Storage.prototype.setItem = window.hwRealSetItem; });
    // The store retries on its own (every 2 s): the whole pending batch lands.
    await page.waitForFunction(() => {
      const text = localStorage.getItem('harborworks.prefs');
      return text && JSON.parse(text).values.Gold?.[1] === '555';
    }, null, { timeout: 60000 });
    assert.ok(errors.length >= 1, 'the refusal is logged');
    for (const e of errors) assert.match(e, /progress cannot be saved right now/);
  });
});

describe('installable and offline', () => {
  test('a web app manifest with the phone sizes of its icons, and an apple-touch-icon', async (t) => {
    const { context, page } = await h.openPhonePage(shared.browser);
    t.after(() => context.close().catch(() => {}));
    await page.goto(shared.url);
    const links = await page.evaluate(() => ({
      manifest: document.querySelector('link[rel=manifest]')?.href,
      apple: document.querySelector('link[rel=apple-touch-icon]')?.href,
    }));
    const manifest = await (await page.request.get(links.manifest)).json();
    assert.equal(manifest.name, 'Harborworks');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(manifest.theme_color && manifest.background_color);
    for (const icon of manifest.icons) {
      const png = h.decodePng(await (await page.request.get(new URL(icon.src, links.manifest).href)).body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512', '512x512']);
    assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'));
    const apple = h.decodePng(await (await page.request.get(links.apple)).body());
    assert.deepEqual([apple.width, apple.height], [180, 180]);
  });

  test('after a first visit the game starts with the network off', async (t) => {
    const context = await shared.browser.newContext(h.PHONE);
    t.after(() => context.close().catch(() => {}));
    const first = await context.newPage();
    await h.loadGame(first, shared.url);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();

    await context.setOffline(true);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await h.loadGame(page, shared.url);
    const state = await h.waitForState(page, (s) => s.inMain);
    assert.ok(state.frames > 0);
    assert.deepEqual(errors, []);
  });
});

describe('the shipped page', () => {
  test('has no QA controls: no driver commands, no clock to move, whatever the address says', async (t) => {
    const { server, url } = await h.startPageServer(h.SHIPPED_ROOT);
    t.after(() => server.close());
    const { context, page, errors } = await h.openPhonePage(shared.browser);
    t.after(() => context.close().catch(() => {}));
    await page.goto(`${url}?hwtest`);
    await page.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
    const hooks = await page.evaluate(() => Object.keys(window.Module).filter((k) => /^_hw_test/.test(k)));
    assert.deepEqual(hooks, []);
    const exported = await page.evaluate(() => Object.keys(window.Module.asm || {}).length);
    assert.ok(exported > 0);
    assert.deepEqual(errors, []);
  });
});

describe('storage the player controls', () => {
  test('a browser that refuses the site any storage: the game plays and says progress is not kept', async (t) => {
    const phone = await h.openPhonePage(shared.browser);
    t.after(() => phone.context.close().catch(() => {}));
    const { page, errors } = phone;
    await page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
      });
    });
    await h.loadGame(page, shared.url);
    await h.waitForState(page, (s) => s.inMain);
    // The message tip says so over the factory, as it does for a full storage.
    const tip = await h.waitForGraphics(page, 'Win_MsgTipWindow',
      (list) => list.some((e) => e.kind === 'text' && e.text === 'Progress cannot be saved right now'));
    assert.ok(tip.length > 0);
    // The game plays on the values in memory.
    assert.equal(await h.playControls(page, 'give gold 77'), '');
    assert.equal((await h.waitForState(page, (s) => s.dump.gold === 77)).dump.gold, 77);
    assert.ok(errors.length >= 1);
    for (const e of errors) assert.match(e, /refuses this site any storage|progress cannot be saved right now|events/i);
  });

  test('the browser is asked to keep the site\'s storage once the player has played', async (t) => {
    const phone = await h.openPhonePage(shared.browser);
    t.after(() => phone.context.close().catch(() => {}));
    const { page } = phone;
    await page.addInitScript(() => {
      window.hwPersistAsked = 0;
      navigator.storage.persisted = async () => false;
      navigator.storage.persist = async () => { window.hwPersistAsked += 1; return true; };
    });
    await h.loadGame(page, shared.url);
    await h.waitForState(page, (s) => s.inMain);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.hwPersistAsked), 0, 'not before the player has played');
    await h.tapControl(page, 'FactoryUI/Lock/btnUpgrade');
    await page.waitForFunction(() => window.hwPersistAsked === 1);
    await h.tapControl(page, 'Win_NewProductWindow/Root/btnOK');
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.hwPersistAsked), 1, 'asked once');
  });
});

describe('damaged assets', () => {
  test('a damaged font gives way to the other shipped font, as on the desktop', async (t) => {
    const phone = await h.openPhonePage(shared.browser);
    t.after(() => phone.context.close().catch(() => {}));
    const { page, errors } = phone;
    // The regular face inside the packed assets keeps its first 5000 bytes; the rest is zeros
    // (a download or an install cut short).
    const font = h.packedFile('/assets/Fonts/OpenSans-Regular.ttf');
    await page.route('**/harborworks.data', async (route) => {
      const response = await route.fetch();
      const body = Buffer.from(await response.body());
      body.fill(0, font.start + 5000, font.end);
      await route.fulfill({ response, body });
    });
    await h.loadGame(page, shared.url);
    const state = await h.waitForState(page, (s) => s.inMain);
    assert.ok(state.frames > 0);
    assert.ok(errors.some((e) => /Font: cannot read Fonts\/OpenSans-Regular, using Fonts\/OpenSans-Bold instead/.test(e)),
              errors.join('\n'));
    for (const e of errors) assert.match(e, /Font: (cannot read|draws no letters)/);
  });
});
