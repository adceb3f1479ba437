// Pupils by name on the page, apart from the trainer: the name rule, the
// names it makes for downloads and storage, and the "Who is reading?" dialog
// of index.html in the system's Chromium, with axe-core's WCAG checks
// (skipped, saying so, without Chromium).
//
// node pupils_test.mjs
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { checkPupilName, findPupil, historyDownloadName, storeNamesOf } from '../../src/host/web/page/pupils.js';

const here = dirname(fileURLToPath(import.meta.url));
const pageSource = join(here, '../../src/host/web');

// ----- the rule -------------------------------------------------------------

const forty = 'Ä'.repeat(40);
const accepted = [
  ['Anna', 'Anna'],
  ['  Anna   K ', 'Anna K'],  // no space at the ends, one between words
  ['J. R. Smith', 'J. R. Smith'],
  ['Zoe\u0308', 'Zo\u00eb'],  // one spelling of ë however it was typed
  ['Jean-Luc 2', 'Jean-Luc 2'],
  ['李小龙', '李小龙'],
  ['अनिल', 'अनिल'],  // the vowel sign is a mark that completes the letter
  ['Ольга', 'Ольга'],
  ['محمد ٣', 'محمد ٣'],  // Arabic-Indic digits are digits
  ['1', '1'],
  [forty, forty],  // characters, not bytes: 80 bytes of UTF-8
];
for (const [typed, name] of accepted) assert.deepEqual(checkPupilName(typed), { name }, typed);

const refused = [
  ['', "Type the pupil's name."],
  ['   ', "Type the pupil's name."],
  ['anna/../../etc', `A name holds only letters, digits, spaces, '-' and '.'; "/" is none of them.`],
  ['C:\\pupils', `A name holds only letters, digits, spaces, '-' and '.'; ":" is none of them.`],
  ["O'Neil", `A name holds only letters, digits, spaces, '-' and '.'; "'" is none of them.`],
  ['<b>Anna</b>', `A name holds only letters, digits, spaces, '-' and '.'; "<" is none of them.`],
  ['Anna\tK', `A name holds only letters, digits, spaces, '-' and '.'; U+0009 is none of them.`],
  ['Anna\u0000', `A name holds only letters, digits, spaces, '-' and '.'; U+0000 is none of them.`],
  ['Anna\u00a0K', `A name holds only letters, digits, spaces, '-' and '.'; U+00A0 is none of them.`],
  ['Anna 😀', `A name holds only letters, digits, spaces, '-' and '.'; "😀" is none of them.`],
  [forty + 'x', 'A name has at most 40 characters; this one has 41.'],
  ['..', 'A name needs a letter or a digit.'],
  ['- . -', 'A name needs a letter or a digit.'],
  ['\u0308Anna', 'A name begins with a letter or a digit.'],
  // School shares (FAT, SMB) drop it from a folder's name; the desktop says the same.
  ['  Anna   K. ', "A pupil's name cannot end with '.'."],
];
for (const [typed, refusal] of refused) assert.deepEqual(checkPupilName(typed), { refusal }, JSON.stringify(typed));

assert.equal(findPupil(['Ben', 'Anna'], 'anna'), 'Anna');
assert.equal(findPupil(['Ben', 'Anna'], 'Cara'), undefined);

// ----- names made from a name -------------------------------------------------

const day = new Date(2027, 0, 2, 14, 5, 9);
assert.equal(historyDownloadName('Anna', day), 'anna-history-2027-01-02.csv');
assert.equal(historyDownloadName('Anna K.', day), 'anna-k-history-2027-01-02.csv');
assert.equal(historyDownloadName('.Zoë - 2', day), 'zoë-2-history-2027-01-02.csv');
assert.equal(historyDownloadName(null, day), 'history-2027-01-02.csv');
assert.deepEqual(storeNamesOf(null), { database: 'glance', keptPrefix: 'glance-file:' });
assert.deepEqual(storeNamesOf('Zoë K.'), { database: 'glance-pupil:Zo%C3%AB%20K.', keptPrefix: 'glance-pupil-file:Zo%C3%AB%20K.:' });
console.log('the pupil name rule passed');

// ----- the dialog ---------------------------------------------------------------

const { findChromium, openPage } = await import('./browser.mjs');
let playwright = true;
try {
  await import('playwright-core');
} catch {
  playwright = false;
}
if (!findChromium() || !playwright) {
  console.log('SKIPPED: the pupil dialog test needs Chromium and playwright-core');
  process.exit(0);
}

// A page of index.html's styles and dialog with the two modules beside it.
const folder = mkdtempSync(join(tmpdir(), 'glance-pupils-'));
const index = readFileSync(join(pageSource, 'index.html'), 'utf8');
const style = index.match(/<style>[\s\S]*?<\/style>/)[0];
const dialog = index.match(/<dialog id="pupils"[\s\S]*?<\/dialog>/)[0];
for (const name of ['pupils.js', 'pupil_chooser.js']) copyFileSync(join(pageSource, 'page', name), join(folder, name));
writeFileSync(
  join(folder, 'index.html'),
  `<!doctype html><html lang="en"><head><meta charset="utf-8">${style}</head><body>${dialog}
<script type="module">import { choosePupil } from './pupil_chooser.js'; window.choosePupil = choosePupil;</script></body></html>`,
);

