// The page on any school's server and any finger, in the system's Chromium:
// one tab at a time without HTTPS (a lease in place of Web Locks) and a
// hand-over that goes to the tab that asked, with or without Web Locks; the
// insecure page's word and the file:// one; site data cleared under the page found at once and
// no run lost to it; on a phone, finger-size targets, full screen with the
// key bar, the picture taking a landscape phone's height with every button
// and the message line beside it; a main landmark
// and a heading.
//
// node page_reach_test.mjs PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

import { headlessScreen, openPage, playFolder, waitForScreen } from './browser.mjs';
import { byKeyboard, playOne, started, stored, storedRuns } from './page_play.mjs';

const [pageFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));
const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);
const spanScreen = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 1\n');
const guide = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 5\n');
const setup = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 6\n');
const playOneAnswer = (page) => playOne(page, byKeyboard(page), { spanScreen, menu });

const waiting = (page) => page.evaluate(() => window.glance.waitingForTab && !window.glance.started);
const endedText = async (page) => {
  await page.waitForFunction(() => window.glance.ended && document.getElementById('ended-text').textContent !== '');
  return page.textContent('#ended-text');
};

// Three tabs: A runs, B and C wait; C takes over and A hands over to C, not
// to B; when C closes, B goes on. Every run of the three is in the history.
async function threeTabs({ hostName, lock }) {
  const session = await openPage(pageFolder, { hostName });
  const { context, page: a } = session;
  try {
    await a.goto(session.url);
    await started(a);
    assert.equal(await a.evaluate(() => window.glance.lock), lock);
    await playOneAnswer(a);
    const b = await context.newPage();
    await b.goto(session.url);
    await b.waitForSelector('#elsewhere', { state: 'visible' });
    const c = await context.newPage();
    await c.goto(session.url);
    await c.waitForSelector('#elsewhere', { state: 'visible' });
    assert.equal(await waiting(b), true);

    await c.click('#take-over');
    assert.equal(await endedText(a), 'Glance is now open in another tab, with everything saved. Reload here to take it back.');
    await started(c);
    await playOneAnswer(c);
    await b.waitForTimeout(2500);
    assert.equal(await waiting(b), true, 'the tab that did not ask still waits');

    await c.close({ runBeforeUnload: true });
    await started(b);
    await playOneAnswer(b);
    assert.equal((await storedRuns(b)).length, 3, `${lock}: every run is in the history`);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
}

// A plain-HTTP page says once what it lacks and how to get it; a page
// opened as a file says what a teacher can do.
async function insecureWord() {
  const session = await openPage(pageFolder, { hostName: 'school.test' });
  const { page } = session;
  try {
    await page.goto('file://' + join(pageFolder, 'index.html'));
    await page.waitForFunction(() => /opened as a file/.test(document.getElementById('load-text').textContent));
    assert.match(await page.textContent('#load-text'), /any web server.*for example, python3 -m http\.server --bind 127\.0\.0\.1 8080 and open http:\/\/127\.0\.0\.1:8080\//);

    await page.goto(session.url);
    await started(page);
    assert.equal(await page.evaluate(() => window.isSecureContext), false);
    assert.match(await page.textContent('#message'), /^This page is served without HTTPS, so it cannot start offline.*Served over HTTPS, it also starts offline\.$/);
  } finally {
    await session.close();
  }
}

// The site data cleared while the page is open: the red bar shows without a
// save, a run played after it is kept, and a reload (no Try again) brings
// both runs back.
async function clearedStorage() {
  const session = await openPage(pageFolder);
  const { page } = session;
  try {
    await page.goto(session.url);
    await started(page);
    await waitForScreen(page, menu, 'the menu');
    await playOneAnswer(page);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(page.url()).origin, storageTypes: 'indexeddb' });
    await cdp.detach();
    await page.waitForSelector('#storage', { state: 'visible', timeout: 5000 });
    assert.match(await page.textContent('#storage-text'), /^The browser closed this page's storage/);
    await playOneAnswer(page);
    await page.reload();
    await started(page);
    await page.waitForFunction(() => window.glance.storage.pending === 0 && window.glance.storage.unsaved.size === 0);
    assert.equal((await storedRuns(page)).length, 2, 'both runs are kept');
    assert.notEqual(await stored(page, 'setup.dat'), null);
  } finally {
    await session.close();
  }
}

// A finger's taps: one just below Setup's EXIT (outside its zone, near no
// other) leaves Setup; one anywhere on a guide page turns it, as the right
// button would; one just below a Character Recognition group answers it.
async function taps(page) {
  const tapAt = async (unitX, unitY) => {
    const box = await page.locator('#screen').boundingBox();
    await page.touchscreen.tap(box.x + ((unitX + 0.5) * box.width) / 640, box.y + ((unitY + 0.5) * box.height) / 200);
  };
  const key = (name) => page.getByRole('button', { name, exact: true }).tap();
  await waitForScreen(page, menu, 'the menu');
  await key('6');
  await waitForScreen(page, setup, 'the Setup screen');
  await tapAt(597, 193);
  await waitForScreen(page, menu, 'the menu after a tap beside EXIT');

  const picture = () => page.evaluate(() => window.glance.source.toDataURL());
  await key('5');
  await waitForScreen(page, guide, 'the Reading guide');
  await tapAt(300, 12);
  await page.waitForFunction(() => window.glance.source.width === 640);
  await page.waitForTimeout(500);
  const first = await picture();
  await tapAt(300, 100);
  for (let i = 0; i < 50 && (await picture()) === first; ++i) await page.waitForTimeout(100);
  assert.notEqual(await picture(), first, 'a tap turns the guide page');
  for (let i = 0; i < 20 && !(await page.evaluate(() => window.glance.source.width === 320)); ++i) await tapAt(300, 100);
  await key('8');
  await waitForScreen(page, menu, 'the menu after the guide');

  // Character Recognition as shipped (letters, the sample left): a tap just
  // below the first group's box (4 units, about 6 CSS pixels) answers it.
  await key('2');
  await page.waitForTimeout(1000);
  const round = await picture();
  await tapAt(160, 99);
  for (let i = 0; i < 30 && (await picture()) === round; ++i) await page.waitForTimeout(100);
  assert.notEqual(await picture(), round, 'a tap beside a group answers the round');
  await key('Esc');
  await waitForScreen(page, menu, 'the menu after Character Recognition');
}

// Buttons a finger hits, pinch zoom, the touch about line, taps, full screen
// with the key bar; on its side the picture takes the phone's height, and
// every button and the message line are on the screen.
async function phone() {
  const tall = await openPage(pageFolder, { width: 390, height: 844, touch: true });
  try {
    const { page } = tall;
    await page.goto(tall.url);
    await started(page);
    const small = await page.evaluate(() =>
      Array.from(document.querySelectorAll('button'))
        .filter((button) => button.offsetParent !== null)
        .map((button) => [button.id, button.getBoundingClientRect()])
        .filter(([, box]) => box.width < 44 || box.height < 44)
        .map(([id, box]) => `${id} ${box.width}x${box.height}`),
    );
    assert.deepEqual(small, []);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction), 'pinch-zoom');
    assert.equal(await page.isVisible('#about .on-touch'), true);
    // The key bar is there from the start on touch: the line sends no one to a button to show it.
    assert.equal(await page.isVisible('#keys'), true);
    assert.match(await page.textContent('#about .on-touch'), /^Tap the picture to choose; the keys under it give Esc, PgDn, Enter and the digits/);
    assert.equal(await page.isVisible('#about .on-keyboard'), false);
    await taps(page);
    await page.tap('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await page.evaluate(() => document.fullscreenElement.id), 'player');
    assert.equal(await page.evaluate(() => document.fullscreenElement.contains(document.getElementById('keys'))), true);
    assert.equal(await page.isVisible('#key-esc'), true);
  } finally {
    await tall.close();
  }
  // On its side, served without HTTPS so that the message line has its
  // notice: every button and the message on the screen, none scrolled to.
  for (const [width, height, pictureHeight] of [[844, 390, 389], [740, 360, 310], [667, 375, 255]]) {
    const side = await openPage(pageFolder, { width, height, touch: true, hostName: 'school.test' });
    try {
      const { page } = side;
      await page.goto(side.url);
      await started(page);
      await page.waitForFunction(() => window.glance.framesDrawn > 0);
      const [screen, keys] = await Promise.all([page.locator('#screen').boundingBox(), page.locator('#keys').boundingBox()]);
      assert.ok(screen.height >= pictureHeight, `${width}x${height}: the picture is ${screen.height} px high`);
      assert.equal(await page.isVisible('#about'), false);
      assert.ok(keys.x >= screen.x + screen.width - 1, 'the key bar is beside the picture');
      assert.match(await page.textContent('#message'), /without HTTPS/);
      const unseen = await page.evaluate(() =>
        [...document.querySelectorAll('button'), document.getElementById('message')]
          .filter((element) => element.offsetParent !== null)
          .map((element) => [element.id, element.getBoundingClientRect()])
          .filter(([id, box]) => box.bottom > innerHeight || box.right > innerWidth || (id !== 'message' && (box.width < 44 || box.height < 44)))
          .map(([id, box]) => `${id} ${box.x},${box.y} ${box.width}x${box.height}`),
      );
      assert.deepEqual(unseen, [], `${width}x${height}: below the screen, or too small a target`);
    } finally {
      await side.close();
    }
  }
}

// axe-core finds a main landmark and a first-level heading.
async function landmarks() {
  const session = await openPage(pageFolder);
  const { page } = session;
  try {
    await page.goto(session.url);
    await started(page);
    await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document, { runOnly: ['landmark-one-main', 'page-has-heading-one'] });
      return result.violations.map((v) => v.id);
    });
    assert.deepEqual(violations, []);
  } finally {
    await session.close();
  }
}

for (const tabCase of [
  { hostName: 'school.test', lock: 'lease' },
  { hostName: null, lock: 'web-locks' },
])
  await threeTabs(tabCase);
await insecureWord();
await clearedStorage();
await phone();
await landmarks();
console.log('the page on any server and any finger passed');
