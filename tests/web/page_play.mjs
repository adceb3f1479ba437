// What the page tests share once the page is open in Chromium: waiting for
// its start and its storage, the files its store holds, and a run played.
import { waitForScreen } from './browser.mjs';

export const started = (page) => page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
export const settled = (page) => page.waitForFunction(() => window.glance.storage.pending === 0);

// A file of the page's store, as latin1 text (null when there is none).
export const stored = (page, name) =>
  page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('glance');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('files').objectStore('files').get(name);
          get.onsuccess = () => {
            open.result.close();
            resolve(get.result ? new TextDecoder('latin1').decode(get.result) : null);
          };
          get.onerror = () => reject(get.error);
        };
      }),
    name,
  );

// The history's run lines in the store.
export const storedRuns = async (page) => ((await stored(page, 'history.csv')) || '').trim().split('\r\n').slice(1).filter(Boolean);

// A Recognition Span run of one answer, ended by Esc: it records the answer
// and its history line. `press` is how a key is pressed (a keyboard, or the
// key bar's buttons on a phone); `spanScreen` and `menu` are the headless
// host's screens of the exercise and the menu.
export async function playOne(page, press, { spanScreen, menu }, { leave = true } = {}) {
  // Pixels of the light box's colour in a part of the screen.
  const boxPixelsAt = (x, y, w, h) =>
    page.evaluate(
      ([x, y, w, h, box]) => {
        const source = window.glance.source;
        if (source.width !== 320) return 0;
        const pixels = source.getContext('2d').getImageData(x, y, w, h).data;
        let n = 0;
        for (let i = 0; i < pixels.length; i += 4) if ([pixels[i], pixels[i + 1], pixels[i + 2]].join() === box) ++n;
        return n;
      },
      [x, y, w, h, spanScreen.colour(230).join()],
    );
  const until = async (test, what) => {
    for (let i = 0; i < 100; ++i) {
      if (await test()) return;
      await page.waitForTimeout(100);
    }
    throw new Error(what);
  };
  await press('1');
  // The choice line's box (y 94..103) is drawn: the round waits for the answer.
  await until(async () => (await boxPixelsAt(100, 94, 120, 10)) > 300, 'no Recognition Span round');
  await page.keyboard.press('KeyZ');
  // The result box of the answer (x 4..173, y 172..191).
  await until(async () => (await boxPixelsAt(4, 172, 170, 20)) > 1500, 'no result recorded');
  if (leave) {
    await press('Escape');
    await waitForScreen(page, menu, 'the menu after the run');
  }
  await settled(page);
}
export const byKeyboard = (page) => (key) => page.keyboard.press(key === '1' ? 'Digit1' : key);