const session = await openPage(folder);
const { page } = session;
// Asks, and leaves the answer in window.answer.
const ask = (options) =>
  page.evaluate((options) => {
    window.answer = undefined;
    window.choosePupil(options).then((answer) => (window.answer = answer));
  }, options);
const answer = async () => {
  await page.waitForFunction(() => window.answer !== undefined);
  return page.evaluate(() => window.answer);
};
const open = () => page.evaluate(() => document.getElementById('pupils').open);
const focused = () => page.evaluate(() => document.activeElement.textContent || document.activeElement.id);
// What axe-core finds wrong in the open dialog (WCAG 2 A and AA), by rule.
const faults = () =>
  page.evaluate(async () => {
    const result = await window.axe.run('#pupils', { runOnly: ['wcag2a', 'wcag2aa'] });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });

try {
  await page.goto(session.server.url);
  await page.waitForFunction(() => window.choosePupil);
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });

  // At the start: the names as held, the last one first and in the focus,
  // "New pupil" after them, no Cancel, and Esc leaves the question open.
  await ask({ names: ['Ben', 'Anna'], atStart: true });
  assert.equal(await page.textContent('#pupils-title'), 'Who is reading?');
  assert.deepEqual(await page.locator('#pupils-names button').allTextContents(), ['Ben', 'Anna']);
  assert.equal(await focused(), 'Ben');
  assert.equal(await page.isVisible('#pupils-new'), true);
  assert.equal(await page.isVisible('#pupils-cancel'), false);
  assert.equal(await page.isVisible('#pupils-name'), false);
  assert.deepEqual(await faults(), []);
  await page.keyboard.press('Escape');
  assert.equal(await open(), true, 'Esc at the start leaves the question');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  assert.deepEqual(await answer(), { pupil: 'Anna', isNew: false });
  assert.equal(await open(), false);

  // A new name: refused in words and kept open, then a known name in other
  // letters is that pupil, and a new one is new.
  await ask({ names: ['Anna'], atStart: true });
  await page.click('#pupils-new');
  assert.equal(await focused(), 'pupils-name');
  await page.fill('#pupils-name', 'Anna/..');
  await page.press('#pupils-name', 'Enter');
  assert.equal(await page.textContent('#pupils-refusal'), `A name holds only letters, digits, spaces, '-' and '.'; "/" is none of them.`);
  assert.equal(await page.getAttribute('#pupils-name', 'aria-invalid'), 'true');
  assert.equal(await open(), true);
  assert.deepEqual(await faults(), [], 'the form with its refusal');
  await page.fill('#pupils-name', ' anna ');
  assert.equal(await page.textContent('#pupils-refusal'), '', 'typing again takes the refusal away');
  await page.click('#pupils-start');
  assert.deepEqual(await answer(), { pupil: 'Anna', isNew: false });
  await ask({ names: ['Anna'] });
  await page.click('#pupils-new');
  await page.fill('#pupils-name', 'Zoe\u0308  K');
  await page.click('#pupils-start');
  assert.deepEqual(await answer(), { pupil: 'Zoë K', isNew: true });
  // A '.' at the end is refused in a new name, not in one the browser holds.
  await ask({ names: ['Zoë K.'] });
  await page.click('#pupils-new');
  await page.fill('#pupils-name', 'Ben K.');
  await page.click('#pupils-start');
  assert.equal(await page.textContent('#pupils-refusal'), "A pupil's name cannot end with '.'.");
  await page.fill('#pupils-name', ' zoe\u0308   k. ');
  await page.click('#pupils-start');
  assert.deepEqual(await answer(), { pupil: 'Zoë K.', isNew: false });

  // With no names the name is asked at once; Cancel and Esc answer nothing
  // when the question may be put aside.
  await ask({ names: [] });
  assert.equal(await page.isVisible('#pupils-names'), false);
  assert.equal(await page.isVisible('#pupils-new'), false);
  assert.equal(await focused(), 'pupils-name');
  await page.click('#pupils-cancel');
  assert.equal(await answer(), null);
  await ask({ names: ['Anna'] });
  await page.keyboard.press('Escape');
  assert.equal(await answer(), null);
  assert.equal(await open(), false);

  // The files kept before names, offered after the names.
  await ask({ names: ['Anna'], withoutName: true, atStart: true });
  assert.deepEqual(await page.locator('#pupils-names button').allTextContents(), ['Anna', 'Without a name']);
  await page.click('text=Without a name');
  assert.deepEqual(await answer(), { pupil: null, isNew: false });

  assert.deepEqual(session.problems, []);
  console.log('the pupil dialog passed');
} finally {
  await session.close();
}
