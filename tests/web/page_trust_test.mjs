// The browser page as a reader relies on it, in the system's Chromium: the
// server's compressed and validated delivery, a clear word when a file is
// missing, keys that reach the program only from its canvas (the browser's
// own keys pass), the arrow as the page's pointer, two tabs that hand over
// without losing a run, a crashed tab whose run is stored all the same,
// storage failures shown and mended, unreadable stored files set aside, a
// phone played by taps through a guide topic and the Score summary (by PgDn
// and by its tile), and an offline start.
//
// node page_trust_test.mjs PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { headlessScreen, openPage, playFolder, waitForScreen } from './browser.mjs';
import { byKeyboard, playOne, settled, started, stored, storedRuns } from './page_play.mjs';
import { serve } from '../../src/host/web/serve.mjs';

const [pageFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));

const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);
const spanScreen = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 1\n');
const guide = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 5\n');
const iSpan1Percent = 13;
const valuesOf = (text) => text.trim().split(/\s+/).map(Number);

const putStored = (page, name, text) =>
  page.evaluate(
    ([name, text]) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('glance', 1);
        open.onupgradeneeded = () => open.result.createObjectStore('files');
        open.onsuccess = () => {
          const transaction = open.result.transaction('files', 'readwrite');
          transaction.objectStore('files').put(Uint8Array.from(text, (c) => c.charCodeAt(0)), name);
          transaction.oncomplete = () => {
            open.result.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
    [name, text],
  );

async function downloadedSetup(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  return readFileSync(await download.path(), 'latin1');
}

// A history line's fields (a quoted field may hold commas).
const fieldsOf = (line) => Array.from(line.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g), (m) => m[1]).slice(0, -1);
const percentOf = (line) => fieldsOf(line)[6];

// A Recognition Span run of one answer, ended by Esc (see page_play.mjs).
const playOneAnswer = (page, press, options) => playOne(page, press, { spanScreen, menu }, options);

async function delivery(session) {
  const url = session.server.url;
  const plain = readFileSync(join(pageFolder, 'glance.wasm'));
  const get = (name, headers = {}, method = 'GET') => fetch(url + name, { method, headers });
  // fetch() would undo the encoding; node's http keeps it, so read the raw bytes.
  const raw = async (name, encoding) => {
    const { request } = await import('node:http');
    return new Promise((done, fail) => {
      request(url + name, { headers: { 'Accept-Encoding': encoding } }, (response) => {
        const pieces = [];
        response.on('data', (piece) => pieces.push(piece));
        response.on('end', () => done({ headers: response.headers, body: Buffer.concat(pieces) }));
      })
        .on('error', fail)
        .end();
    });
  };
  const br = await raw('glance.wasm', 'gzip, deflate, br');
  assert.equal(br.headers['content-encoding'], 'br');
  assert.ok(br.body.length < plain.length * 0.6, `brotli sends ${br.body.length} of ${plain.length} bytes`);
  assert.deepEqual(brotliDecompressSync(br.body), plain);
  const gz = await raw('glance.wasm', 'gzip');
  assert.equal(gz.headers['content-encoding'], 'gzip');
  assert.deepEqual(gunzipSync(gz.body), plain);
  const none = await raw('glance.wasm', 'identity');
  assert.equal(none.headers['content-encoding'], undefined);
  assert.equal(none.body.length, plain.length);
  assert.equal(none.headers.vary, 'Accept-Encoding');

  // Validators: the same copy again costs a 304, by ETag and by date.
  const first = await get('glance.js');
  const etag = first.headers.get('etag');
  assert.ok(etag && first.headers.get('last-modified'));
  assert.equal((await get('glance.js', { 'If-None-Match': etag })).status, 304);
  assert.equal((await get('glance.js', { 'If-Modified-Since': first.headers.get('last-modified') })).status, 304);
  assert.equal((await get('glance.js', { 'If-None-Match': '"other"' })).status, 200);
  // HEAD: the headers of a GET without its body; other methods are refused.
  const head = await get('glance.data', { 'Accept-Encoding': 'identity' }, 'HEAD');
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers.get('content-length')), readFileSync(join(pageFolder, 'glance.data')).length);
  assert.equal((await head.arrayBuffer()).byteLength, 0);
  const post = await get('index.html', {}, 'POST');
  assert.equal(post.status, 405);
  assert.equal(post.headers.get('allow'), 'GET, HEAD');
  for (const name of ['favicon.png', 'manifest.webmanifest', 'sw.js']) assert.equal((await get(name)).status, 200, name);
  assert.equal((await get('nothing-here.js')).status, 404);
}

