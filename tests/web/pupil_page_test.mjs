// Pupils by name on the built page, in the system's Chromium: a browser that
// never named a pupil starts as before; the Pupil button names one (a name
// the rule refuses is refused in words), each pupil sees only their own
// setup.dat and history, switching needs no reload, and once names are held
// the page asks at the start, the last pupil first. The history's download
// is named after the pupil and the day; Load history.csv adds a file's runs
// once and leaves out the lines that are not runs.
//
// node pupil_page_test.mjs PAGE_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { headlessScreen, openPage, playFolder, waitForScreen } from './browser.mjs';

const [pageFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));
const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);

const shipped = readFileSync(join(dataFolder, 'setup.dat'), 'latin1');
// The shipped settings with a score in slot 0 that no run gives, as the
// program writes it.
const annasSetup = shipped.replace(/^((?:\s*\S+){13}) +\S+/, '$1 12.34');
assert.notEqual(annasSetup, shipped);

const header =
  'ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,' +
  'span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace';
const run1 = '2026-12-30T09:05:07,1,0,"Recognition Span, 1 letter",5,4,80.00,1.00,612,5,1,3,,,,,';
const run2 = '2026-12-31T10:00:00,1,9,"Word Recognition, easy words",5,5,100.00,0.40,412,5,,,,,1,,';
const run3 = '2027-01-01T11:00:00,2,13,Mind Imaging,13,12,92.31,2.00,2140,1,,,,,,0,20';
const bensRun = '2027-01-01 12:00:00,1,0,"Recognition Span, 1 letter",5,5,100.00,1.00,540,5,1,3,,,,,,Ben';
const csv = (...lines) => Buffer.from(lines.map((line) => line + '\r\n').join(''), 'latin1');

const session = await openPage(pageFolder);
const { page } = session;

const started = () => page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
const message = () => page.textContent('#message');
const saying = (text) => page.waitForFunction((text) => document.getElementById('message').textContent === text, text);
const titled = (pattern) => page.waitForFunction((source) => new RegExp(source).test(document.title), pattern.source);

async function downloaded(button) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: file.suggestedFilename(), text: readFileSync(await file.path(), 'latin1') };
}
const runsOf = (text) => text.split('\r\n').filter((line) => line && !line.startsWith('ended,'));

async function loadHistory(name, bytes) {
  await page.evaluate(() => (document.getElementById('message').textContent = ''));
  await page.setInputFiles('#load-history-file', { name, mimeType: 'text/csv', buffer: bytes });
  await page.waitForFunction(() => document.getElementById('message').textContent !== '');
  return message();
}

// The Pupil button, then a pupil named in the dialog (typed when new).
async function switchTo(name, { typed = false } = {}) {
  await page.click('#pupil');
  await page.waitForSelector('#pupils[open]');
  if (typed) {
    if (await page.isVisible('#pupils-new')) await page.click('#pupils-new');
    await page.fill('#pupils-name', name);
    await page.click('#pupils-start');
  } else {
    await page.click(`#pupils-names button:text-is("${name}")`);
  }
}

const day = /\d{4}-\d\d-\d\d/.source;

