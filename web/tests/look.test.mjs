// What the phone's page shows, compared with what the desktop build shows for the same saved
// game at the same size (1170 x 2532 pixels: the 390 x 844 phone at three pixels per point):
// a fresh game, two floors open with their panels, a floor being built, the shop open. Where
// the layout puts each element of the factory's panel, the floors' panels, the wallet bar and
// the shop, both shots must show the same: an image's middle in the same colour, a text's
// letters covering as much of its box. The desktop's shots come from its window under Xvfb
// (web/tests/desktop.mjs), the saved game from its headless run.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';
import * as desktop from './desktop.mjs';

const shared = h.sharedBrowser();
const work = desktop.scratch();
const stores = {};       // the saved games as the browser keeps them, by name
const shots = {};        // the desktop's shots by file name, promised while the pages load

before(async () => {
  const floors = work.file('floors.sqlite3');
  const timed = work.file('timed.sqlite3');
  await Promise.all([desktop.makeSave(['floors.txt'], floors),
                     desktop.makeSave(['floors.txt', 'permit.txt'], timed)]);
  stores.floors = await desktop.saveAsBrowserStore(floors);
  stores.timed = await desktop.saveAsBrowserStore(timed);
  const take = (script, prefs, names) => {
    const done = desktop.windowShots(script, { dir: work.dir, prefs });
    done.catch(() => {});  // awaited by the tests
    for (const name of names) shots[name] = done;
  };
  take('fresh-shots.txt', null, ['fresh.png']);
  take('floors-shots.txt', floors, ['floors.png', 'shop.png']);
  take('timed-shots.txt', timed, ['timed.png']);
});
after(() => work.dispose());

async function reference(name) {
  await shots[name];
  return h.decodePng(desktop.readShot(work.dir, name));
}

// The elements under the objects named in `owners` once they have stopped moving (two reads
// alike) and `ready` holds for them, and a shot of the page taken right after.
async function settledShot(page, owners, ready = () => true, timeout = 60000) {
  const start = Date.now();
  let last = null;
  for (;;) {
    const elements = (await Promise.all(owners.map(async (o) =>
      (await h.graphics(page, o)).map((e) => ({ ...e, under: o }))))).flat();
    const same = last && last.length === elements.length && elements.every((e, i) =>
      Math.abs(e.left - last[i].left) < 0.5 && Math.abs(e.top - last[i].top) < 0.5 &&
      Math.abs(e.width - last[i].width) < 0.5);
    if (same && ready(elements)) {
      const png = await page.screenshot();
      return { elements, png, shot: h.decodePng(png) };
    }
    if (Date.now() - start > timeout) {
      throw new Error(`${owners.join(', ')} did not settle: ${JSON.stringify(elements).slice(0, 800)}`);
    }
    last = elements;
    await page.waitForTimeout(300);
  }
}

// The page's shot against the desktop's: every element alike, and enough of them seen.
function assertLooksLikeDesktop(label, { png, shot, elements }, desk, { atLeast, inked }) {
  desktop.keepShot(work.dir, `page-${label.replace(/\W+/g, '-')}.png`, png);
  const result = h.compareElements(shot, desk, elements);
  assert.deepEqual(result.differences, [], `${label}: the page differs from the desktop`);
  assert.ok(result.compared >= atLeast, `${label}: only ${result.compared} elements compared`);
  assert.ok(result.inked >= inked, `${label}: only ${result.inked} texts drawn on the desktop`);
}

const texts = (elements, path) => elements.filter((e) => e.kind === 'text' && e.path.startsWith(path)).map((e) => e.text);

describe('the page shows what the desktop shows', () => {
  test('a fresh game: the factory\'s "NEW FLOOR" panel with its free button, the wallet bar', async (t) => {
    const { page, errors } = await h.freshGame(shared, t);
    const fresh = await settledShot(page, ['FactoryUI', 'Win_TopDataWindow'],
      (list) => list.some((e) => e.path === 'Lock/btnUpgrade/Text'));
    assert.deepEqual(texts(fresh.elements, 'Lock/'), ['NEW FLOOR', 'Free']);
    assertLooksLikeDesktop('fresh game', fresh, await reference('fresh.png'), { atLeast: 12, inked: 4 });
    assert.deepEqual(errors, []);
  });

  // A phone whose browser already keeps the saved game `name`, with the game playing.
  async function savedGame(t, name) {
    const phone = await h.openPhonePage(shared.browser);
    t.after(() => phone.context.close().catch(() => {}));
    await phone.page.addInitScript((store) => {
      if (!localStorage.getItem('harborworks.prefs')) localStorage.setItem('harborworks.prefs', store);
    }, stores[name]);
    await h.loadGame(phone.page, shared.url);
    await h.waitForState(phone.page, (s) => s.inMain);
    return phone;
  }
  const panels = ['FactoryUI', 'LevelUp', 'Win_TopDataWindow'];

  test('two floors open: their panels with level, stars, income and price; then the shop', async (t) => {
    const { page, errors } = await savedGame(t, 'floors');
    // The factory's panel above the floors offers the third floor's permit.
    const floors = await settledShot(page, panels, (list) =>
      new Set(list.filter((e) => e.path === 'btnUpgrade/Text').map((e) => e.owner)).size === 2);
    assert.deepEqual(texts(floors.elements, 'level').sort(), ['Lv2', 'Lv6']);
    assert.ok(floors.elements.some((e) => e.path === 'TimeLock/BuildingPermit/btnUpgrade'), 'the permit panel');
    assertLooksLikeDesktop('two floors', floors, await reference('floors.png'), { atLeast: 30, inked: 10 });

    await h.tapControl(page, 'Win_MainWindow/Root/BG/BtnShop');
    const shop = await settledShot(page, ['Win_ShopWindow', 'Win_TopDataWindow'],
      (list) => list.filter((e) => e.under === 'Win_ShopWindow' && e.kind === 'text').length > 10);
    assertLooksLikeDesktop('the shop', shop, await reference('shop.png'), { atLeast: 20, inked: 8 });
    assert.deepEqual(errors, []);
  });

  test('a floor being built: the factory\'s panel with the timer and both skips', async (t) => {
    const { page, errors } = await savedGame(t, 'timed');
    const timed = await settledShot(page, panels, (list) =>
      list.some((e) => e.path === 'TimeLock/BuildingPermitPending/TextTime'));
    assert.deepEqual(texts(timed.elements, 'TimeLock/BuildingPermitPending/'), ['0:01:00', '10', 'FREE SKIP']);
    assertLooksLikeDesktop('a floor being built', timed, await reference('timed.png'), { atLeast: 30, inked: 10 });
    assert.deepEqual(errors, []);
  });
});