// The page with glance.data gone from its server says so, in place of a
// "Loading..." that never ends.
async function missingFile() {
  const folder = mkdtempSync(join(tmpdir(), 'glance-page-'));
  try {
    cpSync(pageFolder, folder, { recursive: true });
    for (const suffix of ['', '.gz', '.br']) rmSync(join(folder, 'glance.data' + suffix));
    const session = await openPage(folder);
    try {
      await session.page.goto(session.server.url);
      await session.page.waitForFunction(() => /could not start/.test(document.getElementById('load-text').textContent));
      assert.equal(
        await session.page.textContent('#load-text'),
        'Glance could not start: glance.data is missing on the server (404 Not Found).',
      );
    } finally {
      await session.close();
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Keys: the canvas has the focus at load and a name; the program's keys are
// kept from the browser, Tab, F5 and the browser's combinations are not, and
// after the program has ended no key is kept.
async function keys(page) {
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  assert.match(await page.getAttribute('#screen', 'aria-label'), /^Glance trainer screen/);
  await page.evaluate(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (event) => {
      if (!['Control', 'Alt', 'Shift'].includes(event.key)) window.keptKeys.push(`${event.key}:${event.defaultPrevented}`);
    });
  });
  for (const key of ['ArrowDown', 'F5', 'Control+KeyR', 'Alt+KeyF', 'Tab']) await page.keyboard.press(key);
  assert.deepEqual(await page.evaluate(() => window.keptKeys), ['ArrowDown:true', 'F5:false', 'r:false', 'f:false', 'Tab:false']);
  // Tab went on to the page's first button; from there keys are the button's:
  // Enter on "Keys" shows the key bar, which a fine pointer has hidden.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keys-toggle');
  assert.equal(await page.isHidden('#keys'), true);
  await page.keyboard.press('Enter');
  assert.equal(await page.isVisible('#keys'), true);
  assert.equal(await page.getAttribute('#keys-toggle', 'aria-expanded'), 'true');
  await page.keyboard.press('Enter');
  assert.equal(await page.isHidden('#keys'), true);
  await page.focus('#screen');
}

// The page's own chrome: text at least 4.5:1 against what it stands on,
// button borders at least 3:1 against the page around them (WCAG 2.1).
async function contrast(page) {
  const low = await page.evaluate(() => {
    const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (colour) => {
      const [r, g, b] = rgb(colour).map((v) => {
        const c = v / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => {
      const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
      return (x + 0.05) / (y + 0.05);
    };
    // The first ancestor with a background of its own.
    const behind = (element) => {
      for (let e = element.parentElement; e; e = e.parentElement) {
        const colour = getComputedStyle(e).backgroundColor;
        if (!/rgba\(0, 0, 0, 0\)|transparent/.test(colour)) return colour;
      }
      return 'rgb(255, 255, 255)';
    };
    const problems = [];
    for (const button of document.querySelectorAll('button:not(:disabled)')) {
      const style = getComputedStyle(button);
      if (ratio(style.color, style.backgroundColor) < 4.5) problems.push(`${button.id} text`);
      if (ratio(style.borderTopColor, behind(button)) < 3) problems.push(`${button.id} border`);
    }
    for (const id of ['about', 'message', 'load-text', 'elsewhere-text', 'ended-text', 'storage-text']) {
      const element = document.getElementById(id);
      if (ratio(getComputedStyle(element).color, behind(element)) < 4.5) problems.push(`${id} text`);
    }
    return problems;
  });
  assert.deepEqual(low, []);
}

// The arrow is the page's pointer: a CSS cursor of the arrow's picture,
// and moving the mouse over the canvas draws no frame.
async function pointer(page) {
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.move(box.x + 10, box.y + 10);
  await page.waitForTimeout(200);
  assert.equal(await page.evaluate(() => window.glance.cursor), 'arrow');
  assert.match(await page.evaluate(() => document.getElementById('screen').style.cursor), /^url\("data:image\/png;base64,/);
  const before = await page.evaluate(() => window.glance.framesDrawn);
  for (let i = 0; i < 60; ++i) await page.mouse.move(box.x + 20 + i * 5, box.y + 30 + i * 3);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.glance.framesDrawn), before, 'mouse moves draw no frame');
}

// Storage: a quota error mid-session is shown at once and mended by Try again.
async function quota(page) {
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await page.click('#download');  // writes setup.dat now
  await page.waitForSelector('#storage', { state: 'visible' });
  assert.match(await page.textContent('#storage-text'), /^The browser's storage for this page is full\. The latest scores are not kept yet/);
  await page.evaluate(() => (IDBObjectStore.prototype.put = window.realPut));
  await page.click('#storage-retry');
  await page.waitForSelector('#storage', { state: 'hidden' });
  assert.equal(await page.textContent('#message'), 'The scores are stored again.');

  // The site data cleared under the page: said at the next save, and Try
  // again stores every file of the reader's once more.
  const history = await stored(page, 'history.csv');
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(page.url()).origin, storageTypes: 'indexeddb' });
  await cdp.detach();
  await page.waitForFunction(() => window.glance.storage.closed);
  await page.click('#download');
  await page.waitForSelector('#storage', { state: 'visible' });
  assert.match(await page.textContent('#storage-text'), /^The browser closed this page's storage/);
  await page.click('#storage-retry');
  await page.waitForSelector('#storage', { state: 'hidden' });
  assert.equal(await stored(page, 'history.csv'), history);
}

// The tab's renderer ends at once, with no word to the page; a new tab of
// the same browser opens the page and starts.
async function crashAndReopen(tab, session) {
  const crashed = new Promise((done) => tab.once('crash', done));
  await tab.goto('chrome://crash').catch(() => {});
  await crashed;
  const next = await session.context.newPage();
  await next.goto(session.server.url);
  await started(next);
  return next;
}

async function twoTabsAndACrash(session) {
  const { context, page: a } = session;
  await a.goto(session.server.url);
  await started(a);
  await waitForScreen(a, menu, 'the menu');
  await keys(a);
  await contrast(a);
  await pointer(a);

  // Tab A records a run; its setup.dat and history are stored as it goes,
  // and the download gives the scores as they are now.
  await playOneAnswer(a, byKeyboard(a));
  const aRuns = await storedRuns(a);
  assert.equal(aRuns.length, 1);
  const aSetup = await stored(a, 'setup.dat');
  assert.equal(valuesOf(aSetup)[iSpan1Percent].toFixed(2), percentOf(aRuns[0]), 'setup.dat holds the run the history holds');
  assert.equal(await downloadedSetup(a), aSetup);
  // Hidden (a phone switching apps may then discard it): setup.dat is stored.
  const savedBefore = await a.evaluate(() => window.glance.savedFiles);
  await a.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
  });
  await a.waitForFunction((before) => window.glance.savedFiles > before && window.glance.storage.pending === 0, savedBefore);
  assert.equal(await stored(a, 'setup.dat'), aSetup);
  await quota(a);

  // Tab B waits, says why, and takes over: A saves and stops first.
  const b = await context.newPage();
  await b.goto(session.server.url);
  await b.waitForSelector('#elsewhere', { state: 'visible' });
  assert.match(await b.textContent('#elsewhere-text'), /^Glance is open in another tab\./);
  assert.equal(await b.evaluate(() => window.glance.started), false);
  await b.click('#take-over');
  await a.waitForFunction(() => window.glance.ended && document.getElementById('ended-text').textContent !== '');
  assert.equal(await a.textContent('#ended-text'), 'Glance is now open in another tab, with everything saved. Reload here to take it back.');
  await started(b);
  assert.equal(await downloadedSetup(b), aSetup);
  // The old tab closing now changes nothing.
  await a.close();

  // B plays a run of its own; then its renderer crashes, with no pagehide
  // (chrome://crash ends the renderer at once; CDP's Page.crash does too,
  // but its answer never comes back), and a new tab opens.
  // A score in slot 0 that no run of one answer gives, loaded by the button.
  const marked = aSetup.replace(/^((?:\s*\S+){13}\s+)\S+/, '$112.34');
  assert.equal(valuesOf(marked)[iSpan1Percent], 12.34);
  await b.setInputFiles('#load-file', { name: 'marked.dat', mimeType: 'application/octet-stream', buffer: Buffer.from(marked, 'latin1') });
  await b.waitForFunction(() => document.getElementById('message').textContent === 'Loaded marked.dat as setup.dat.');
  await started(b);
  await waitForScreen(b, menu, 'the menu in the second tab');
  await playOneAnswer(b, byKeyboard(b));
  await b.evaluate(() => window.addEventListener('pagehide', () => localStorage.setItem('test-pagehide', 'seen')));
  const c = await crashAndReopen(b, session);
  assert.equal(await c.evaluate(() => localStorage.getItem('test-pagehide')), null, 'the crash came without a pagehide');
  const runs = await storedRuns(c);
  assert.equal(runs.length, 2, 'both runs are in the history');
  const setup = await stored(c, 'setup.dat');
  assert.notEqual(valuesOf(setup)[iSpan1Percent], 12.34, "the crashed tab's run is in setup.dat");
  assert.equal(valuesOf(setup)[iSpan1Percent].toFixed(2), percentOf(runs[1]), 'setup.dat holds the run the history holds');

  // C crashes in the middle of a run, an answer recorded: the next start
  // puts the run into the history, so the two files agree again.
  await playOneAnswer(c, byKeyboard(c), { leave: false });
  for (let i = 0; i < 100 && (await stored(c, 'history.run')) === null; ++i) await c.waitForTimeout(100);
  assert.notEqual(await stored(c, 'history.run'), null, 'the run under way is kept as it plays');
  const d = await crashAndReopen(c, session);
  const afterMidRun = await storedRuns(d);
  assert.equal(afterMidRun.length, 3, 'the run cut by the crash is in the history');
  assert.equal(valuesOf(await stored(d, 'setup.dat'))[iSpan1Percent].toFixed(2), percentOf(afterMidRun[2]), 'setup.dat holds the run the history holds');
  assert.equal(await stored(d, 'history.run'), null, 'nothing is left kept once the run is in the history');
  await d.close();
}

// Stored files this page cannot read: a setup.dat that is not one is set
// aside and the program starts with its own; a store a newer build wrote is
// left as it is, and the page says so.
async function unreadableStores() {
  const session = await openPage(pageFolder);
  const { page } = session;
  try {
    await page.goto(session.server.url + 'favicon.png');
    await putStored(page, 'setup.dat', 'not the trainer\'s file\r\n');
    await page.goto(session.server.url);
    await started(page);
    assert.match(await page.textContent('#message'), /^The setup\.dat kept in this browser cannot be read, so Glance starts with its own/);
    await waitForScreen(page, menu, 'the menu with the packaged setup.dat');
    await settled(page);
    assert.equal(await stored(page, 'setup-unreadable.dat'), 'not the trainer\'s file\r\n');

    // A newer build's store (version 2): nothing is written to it.
    await page.goto(session.server.url + 'favicon.png');
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const open = indexedDB.open('glance', 2);
          open.onsuccess = () => {
            open.result.close();
            resolve();
          };
        }),
    );
    await page.goto(session.server.url);
    await started(page);
    await page.waitForSelector('#storage', { state: 'visible' });
    assert.match(await page.textContent('#storage-text'), /stored by a newer Glance; this page cannot read them, and leaves them as they are/);
    assert.equal(await page.isHidden('#storage-retry'), true);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
}