try {
  // Never named: no question, the page's first store, the title as before.
  await page.goto(session.server.url);
  await started();
  assert.equal(await page.evaluate(() => document.getElementById('pupils').open), false);
  await titled(/^Glance - reader \d$/);
  assert.equal(await page.isVisible('#pupil'), true);
  await page.evaluate(() => (window.samePage = true));

  // The files without a name get two runs; the line that is no run is said.
  assert.equal(
    await loadHistory('home.csv', csv(header, run1, 'not,a,run', run2)),
    'Added 2 runs of home.csv to the history. 1 line is not a run of a history and was left out.',
  );
  const unnamed = await downloaded('#history');
  assert.match(unnamed.name, new RegExp(`^history-${day}\\.csv$`));
  assert.equal(runsOf(unnamed.text).length, 2);

  // A new pupil: a name the rule refuses is refused, then Anna starts on
  // files of her own, the title naming her.
  await page.click('#pupil');
  await page.waitForSelector('#pupils[open]');
  await page.fill('#pupils-name', 'Anna/..');
  await page.click('#pupils-start');
  assert.equal(await page.textContent('#pupils-refusal'), `A name holds only letters, digits, spaces, '-' and '.'; "/" is none of them.`);
  await page.fill('#pupils-name', 'Anna');
  await page.click('#pupils-start');
  await saying('Anna is reading: a new pupil, with Glance as it comes.');
  await started();
  await titled(/^Glance - Anna - reader \d$/);
  assert.equal((await downloaded('#download')).text, shipped);
  await page.click('#history');
  assert.equal(await message(), 'No runs are in the history yet.', "the unnamed runs are not Anna's");

  // Anna's own setup.dat and history; a run already there is not added again.
  await page.setInputFiles('#load-file', { name: 'anna.dat', mimeType: 'application/octet-stream', buffer: Buffer.from(annasSetup, 'latin1') });
  await saying('Loaded anna.dat as setup.dat.');
  await started();
  assert.equal(await loadHistory('anna.csv', csv(header, run1, run3)), "Added 2 runs of anna.csv to Anna's history.");
  assert.equal(await loadHistory('anna.csv', csv(header, run1, run3)), "Anna's history holds every run of anna.csv already.");
  assert.equal(
    await loadHistory('more.csv', csv(header, run3, run2, bensRun)),
    "Added 1 run of more.csv to Anna's history. 1 run was there already. 1 run names another pupil and was left out.",
  );
  const annas = await downloaded('#history');
  assert.match(annas.name, new RegExp(`^anna-history-${day}\\.csv$`));
  assert.equal(runsOf(annas.text).length, 3);
  for (const line of runsOf(annas.text)) assert.match(line, /,Anna$/, 'the runs added are named hers');

  // Ben, new, sees none of it; back to Anna, all of hers is there.
  await switchTo('Ben', { typed: true });
  await saying('Ben is reading: a new pupil, with Glance as it comes.');
  await started();
  await titled(/^Glance - Ben - reader \d$/);
  assert.equal((await downloaded('#download')).text, shipped);
  await page.click('#history');
  assert.equal(await message(), 'No runs are in the history yet.');
  // While Ben's files are not all stored (the store closed under the page),
  // no switch: he plays on, and once they are stored again the switch goes.
  await page.evaluate(() => window.glance.storage.store.close());
  await page.click('#download');
  await page.waitForSelector('#storage', { state: 'visible' });
  await switchTo('Anna');
  await saying('Not switched to Anna: the files of the one reading are not all stored yet (see the bar above). Glance starts again on them.');
  await started();
  await titled(/^Glance - Ben - reader \d$/);
  await page.click('#storage-retry');
  await saying('The scores are stored again.');
  await page.click('#pupil');
  await page.waitForSelector('#pupils[open]');
  // Ben, who reads now, first; the files from before names after the names.
  assert.deepEqual(await page.locator('#pupils-names button').allTextContents(), ['Ben', 'Anna', 'Without a name']);
  await page.click('#pupils-names button:text-is("Anna")');
  await saying('Anna is reading.');
  await started();
  assert.equal((await downloaded('#download')).text, annasSetup);
  assert.equal((await downloaded('#history')).text, annas.text);
  assert.equal(await page.evaluate(() => window.samePage), true, 'no reload on the way');

  // A switch in the middle of a run, and one after the quit entry: each
  // starts the trainer afresh, at its title and then its menu.
  await waitForScreen(page, menu, "Anna's menu");
  await page.keyboard.press('Digit1');
  await page.waitForFunction(() => / - Recognition Span/.test(document.title));
  // One answer recorded (setup.dat is stored then), the run still going.
  const savedBefore = await page.evaluate(() => window.glance.savedFiles);
  await page.keyboard.press('KeyZ');
  await page.waitForFunction((before) => window.glance.savedFiles > before && window.glance.storage.pending === 0, savedBefore);
  await switchTo('Ben');
  await saying('Ben is reading.');
  await started();
  await waitForScreen(page, menu, "Ben's menu after a switch in a run");
  await page.keyboard.press('Digit7');
  await page.waitForFunction(() => window.glance.ended);
  await switchTo('Anna');
  await saying('Anna is reading.');
  await started();
  assert.equal(await page.isVisible('#screen'), true);
  await waitForScreen(page, menu, "Anna's menu after the quit entry");
  // The run the switch ended is in her history, named hers.
  const annasNow = runsOf((await downloaded('#history')).text);
  assert.equal(annasNow.length, 4);
  assert.match(annasNow[3], /,"Recognition Span, 1 letter",1,[01],.*,Anna$/);

  // A new start asks, the last pupil first, before the trainer starts.
  await page.reload();
  await page.waitForSelector('#pupils[open]');
  assert.deepEqual(await page.locator('#pupils-names button').allTextContents(), ['Anna', 'Ben', 'Without a name']);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Anna');
  assert.equal(await page.isVisible('#pupils-cancel'), false);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.glance.started), false, 'nothing starts before the answer');
  await page.click('#pupils-names button:text-is("Ben")');
  await started();
  await titled(/^Glance - Ben - reader \d$/);
  assert.equal((await downloaded('#download')).text, shipped);

  // The files without a name are still as they were.
  await switchTo('Without a name');
  await saying('Glance plays on the files without a name.');
  await started();
  await titled(/^Glance - reader \d$/);
  assert.equal(runsOf((await downloaded('#history')).text).length, 2);

  // Each pupil's files are in a database of their own, the name escaped.
  const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name).sort());
  assert.deepEqual(databases, ['glance', 'glance-pupil:Anna', 'glance-pupil:Ben', 'glance-pupils']);

  assert.deepEqual(session.problems, []);
  console.log('the pupils on the page passed');
} finally {
  await session.close();
}
