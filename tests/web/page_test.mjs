// The browser page end to end in the system's Chromium: the title and the
// menu as the headless host draws them, a setup.dat loaded by the page's
// button (and a file that is not one refused), a Recognition Span run
// answered by key and by click, its report from the Progress button and the
// history.csv download, the Score summary, the quit entry, a reload
// that starts from what was saved, and the save on leaving the page.
//
// node page_test.mjs PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { headlessScreen, openPage, playFolder, screenDifference, onlyPointer, waitForScreen } from './browser.mjs';

const [pageFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));

// setup.dat's values: 13 integers, then percent and time for each slot.
const iRounds = 9;
const iSpan1Percent = 13;
const iSpan1Time = 14;

function setupText(values) {
  const integers = values.slice(0, 13).map((v) => String(v).padStart(3)).join(' ');
  const reals = [];
  for (let i = 13; i < values.length; i += 2) reals.push(values[i].toFixed(2).padStart(5) + ' ' + values[i + 1].toFixed(2).padStart(6) + ' ');
  return integers + ' ' + reals.join('');
}
const valuesOf = (text) => text.trim().split(/\s+/).map(Number);

const shipped = valuesOf(readFileSync(join(dataFolder, 'setup.dat'), 'latin1'));
assert.equal(shipped.length, 13 + 78);

// Two rounds, and a score in slot 0 that no run of two answers can give.
const mine = shipped.slice();
mine[iRounds] = 2;
mine[iSpan1Percent] = 12.34;
mine[iSpan1Time] = 56.78;
const mineText = setupText(mine);

const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);
const exercise = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 1\n');

const session = await openPage(pageFolder);
const { page } = session;

const stored = () =>
  page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('glance', 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('files').objectStore('files').get('setup.dat');
          get.onsuccess = () => {
            open.result.close();
            resolve(get.result ? new TextDecoder('latin1').decode(get.result) : null);
          };
          get.onerror = () => reject(get.error);
        };
      }),
  );

async function downloadedSetup() {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.equal(download.suggestedFilename(), 'setup.dat');
  return readFileSync(await download.path(), 'latin1');
}

async function started() {
  await page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
}

const message = () => page.textContent('#message');

// Where a point of the driver's units lies on the page (its centre).
async function pagePoint(unitX, unitY) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((unitX + 0.5) * box.width) / 640, y: box.y + ((unitY + 0.5) * box.height) / 200 };
}

