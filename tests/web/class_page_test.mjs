// The class page of a generated class (30 pupils over 60 days, in one data
// folder's pupils/) as a teacher meets it in Chromium: it fits 1366x768
// with the names held in place, shows an improving pupil apart from a
// steady one, marks who stopped or falls, sorts and filters by dates, names
// a missing history, and prints its summary on one landscape page, A4 or
// Letter, each pupil's part starting a page of its own.
// node class_page_test.mjs GLANCE_PROGRESS
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { findChromium } from './browser.mjs';
import { dayCount, falling, idle, improving, lastDate, steady, writeClass } from './class_fixture.mjs';

const progress = process.argv[2];
const top = mkdtempSync(join(tmpdir(), 'glance-class-'));
const { chromium } = await import('playwright-core');
const browser = await chromium.launch({ executablePath: findChromium() });
try {
  const data = join(top, 'data');
  const { names, runs } = writeClass(data);
  const out = join(top, 'out');
  mkdirSync(out);
  const made = spawnSync(progress, ['--class', data, join(top, 'absent.csv'), '--until', lastDate, '-o', join(out, 'class.html')], { encoding: 'utf8' });
  // A missing history is named, and does not stop the class.
  assert.equal(made.status, 0, made.stderr);
  assert.match(made.stderr, /cannot read .*absent\.csv: No such file or directory/);
  assert.match(made.stderr, /31 pupils, \d+ runs in .*class\.html/);
  assert.ok(statSync(join(out, 'class.html')).size < 2_000_000);
  const reports = readdirSync(join(out, 'class-pupils'));
  assert.equal(reports.length, 30);
  for (const r of reports) assert.ok(statSync(join(out, 'class-pupils', r)).size < 1_000_000, r);

  const page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto('file://' + join(out, 'class.html'));
  const rowOf = (name) => page.locator(`#summary tbody tr:has(th[data-name="${name}"])`);
  const cell = (name, exercise) => rowOf(name).locator('td').nth(exercise);

  // The whole summary in the width of the screen, every pupil by name.
  const fit = await page.evaluate(() => {
    const box = document.querySelector('.class-table');
    return { scroll: box.scrollWidth, client: box.clientWidth, rows: document.querySelectorAll('#summary tbody tr').length };
  });
  assert.ok(fit.scroll <= fit.client, `the summary is ${fit.scroll} px wide in ${fit.client}`);
  assert.equal(fit.rows, 31);
  for (const name of names) assert.equal(await rowOf(name).count(), 1, name);
  assert.match(await rowOf('absent').innerText(), /history not read/);
  assert.match(await page.locator('.note').first().innerText(), /absent: cannot read .*absent\.csv: No such file or directory/);

  // Improving and steady: the first five and the last five tell them apart.
  const figures = async (name) => cell(name, 0).evaluate((td) => ({ ...td.dataset }));
  const anna = await figures(improving), ben = await figures(steady);
  assert.ok(Number(anna.first) < 66 && Number(anna.latest) > 88 && Number(anna.change) > 20, JSON.stringify(anna));
  assert.equal(ben.first, '90.0');
  assert.equal(ben.change, '0.0');
  assert.match(await cell(improving, 0).innerText(), /^6\d\.\d → 9\d\.\d \+\d\d\.\d\nbest \d+\.\d · \d+ runs · 2027-03-04$/);
  // Marked in words.
  assert.match(await rowOf(idle).locator('.marks').innerText(), /^no run for 10 days$/);
  assert.match(await rowOf(falling).locator('.marks').innerText(), /falling in Recognition Span \(-\d+\.\d points\)/);
  assert.equal(await rowOf(steady).locator('.marks').isVisible(), false);

  // Sorting: by the change in Recognition Span, largest first, then smallest.
  await page.selectOption('#sort-by', 'change');
  const header = page.locator('#summary thead button', { hasText: 'Recognition Span' });
  const order = () => page.$$eval('#summary tbody th', (ths) => ths.map((th) => th.dataset.name));
  await header.click();
  assert.equal((await order())[0], improving);
  assert.equal(await page.locator('#summary thead th').nth(1).getAttribute('aria-sort'), 'descending');
  await header.click();
  assert.equal((await order())[0], falling);
  assert.equal((await order()).at(-1), 'absent');  // no runs: last either way
  await page.locator('#summary thead button', { hasText: 'Pupil' }).click();
  assert.deepEqual(await order(), [...(await order())].sort((a, b) => a.localeCompare(b)));

  // The page's own dates: February only, counted as the runs say.
  await page.fill('#since', '2027-02-01');
  await page.fill('#until', '2027-02-28');
  await page.locator('#until').dispatchEvent('change');
  const inFebruary = runs[improving].filter(([day, slot]) => slot < 3 && day >= 28 && day <= 55).map(([, , p]) => p);
  const mean = (values) => (Math.round((values.reduce((a, b) => a + b, 0) / values.length) * 10) / 10).toFixed(1);
  const february = await figures(improving);
  assert.equal(Number(february.runs), inFebruary.length);
  assert.equal(february.first, mean(inFebruary.slice(0, 5)));
  assert.equal(february.latest, mean(inFebruary.slice(-5)));
  // Cleo's last run, 22 February, is within a week of the 28th.
  assert.equal(await rowOf(idle).locator('.marks').isVisible(), false);
  assert.match(await page.locator('#summary tfoot').innerText(), /runs a pupil · 2027-02-2\d/);
  await page.click('#all-dates');
  assert.equal((await figures(improving)).runs, anna.runs);

  // The phone: the table scrolls sideways, the names stay.
  await page.setViewportSize({ width: 390, height: 844 });
  const held = await page.evaluate(() => {
    const box = document.querySelector('.class-table');
    box.scrollLeft = box.scrollWidth;
    const name = document.querySelector('#summary tbody th').getBoundingClientRect();
    return { scrolled: box.scrollLeft, nameLeft: name.left, boxLeft: box.getBoundingClientRect().left };
  });
  assert.ok(held.scrolled > 0);
  assert.ok(Math.abs(held.nameLeft - held.boxLeft) <= 2, JSON.stringify(held));

  // Print: the summary on the first page, uncut, each pupil's part a page.
  await page.setViewportSize({ width: 1000, height: 700 });
  await page.emulateMedia({ media: 'print' });
  const printed = await page.evaluate(() => {
    const box = document.querySelector('.class-table');
    return { scroll: box.scrollWidth, client: box.clientWidth };
  });
  assert.ok(printed.scroll <= printed.client, JSON.stringify(printed));
  for (const format of ['A4', 'Letter']) {
    const pdf = (await page.pdf({ format, landscape: true })).toString('latin1');
    const pages = (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
    assert.equal(pages, 1 + 30, `${format}: ${pages} pages`);
  }
  assert.deepEqual(problems, []);
  console.log(`class page: 30 pupils over ${dayCount} days, sorted, filtered and printed`);
} finally {
  await browser.close();
  rmSync(top, { recursive: true, force: true });
}
