// The analytics queue in the browser: events are kept in the page's storage, so a reload or a
// closed tab loses none; they leave only through the page's export (harborworksEvents(true));
// a storage that refuses them keeps the game playing and says so once.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const shared = h.sharedBrowser();
const freshGame = (t) => h.freshGame(shared, t);

const exportEvents = (page, clear = false) =>
  page.evaluate((c) => window.harborworksEvents(c).map((line) => JSON.parse(line)), clear);

const designIds = (events) => events.filter((e) => e.kind === 'design').map((e) => e.id);

// Opens the first `count` floors (1 or 2: no build time) through the factory panel.
async function openFloors(page, count) {
  assert.equal(await h.playControls(page, `give gold 10000\n${'unlock 1\n'.repeat(count)}`), '');
  await h.waitForState(page, (s) => h.factory(s).floors[count - 1].lv === 1);
}

describe('analytics events', () => {
  test('events survive a reload and leave only through an export that clears them', async (t) => {
    const { page, errors } = await freshGame(t);
    await openFloors(page, 1);
    const first = await exportEvents(page);
    assert.ok(designIds(first).includes('FactoryUnlock:0001'), JSON.stringify(first));
    assert.ok(designIds(first).includes('FloorUnlock:0001'));
    assert.ok(first.some((e) => e.placement === 'ad_Total_Reward_Request'), 'the ad handler reports too');
    first.forEach((e, i) => {
      assert.equal(e.session, 1);
      assert.equal(e.seq, i + 1);
    });

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    await h.waitForState(page, (s) => s.inMain);
    const both = await exportEvents(page);
    assert.deepEqual(both.slice(0, first.length), first, 'the first launch\'s events, in order');
    assert.ok(both.length > first.length);
    assert.equal(both[first.length].session, 2);
    assert.equal(both[first.length].seq, 1);

    // Exported with clear: exactly the exported events leave, the storage included.
    const cleared = await exportEvents(page, true);
    assert.deepEqual(cleared.slice(0, both.length), both);
    const left = await exportEvents(page);
    assert.ok(left.every((e) => e.session === 2 && e.seq > cleared.at(-1).seq), JSON.stringify(left));
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('harborworks.events.')).length);
    assert.equal(kept, left.length);
    assert.deepEqual(errors, []);
  });

  test('every event names the player and its launch; a tab shown again is a resume', async (t) => {
    const { page, errors } = await freshGame(t);
    await openFloors(page, 1);
    await h.setHidden(page, true);
    await h.setHidden(page, false);
    await page.waitForFunction(() => window.harborworksEvents().some((l) => l.includes('Application:Resume')));
    const first = await exportEvents(page);
    const user = first[0].user;
    assert.match(user, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.ok(first.every((e) => e.user === user && e.launch === 1), JSON.stringify(first));
    assert.deepEqual(designIds(first).filter((id) => id.startsWith('Application:')),
      ['Application:FirstLaunch', 'Application:Launch', 'Application:Resume']);

    await page.reload();
    await page.waitForFunction(() => document.body.dataset.state === 'playing');
    const all = await exportEvents(page);
    assert.ok(all.every((e) => e.user === user), 'the same player after a reload');
    const again = all.filter((e) => e.session === 2);
    assert.ok(again.length > 0);
    assert.ok(again.every((e) => e.user === user && e.launch === 2), JSON.stringify(again));
    assert.equal(again[0].id, 'Application:Launch', 'no second first launch');
    assert.deepEqual(errors, []);
  });

  test('a storage that refuses events keeps the game playing and says so once', async (t) => {
    const { page, errors, warnings } = await freshGame(t);
    await page.evaluate(() => {
      window.hwRealSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (String(key).startsWith('harborworks.events')) throw new DOMException('full', 'QuotaExceededError');
        return window.hwRealSetItem.call(this, key, value);
      };
    });
    await openFloors(page, 2);  // three events the storage refuses
    const refused = warnings.filter((w) => /new ones are dropped/.test(w));
    assert.equal(refused.length, 1, warnings.join('\n'));
    const playing = await h.gameState(page);
    assert.ok(playing.inMain);
    assert.equal(h.factory(playing).floors[1].lv, 1);
    assert.ok(!designIds(await exportEvents(page)).includes('FloorUnlock:0002'), 'refused, not kept');

    // Room again: the offline window's event is kept.
    await page.evaluate(() => { Storage.prototype.setItem = window.hwRealSetItem; });
    await h.setHidden(page, true);
    await h.advanceClock(page, 120);
    await h.setHidden(page, false);
    await page.waitForFunction(() => window.harborworksEvents().some((l) => l.includes('ad_Offline_BtnDisplay')),
                               null, { timeout: 60000 });
    assert.deepEqual(errors, []);
  });
});