try {
  // A request with a malformed escape is refused, and the server serves on.
  assert.equal((await fetch(session.server.url + '%E0%A4%A')).status, 400);

  // The title, then the menu exactly as the headless host shows it.
  await page.goto(session.server.url);
  await started();
  const titleMs = await page.evaluate(() => window.glance.firstFrameMs);
  console.log(`title shown ${Math.round(titleMs)} ms after the page began to load`);
  await waitForScreen(page, menu, 'the main menu');

  // Full screen by the button and back by F11; Alt+S downloads the screen
  // as a PNG of its own size (the width and height at bytes 16..23).
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  const [shot] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Alt+KeyS')]);
  assert.match(shot.suggestedFilename(), /^glance-\d{8}-\d{6}\.png$/);
  const png = readFileSync(await shot.path());
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [320, 200]);
  await waitForScreen(page, menu, 'the menu after full screen');

  // A file that is not a setup.dat is refused; the shipped one stays.
  await page.setInputFiles('#load-file', { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('1 2 3 hello\r\n') });
  await page.waitForFunction(() => /not a setup\.dat/.test(document.getElementById('message').textContent));
  assert.equal(await message(), 'notes.txt is not a setup.dat: the stored one is kept.');
  assert.deepEqual(valuesOf(await downloadedSetup()), shipped);

  // A setup.dat loaded by the button is stored and the trainer starts again
  // with it, in place: the page is not loaded again.
  await page.evaluate(() => (window.samePage = true));
  await page.setInputFiles('#load-file', { name: 'mine.dat', mimeType: 'application/octet-stream', buffer: Buffer.from(mineText, 'latin1') });
  await page.waitForFunction(() => document.getElementById('message').textContent === 'Loaded mine.dat as setup.dat.');
  await started();
  assert.equal(await page.evaluate(() => window.samePage), true);
  assert.equal(await stored(), mineText);
  assert.equal(await downloadedSetup(), mineText);
  await waitForScreen(page, menu, 'the menu after loading');

  // Recognition Span: the first answer by key, the second by a click on the
  // choice line's first letter; after two rounds the menu is back.
  await page.keyboard.press('Digit1');
  await page.keyboard.press('KeyZ');
  // The result box of the first answer (x 4..173, y 172..191, its lines in
  // the text colour): recorded, and the second round waits.
  await page.waitForFunction(
    ([box, text]) => {
      const source = window.glance.source;
      if (source.width !== 320) return false;
      const pixels = source.getContext('2d').getImageData(4, 172, 170, 20).data;
      let boxPixels = 0;
      let textPixels = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const rgb = [pixels[i], pixels[i + 1], pixels[i + 2]].join();
        if (rgb === box) ++boxPixels;
        else if (rgb === text) ++textPixels;
      }
      return boxPixels > 1500 && textPixels > 50;
    },
    [exercise.colour(230).join(), exercise.colour(mine[6]).join()],
  );
  await page.waitForTimeout(300);
  // The verdict's tone was played (the key started the page's sound).
  const sound = await page.evaluate(() => window.glance);
  assert.ok(sound.soundPieces > 0, 'the verdict sounds');
  console.log(
    `sound: ${sound.soundPieces} pieces, ${sound.soundUnderruns} late; a tone's start leaves the browser after ` +
      `${sound.soundDelayMs.toFixed(1)} ms, ${sound.soundBrowserMs.toFixed(1)} ms of it the browser's own output delay`,
  );
  const choice = await pagePoint(275, 97);
  await page.mouse.click(choice.x, choice.y);
  await waitForScreen(page, menu, 'the menu after the run');

  // The run is in the history: the Progress button shows its report in a
  // tab of its own, and the history downloads as history.csv.
  const [report] = await Promise.all([page.context().waitForEvent('page'), page.click('#progress')]);
  await report.waitForLoadState();
  assert.equal(await report.locator('#reader1-slot0 circle.run').count(), 2, 'the run in both charts');
  await report.close();
  assert.equal(await message(), 'The progress report is open in a new tab.');
  const [historyFile] = await Promise.all([page.waitForEvent('download'), page.click('#history')]);
  // Named by the day, since this browser names no pupil.
  assert.match(historyFile.suggestedFilename(), /^history-\d{4}-\d\d-\d\d\.csv$/);
  const historyLines = readFileSync(await historyFile.path(), 'latin1').trim().split('\r\n');
  assert.equal(historyLines.length, 2);
  assert.match(historyLines[1], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d,1,0,"Recognition Span, 1 letter",2,[0-2],/);

  // The Score summary by PgDn (the 640x480 screen), left by a key.
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => window.glance.source.width === 640);
  await page.keyboard.press('KeyX');
  await waitForScreen(page, menu, 'the menu after the Score summary');

  // The quit entry saves; the page says so instead of a dead canvas.
  await page.keyboard.press('Digit7');
  await page.waitForFunction(() => window.glance.ended && document.getElementById('ended-text').textContent !== '');
  assert.equal(await page.textContent('#ended-text'), 'Saved. Reload to start again.');
  // Said by a live region, with the focus on the way on.
  assert.equal(await page.getAttribute('#ended-text', 'aria-live'), 'polite');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'reload');
  assert.equal(await page.isHidden('#screen'), true);
  // The program has ended: the page keeps no key from the browser any more.
  const kept = await page.evaluate(() => {
    const event = new KeyboardEvent('keydown', { key: ' ', code: 'Space', bubbles: true, cancelable: true });
    document.getElementById('screen').dispatchEvent(event);
    return event.defaultPrevented;
  });
  assert.equal(kept, false, 'no key is kept after the end');
  const saved = await stored();
  const savedValues = valuesOf(saved);
  assert.deepEqual(savedValues.slice(0, 13), mine.slice(0, 13));
  assert.notEqual(savedValues[iSpan1Percent], 12.34, 'the run was recorded in slot 0');
  assert.ok([0, 50, 100].includes(savedValues[iSpan1Percent]), `two answers give 0, 50 or 100, not ${savedValues[iSpan1Percent]}`);
  assert.equal(historyLines[1].split(',')[7], savedValues[iSpan1Percent].toFixed(2), 'the history holds the saved score');

  // A reload starts from the saved file: its Score summary is the one the
  // headless host draws from the same setup.dat.
  await page.reload();
  await started();
  assert.equal(await downloadedSetup(), saved);
  await waitForScreen(page, menu, 'the menu after the reload');
  const summary = headlessScreen(headless, playFolder(dataFolder, Buffer.from(saved, 'latin1')), toMenu + 'key pgdn\n');
  await page.keyboard.press('PageDown');
  await waitForScreen(page, summary, 'the Score summary of the saved file');

  // The right button reaches the program: it ends the Score summary too, and
  // no context menu comes up over the canvas.
  const corner = await pagePoint(600, 180);
  await page.mouse.click(corner.x, corner.y, { button: 'right' });
  await waitForScreen(page, menu, 'the menu after a right click');

  // A press on the quit band that the browser takes away (pointercancel, as
  // a touch gesture does) is cancelled, not let go on the band: no quit.
  const quitBand = await pagePoint(100, 183);
  await page.mouse.move(quitBand.x, quitBand.y);
  await page.mouse.down();
  await page.evaluate(({ x, y }) => {
    const screen = document.getElementById('screen');
    screen.dispatchEvent(new PointerEvent('pointercancel', { bubbles: true, pointerId: 1, buttons: 0, clientX: x, clientY: y }));
  }, quitBand);
  await page.waitForTimeout(400);
  await page.mouse.up();
  await page.waitForTimeout(400);
  assert.equal(await page.evaluate(() => window.glance.ended), false, 'a cancelled press on the quit band does not quit');
  await waitForScreen(page, menu, 'the menu after a cancelled press');

  // Leaving the page saves as the quit entry does: with the stored copy
  // removed behind the program's back, a reload finds it written again.
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('glance', 1);
        open.onsuccess = () => {
          const transaction = open.result.transaction('files', 'readwrite');
          transaction.objectStore('files').delete('setup.dat');
          transaction.oncomplete = () => {
            open.result.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
  );
  assert.equal(await stored(), null);
  await page.reload();
  await started();
  assert.equal(await stored(), saved);

  assert.deepEqual(session.problems, []);
  console.log('the browser page passed');
} finally {
  await session.close();
}
