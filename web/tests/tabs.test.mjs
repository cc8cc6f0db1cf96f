// One game per browser: two real pages of the same site share one saved game, and only the
// tab that plays writes it. A second tab offers to move the game there; the first then stops
// and says so; a tab that does not answer loses the game anyway; clearing the site's data
// while a tab is open starts a new game on the next launch.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const shared = h.sharedBrowser();

const storedGold = (page) => page.evaluate(() => {
  const text = localStorage.getItem('harborworks.prefs');
  return text ? JSON.parse(text).values.Gold?.[1] : undefined;
});

async function waitForStoredGold(page, gold) {
  await page.waitForFunction((g) => {
    const text = localStorage.getItem('harborworks.prefs');
    return text && JSON.parse(text).values.Gold?.[1] === g;
  }, String(gold), { timeout: 30000 });
}

const messageOf = (page) => page.evaluate(() => ({
  state: document.body.dataset.state,
  shown: !document.getElementById('message').hidden,
  text: document.getElementById('message-text').textContent,
  action: document.getElementById('message-action').hidden ? null : document.getElementById('message-action').textContent,
}));

async function newTab(context, errors) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}

// A tab that plays: the game loaded and in its main state.
async function playingTab(context, errors) {
  const page = await newTab(context, errors);
  await h.loadGame(page, shared.url);
  await h.waitForState(page, (s) => s.inMain);
  return page;
}

async function tapPlayHere(page) {
  const button = page.locator('#message-action');
  await button.waitFor({ state: 'visible' });
  assert.equal(await button.textContent(), 'Play here');
  await button.tap();
}

describe('one game per browser', () => {
  test('a second tab moves the game to itself; the first stops writing and says so', async (t) => {
    const context = await shared.browser.newContext(h.PHONE);
    t.after(() => context.close().catch(() => {}));
    const errors = [];
    const first = await playingTab(context, errors);
    assert.equal(await h.playControls(first, 'give gold 1234'), '');
    await waitForStoredGold(first, 1234);

    // The second tab does not start a copy: it says where the game is and offers to move it.
    const second = await newTab(context, errors);
    await second.goto(`${shared.url}?hwtest`);
    await second.waitForFunction(() => document.body.dataset.state === 'elsewhere');
    assert.deepEqual(await messageOf(second), { state: 'elsewhere', shown: true,
      text: 'Harborworks is open in another tab.', action: 'Play here' });
    assert.equal(await second.evaluate(() => !!window.Module.calledRun), false, 'no second game runs');

    // The first plays on meanwhile; then the game moves: the second tab starts from all of it.
    assert.equal(await h.playControls(first, 'give gold 1000'), '');
    await waitForStoredGold(first, 2234);
    await tapPlayHere(second);
    await second.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
    await second.evaluate(() => window.Module._hw_test_max_frame_step(0.5));
    const moved = await h.waitForState(second, (s) => s.inMain);
    assert.equal(moved.dump.gold, 2234);
    const stopped = await messageOf(first);
    assert.equal(stopped.state, 'elsewhere');
    assert.match(stopped.text, /now open in another tab/);
    assert.equal(stopped.action, 'Play here');

    // The second tab's progress is kept; the stopped tab writes nothing over it, whatever it
    // is asked (a pause, a page hide).
    assert.equal(await h.playControls(second, 'give gold 100'), '');
    await waitForStoredGold(second, 2334);
    await h.setHidden(first, true);
    await first.evaluate(() => window.Module._hw_page_hide());
    await h.setHidden(first, false);
    await first.waitForTimeout(1000);
    assert.equal(await storedGold(second), '2334');

    // The first tab takes the game back: it reloads, the second stops, and the game goes on
    // from the second's progress.
    await tapPlayHere(first);
    await first.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
    await first.evaluate(() => window.Module._hw_test_max_frame_step(0.5));
    const back = await h.waitForState(first, (s) => s.inMain);
    assert.equal(back.dump.gold, 2334);
    assert.equal((await messageOf(second)).state, 'elsewhere');
    assert.deepEqual(errors, []);
  });

  test('a tab that does not answer loses the game after a few seconds and never writes again', async (t) => {
    const context = await shared.browser.newContext(h.PHONE);
    t.after(() => context.close().catch(() => {}));
    const errors = [];
    // The first tab never hears the second (as a frozen background tab would not).
    const first = await newTab(context, errors);
    await first.addInitScript(() => { window.BroadcastChannel = undefined; });
    await h.loadGame(first, shared.url);
    await h.waitForState(first, (s) => s.inMain);
    assert.equal(await h.playControls(first, 'give gold 500'), '');
    await waitForStoredGold(first, 500);

    const second = await newTab(context, errors);
    await second.goto(`${shared.url}?hwtest`);
    await tapPlayHere(second);
    await second.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
    await second.evaluate(() => window.Module._hw_test_max_frame_step(0.5));
    assert.equal((await h.waitForState(second, (s) => s.inMain)).dump.gold, 500);
    await first.waitForFunction(() => document.body.dataset.state === 'elsewhere');

    assert.equal(await h.playControls(second, 'give gold 20'), '');
    await waitForStoredGold(second, 520);
    // Whatever the first tab still does reaches nothing.
    assert.equal(await h.playControls(first, 'give gold 9000'), '');
    await first.evaluate(() => window.Module._hw_page_hide());
    await first.waitForTimeout(1000);
    assert.equal(await storedGold(second), '520');
    assert.deepEqual(errors, []);
  });

  test('clearing the site\'s data while a tab plays starts a new game on the next launch', async (t) => {
    const context = await shared.browser.newContext(h.PHONE);
    t.after(() => context.close().catch(() => {}));
    const errors = [];
    const page = await playingTab(context, errors);
    assert.equal(await h.playControls(page, 'give gold 1234'), '');
    await waitForStoredGold(page, 1234);

    // The player clears the site's data (the browser's settings) with the tab open.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(shared.url).origin, storageTypes: 'all' });
    assert.equal(await h.playControls(page, 'give gold 1'), '');
    await page.waitForFunction(() => document.body.dataset.state === 'cleared');
    const said = await messageOf(page);
    assert.match(said.text, /saved game was cleared/);
    assert.equal(said.action, 'Start a new game');
    assert.equal(await page.evaluate(() => localStorage.getItem('harborworks.prefs')), null, 'nothing written back');

    // Reloading (its page-hide save included) brings a new game.
    await page.locator('#message-action').tap();
    await page.waitForFunction(() => document.body.dataset.state === 'playing', null, { timeout: 90000 });
    await page.evaluate(() => window.Module._hw_test_max_frame_step(0.5));
    const fresh = await h.waitForState(page, (s) => s.inMain);
    assert.equal(fresh.dump.gold, 0);
    assert.equal(h.factory(fresh).floors[0].lv, 0);
    assert.deepEqual(errors, []);
  });
});
