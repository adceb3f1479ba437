// The page's main path in each of its three engines (engines.mjs): it loads
// and shows the menu, a run played by keys is stored, a reload keeps it, a
// second tab waits and takes over, with the server gone the page starts
// offline from its service worker, and a pupil named there starts in place.
//
// node page_engines_test.mjs PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { headlessScreen, playFolder, waitForScreen } from './browser.mjs';
import { engines } from './engines.mjs';
import { byKeyboard, playOne, started, storedRuns } from './page_play.mjs';
import { serve } from '../../src/host/web/serve.mjs';

const [pageFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));
const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);
const spanScreen = headlessScreen(headless, playFolder(dataFolder), toMenu + 'key 1\n');

async function mainPath(browser) {
  const folder = mkdtempSync(join(tmpdir(), 'glance-page-'));
  cpSync(pageFolder, folder, { recursive: true });
  const server = await serve(folder);
  let serving = true;
  try {
    const a = await browser.open(server.url);
    await started(a);
    await waitForScreen(a, menu, 'the menu');
    await playOne(a, byKeyboard(a), { spanScreen, menu });
    assert.equal((await storedRuns(a)).length, 1, 'the run is stored');

    // Controlled by its service worker from this load on.
    await a.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await a.reload();
    await started(a);
    await waitForScreen(a, menu, 'the menu after a reload');
    assert.equal((await storedRuns(a)).length, 1, 'the reload keeps the run');

    const b = await browser.open(server.url);
    await b.waitForFunction(() => window.glance && window.glance.waitingForTab);
    await b.click('#take-over');
    await a.waitForFunction(() => window.glance.ended);
    await started(b);
    assert.equal((await storedRuns(b)).length, 1, 'the second tab has the run');
    await b.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    await server.close();
    serving = false;
    await b.reload();
    await started(b);
    await waitForScreen(b, menu, 'the menu offline');
    assert.equal(await b.evaluate(() => navigator.serviceWorker.controller !== null), true);

    // A pupil named by the Pupil button: the program starts again in place
    // on her own files.
    await b.evaluate(() => (window.samePage = true));
    await b.click('#pupil');
    await b.waitForFunction(() => document.getElementById('pupils').open);
    await b.evaluate(() => (document.getElementById('pupils-name').value = 'Anna'));
    await b.click('#pupils-start');
    await b.waitForFunction(() => /^Glance - Anna - reader \d$/.test(document.title) && window.glance.started);
    await waitForScreen(b, menu, "Anna's menu");
    await b.click('#history');
    assert.equal(await b.evaluate(() => document.getElementById('message').textContent), 'No runs are in the history yet.');
    assert.equal(await b.evaluate(() => window.samePage), true, 'no reload');
  } finally {
    if (serving) await server.close();
    rmSync(folder, { recursive: true, force: true });
  }
}

for (const { name, launch } of engines) {
  const browser = await launch().catch((error) => ({ skip: `it did not start (${String(error.message).split('\n')[0]})` }));
  if (browser.skip) {
    console.log(`SKIPPED in ${name}: ${browser.skip}`);
    continue;
  }
  try {
    await mainPath(browser);
    console.log(`the page's main path passed in ${name}`);
  } catch (error) {
    error.message = `${name}: ${error.message}`;
    throw error;
  } finally {
    await browser.close();
  }
}