// A phone: the key bar is there, each key named as it is, and every screen
// is entered and left by taps.
async function phone() {
  const session = await openPage(pageFolder, { width: 390, height: 844, touch: true });
  const { page } = session;
  try {
    await page.goto(session.server.url);
    await started(page);
    await waitForScreen(page, menu, 'the menu on a phone');
    for (const name of ['Esc', 'PgDn', 'Enter', 'Space', 'Backspace', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'])
      assert.equal(await page.getByRole('button', { name, exact: true }).isVisible(), true, name);
    const key = (name) => page.getByRole('button', { name, exact: true }).tap();
    // Where a point of the driver's units lies on the page.
    const tapAt = async (unitX, unitY) => {
      const box = await page.locator('#screen').boundingBox();
      await page.touchscreen.tap(box.x + ((unitX + 0.5) * box.width) / 640, box.y + ((unitY + 0.5) * box.height) / 200);
    };

    // The Reading guide by a tap on its band, its first topic by a tap, its
    // pages by Space, back to the menu by 8.
    await tapAt(300, 130);
    await waitForScreen(page, guide, 'the Reading guide');
    await tapAt(300, 12);
    await page.waitForFunction(() => window.glance.source.width === 640);
    for (let i = 0; i < 20 && (await page.evaluate(() => window.glance.source.width)) === 640; ++i) {
      await key('Space');
      await page.waitForTimeout(150);
    }
    await waitForScreen(page, guide, 'the Reading guide after its topic');
    await key('8');
    await waitForScreen(page, menu, 'the menu after the guide');

    // The Score summary by PgDn, left by Esc; and by a tap on its tile.
    await key('PgDn');
    await page.waitForFunction(() => window.glance.source.width === 640);
    await key('Esc');
    await waitForScreen(page, menu, 'the menu after the Score summary');
    await tapAt(300, 184);
    await page.waitForFunction(() => window.glance.source.width === 640);
    await key('Esc');
    await waitForScreen(page, menu, 'the menu after the Score summary by its tile');

    // A run by taps and the key bar, ended early by Esc.
    await playOneAnswer(page, (name) => key(name === 'Escape' ? 'Esc' : name));
    assert.equal((await storedRuns(page)).length, 1);
    assert.deepEqual(session.problems, []);
  } finally {
    await session.close();
  }
}

// After one visit the page starts with no server at all; a new build on
// the server takes over at the next load.
async function offline() {
  const folder = mkdtempSync(join(tmpdir(), 'glance-page-'));
  cpSync(pageFolder, folder, { recursive: true });
  const session = await openPage(folder);
  const { page, context } = session;
  const cacheNames = () => page.evaluate(() => caches.keys());
  try {
    await page.goto(session.server.url);
    await started(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The browser transferred the page compressed.
    const wasm = await page.evaluate(() => performance.getEntriesByName(new URL('glance.wasm', location.href).href)[0].toJSON());
    assert.ok(wasm.encodedBodySize > 0 && wasm.encodedBodySize < wasm.decodedBodySize * 0.6, JSON.stringify(wasm));
    const first = await cacheNames();
    assert.equal(first.length, 1);

    // A new build: its worker installs in the background, then takes over
    // at the next load, before the program runs.
    const worker = join(folder, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const version = '[^']*'/, "const version = 'next'"));
    await page.reload();
    await started(page);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.waiting !== null;
    });
    await page.reload();
    await page.waitForFunction(() => window.glance && window.glance.started && navigator.serviceWorker.controller !== null);
    await page.waitForFunction(async () => (await caches.keys()).join() === 'glance-next');

    await session.server.close();
    await context.setOffline(true);
    await page.reload();
    await started(page);
    await waitForScreen(page, menu, 'the menu offline');
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  } finally {
    await session.context.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

const session = await openPage(pageFolder);
try {
  await delivery(session);
  await twoTabsAndACrash(session);
  assert.deepEqual(session.problems, []);
} finally {
  await session.close();
}
await missingFile();
await unreadableStores();
await phone();
await offline();
console.log('the page a reader relies on passed');
