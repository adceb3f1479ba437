// The SCORM packages in a stand-in learning platform, in the system's
// Chromium: a page that puts scorm-again's API in place (1.2 or 2004), keeps
// what each commit sends for each learner (on its server, outside any
// browser), seeds the API from it at the next launch as a platform does
// (entry "resume"), and opens the unpacked package's launch file in an
// iframe. For both versions: a run played by keys reaches the score, its
// objective and an interaction; quit, then "Start again" records into the
// same session; a relaunch in a fresh browser profile resumes the same
// setup.dat and history; a second pupil in the same profile sees only their
// own; a refused commit is shown and sent again. For 1.2 a year of daily
// runs stays within 4,096 characters; a run left under way is in the history
// at the next launch; unreadable suspend_data is kept until the first run
// (the platform on plain HTTP); an API that will not initialise leaves the
// page standalone.
//
// node lms_test.mjs LMS_FOLDER GLANCE_HEADLESS DATA_FOLDER
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { findChromium, headlessScreen, playFolder, waitForScreen } from './browser.mjs';
import { decodeState, encodeState, emptyState, suspendLimits } from '../../src/host/web/page/suspend_data.js';
import { readZip } from './zip.mjs';

const [lmsFolder, headless, dataFolder] = process.argv.slice(2).map((path) => resolve(path));
const here = dirname(fileURLToPath(import.meta.url));
const scormAgain = join(here, 'node_modules', 'scorm-again', 'dist');

// ----- the stand-in platform ---------------------------------------------------

const content = mkdtempSync(join(tmpdir(), 'glance-lms-'));
for (const [version, zip] of [['12', 'glance-scorm12.zip'], ['2004', 'glance-scorm2004.zip']]) {
  mkdirSync(join(content, version));
  for (const [name, bytes] of readZip(readFileSync(join(lmsFolder, zip)))) {
    mkdirSync(dirname(join(content, version, name)), { recursive: true });
    writeFileSync(join(content, version, name), bytes);
  }
}

// What the platform keeps: the CMI each commit sent, by version and learner,
// and every call the content made of the API.
const records = new Map();
const key = (version, learner) => `${version}/${learner}`;
const recordOf = (version, learner) => records.get(key(version, learner)) || null;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png', '.xml': 'text/xml' };

function standInPage(version, learner, name, options) {
  const record = recordOf(version, learner);
  const v12 = version === '12';
  return `<!doctype html><meta charset="utf-8"><title>Stand-in LMS</title>
<script src="/scorm-again/${v12 ? 'scorm12' : 'scorm2004'}.js"></script>
<script>
'use strict';
const saved = ${JSON.stringify(record ? record.cmi : null)};
const api = new ${v12 ? 'Scorm12API' : 'Scorm2004API'}({ logLevel: 5, autocommit: false });
if (saved) api.loadFromJSON(saved, '');
${v12 ? 'api.cmi.core' : 'api.cmi'}.${v12 ? 'student_id' : 'learner_id'} = ${JSON.stringify(learner)};
${v12 ? 'api.cmi.core' : 'api.cmi'}.${v12 ? 'student_name' : 'learner_name'} = ${JSON.stringify(name)};
${v12 ? 'api.cmi.core' : 'api.cmi'}.entry = saved ? 'resume' : 'ab-initio';
const calls = (window.lmsCalls = []);
// A frame that goes away may not block its event loop: the last word is a beacon.
const send = (what) => {
  const url = '/record?version=${version}&learner=' + encodeURIComponent(${JSON.stringify(learner)}) + '&what=' + what;
  if (what === 'finish') return navigator.sendBeacon(url, JSON.stringify(api.cmi));
  const request = new XMLHttpRequest();
  request.open('POST', '/record?version=${version}&learner=' + encodeURIComponent(${JSON.stringify(learner)}) + '&what=' + what, false);
  request.send(JSON.stringify(api.cmi));
};
// Down: commits fail as a platform's server that cannot be reached does.
window.lmsDown = false;
const names = ${JSON.stringify(v12 ? ['LMSInitialize', 'LMSFinish', 'LMSCommit', 'LMSGetLastError', 'LMSGetErrorString'] : ['Initialize', 'Terminate', 'Commit', 'GetLastError', 'GetErrorString'])};
const [init, finish, commit, lastError, errorText] = names;
const real = {};
for (const n of names) real[n] = api[n].bind(api);
const failure = ${JSON.stringify(v12 ? ['101', 'General Exception'] : ['391', 'Commit Failed'])};
let failed = null;
api[init] = (arg) => {
  calls.push(init);
  ${options.broken ? "failed = ['102', 'General Initialization Failure']; return 'false';" : 'return real[init](arg);'}
};
api[commit] = (arg) => {
  calls.push(commit);
  if (window.lmsDown) { failed = failure; return 'false'; }
  failed = null;
  const result = real[commit](arg);
  if (result === 'true') send('commit');
  return result;
};
api[finish] = (arg) => {
  calls.push(finish);
  failed = null;
  const result = real[finish](arg);
  send('finish');
  return result;
};
api[lastError] = () => (failed ? failed[0] : real[lastError]());
api[errorText] = (code) => (failed && String(code) === failed[0] ? failed[1] : real[errorText](code));
window.${v12 ? 'API' : 'API_1484_11'} = api;
</script>
<iframe id="content" src="/content/${version}/index.html" style="width:1000px;height:700px;border:0"></iframe>`;
}

const server = createServer((request, response) => {
  const url = new URL(request.url, 'http://127.0.0.1');
  const q = url.searchParams;
  if (request.method === 'POST' && url.pathname === '/record') {
    let body = '';
    request.on('data', (piece) => (body += piece));
    request.on('end', () => {
      const k = key(q.get('version'), q.get('learner'));
      const record = records.get(k) || { cmi: null, commits: 0, finishes: 0 };
      record.cmi = JSON.parse(body);
      if (q.get('what') === 'commit') ++record.commits;
      else ++record.finishes;
      records.set(k, record);
      response.end('ok');
    });
    return;
  }
  if (url.pathname === '/lms.html') {
    response.setHeader('Content-Type', 'text/html; charset=utf-8');
    return response.end(standInPage(q.get('version'), q.get('learner'), q.get('name') || '', { broken: q.has('broken') }));
  }
  let file = null;
  if (url.pathname.startsWith('/content/')) file = join(content, url.pathname.slice('/content/'.length));
  if (url.pathname.startsWith('/scorm-again/')) file = join(scormAgain, url.pathname.slice('/scorm-again/'.length));
  if (!file || file.includes('..')) {
    response.statusCode = 404;
    return response.end();
  }
  try {
    const bytes = readFileSync(file);
    response.setHeader('Content-Type', types[extname(file)] || 'application/octet-stream');
    response.end(bytes);
  } catch {
    response.statusCode = 404;
    response.end();
  }
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const origin = `http://127.0.0.1:${server.address().port}`;

// ----- the browser ---------------------------------------------------------------

const { chromium } = await import('playwright-core');
const problems = [];
// A school's platform on plain HTTP: this name maps to the server (no
// secure context there).
const plainHost = 'lms.school.test';
const plainOrigin = origin.replace('127.0.0.1', plainHost);
async function freshProfile() {
  const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'glance-chromium-')), {
    executablePath: findChromium(),
    headless: !process.env.GLANCE_HEADED,
    viewport: { width: 1100, height: 800 },
    acceptDownloads: true,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required', `--host-resolver-rules=MAP ${plainHost} 127.0.0.1`],
  });
  return context;
}

// The activity launched for a learner; resolves to the LMS page and the content frame.
async function launch(context, version, learner, name, extra = '', at = origin) {
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${at}/lms.html?version=${version}&learner=${learner}&name=${encodeURIComponent(name)}${extra}`);
  const frame = page.frameLocator('#content');
  const inner = page.frames().find((f) => f.url().includes('/content/')) || (await page.waitForEvent('frameattached'));
  await inner.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null, null, { timeout: 30000 });
  return { page, frame, inner };
}

const toMenu = 'wait 50\nmouse 0 0\n';
const menu = headlessScreen(headless, playFolder(dataFolder), toMenu);
const status = (inner) => inner.evaluate(() => document.getElementById('message').textContent);
const suspendData = (page, v12) => page.evaluate(() => (window.API || window.API_1484_11).cmi.suspend_data);

// One run of Recognition Span by keys: one answer, recorded (suspend_data
// then holds the run under way), then Esc; back at the menu.
async function playRun(page, inner) {
  await waitForScreen(inner, menu, 'the menu');
  await inner.focus('#screen');
  const before = await suspendData(page);
  await page.keyboard.press('Digit1');
  await page.waitForTimeout(1500);
  await page.keyboard.press('KeyZ');
  await page.waitForFunction((before) => {
    const data = (window.API || window.API_1484_11).cmi.suspend_data;
    return data !== before && /"pending":"[^"]/.test(data);
  }, before, { timeout: 15000 });
  await page.keyboard.press('Escape');
  await waitForScreen(inner, menu, 'the menu after the run');
}

// The pupil leaves the activity (the platform takes its frame away): the
// page finishes, and the platform has that.
async function leave(page, version, learner) {
  const finishes = (recordOf(version, learner) || { finishes: 0 }).finishes;
  await page.evaluate(() => document.getElementById('content').remove());
  const until = Date.now() + 5000;
  while ((recordOf(version, learner) || { finishes: 0 }).finishes === finishes) {
    if (Date.now() > until) throw new Error(`${learner} left, and the platform heard no finish`);
    await page.waitForTimeout(50);
  }
}

async function download(page, inner, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), inner.click(button)]);
  return readFileSync(await file.path(), 'latin1');
}

const shippedSetup = readFileSync(join(dataFolder, 'setup.dat'), 'latin1');

try {
  for (const version of ['12', '2004']) {
    const v12 = version === '12';
    const core = (cmi) => (v12 ? cmi.core : cmi);
    const label = `SCORM ${v12 ? '1.2' : '2004'}`;

    // Anna's first launch: a run by keys reaches the platform.
    let context = await freshProfile();
    let { page, inner } = await launch(context, version, 'anna', 'Kovacs, Anna');
    assert.equal(await inner.evaluate(() => window.glance.lms), v12 ? '1.2' : '2004');
    assert.equal(await inner.isHidden('#load'), true, `${label}: no Load setup.dat`);
    // The learner is the pupil: no Pupil button, and nobody asked who reads.
    assert.equal(await inner.isHidden('#pupil'), true, `${label}: no Pupil button`);
    assert.equal(await inner.evaluate(() => document.getElementById('pupils').open), false, `${label}: no chooser`);
    await playRun(page, inner);
    let record = recordOf(version, 'anna');
    assert.ok(record && record.commits >= 1, `${label}: the run was committed`);
    let cmi = record.cmi;
    const percent = Number(core(cmi).score.raw);
    assert.ok([0, 100].includes(percent), `${label}: one answer scores 0 or 100, not ${core(cmi).score.raw}`);
    assert.equal(String(core(cmi).score.max), '100');
    assert.equal(String(core(cmi).score.min), '0');
    if (v12) assert.equal(cmi.core.lesson_status, 'completed');
    else {
      assert.equal(cmi.completion_status, 'completed');
      assert.equal(cmi.success_status, 'unknown');
      assert.equal(Number(cmi.score.scaled), percent / 100);
    }
    assert.equal(core(cmi).exit, 'suspend');
    const objectives = Object.values(cmi.objectives);
    assert.equal(objectives[0].id, 'recognition_span_1_letter');
    assert.equal(Number(objectives[0].score.raw), percent);
    const interactions = () => Object.values(recordOf(version, 'anna').cmi.interactions);
    assert.equal(interactions().length, 1);
    assert.equal(interactions()[0].type, 'performance');
    assert.equal(Number(interactions()[0].result), percent);
    if (!v12) assert.match(interactions()[0].description, /^Recognition Span, 1 letter: [01] of 1 right, /);
    const kept = decodeState(cmi.suspend_data).state;
    assert.equal(kept.runs.length, 1);
    assert.equal(kept.nextInteraction, 1);
    assert.match(await page.evaluate(() => document.querySelector('iframe').contentDocument.title), /^Glance - Anna Kovacs/);

    // Quit, then Start again: the same session (one Initialize), no reload.
    await inner.focus('#screen');
    await page.keyboard.press('Digit7');
    await inner.waitForFunction(() => window.glance.ended && document.getElementById('ended-text').textContent !== '');
    assert.equal(await inner.textContent('#ended-text'), 'Saved in the learning platform. You can close this activity now, or start again.');
    assert.equal(await inner.isHidden('#reload'), true, 'no reload is offered');
    assert.equal(await inner.evaluate(() => document.activeElement.id), 'start-again');
    // GLANCE_SHOTS=FOLDER: the page after quit, to look at.
    if (process.env.GLANCE_SHOTS) await page.screenshot({ path: join(process.env.GLANCE_SHOTS, `lms-${version}-ended.png`) });
    await inner.evaluate(() => (window.notReloaded = true));
    await inner.click('#start-again');
    await inner.waitForFunction(() => !window.glance.ended && window.glance.status === null);
    await playRun(page, inner);
    assert.equal(await inner.evaluate(() => window.notReloaded), true, `${label}: started again in place`);
    assert.equal(interactions().length, 2, `${label}: the second run is the next interaction`);
    const setupNow = await download(page, inner, '#download');
    // The pupil leaves: the frame goes, the activity finishes once.
    await leave(page, version, 'anna');
    const calls = await page.evaluate(() => window.lmsCalls);
    const [init, finish] = v12 ? ['LMSInitialize', 'LMSFinish'] : ['Initialize', 'Terminate'];
    assert.equal(calls.filter((c) => c === init).length, 1, `${label}: initialised once`);
    assert.equal(calls.filter((c) => c === finish).length, 1, `${label}: finished once`);
    // Nothing of Anna's stays in the browser.
    const left = await page.evaluate(async () => ({
      databases: indexedDB.databases ? (await indexedDB.databases()).map((d) => d.name) : [],
      local: Object.keys(localStorage),
    }));
    assert.deepEqual(left, { databases: [], local: [] }, `${label}: nothing kept in the browser`);
    await context.close();

    // Anna again, in a fresh profile: the same setup.dat and history.
    context = await freshProfile();
    ({ page, inner } = await launch(context, version, 'anna', 'Kovacs, Anna'));
    assert.equal(await download(page, inner, '#download'), setupNow, `${label}: the same setup.dat`);
    const history = (await download(page, inner, '#history')).trim().split('\r\n');
    assert.equal(history.length, 3, `${label}: both runs in the history`);
    assert.match(history[1], /,0,"Recognition Span, 1 letter",1,[01],/);
    await leave(page, version, 'anna');

    // Ben after Anna in the same profile: his own, the shipped settings.
    ({ page, inner } = await launch(context, version, 'ben', 'Ben'));
    assert.equal(await download(page, inner, '#download'), shippedSetup, `${label}: Ben starts on the shipped settings`);
    await inner.click('#history');
    assert.equal(await status(inner), 'No runs are in the history yet.');
    assert.match(await page.evaluate(() => document.querySelector('iframe').contentDocument.title), /^Glance - Ben/);

    // A commit the platform refuses is said, and the run reaches it later.
    await page.evaluate(() => (window.lmsDown = true));
    await playRun(page, inner);
    assert.match(
      await status(inner),
      new RegExp(`^The learning platform did not take the latest scores \\(error ${v12 ? '101: General Exception' : '391: Commit Failed'}\\)\\. Glance keeps them and tries again`),
    );
    assert.equal(recordOf(version, 'ben'), null, 'nothing reached the platform');
    if (process.env.GLANCE_SHOTS) await page.screenshot({ path: join(process.env.GLANCE_SHOTS, `lms-${version}-refused.png`) });
    await page.evaluate(() => (window.lmsDown = false));
    await leave(page, version, 'ben');
    record = recordOf(version, 'ben');
    assert.equal(Object.values(record.cmi.interactions).length, 1, `${label}: the refused run was sent again on leaving`);
    assert.equal(decodeState(record.cmi.suspend_data).state.runs.length, 1);
    await context.close();
  }

  // A year of daily runs in 1.2's 4,096 characters: the platform holds
  // setup.dat and a year's history (as one kept before the limit), and the
  // next run's commit fits, the oldest runs dropped.
  {
    const header = 'ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace';
    const day = (n) => new Date(Date.UTC(2026, 0, 1) + n * 86400000).toISOString().slice(0, 10);
    const year = Array.from({ length: 365 }, (_, n) => `${day(n)}T16:00:00,1,0,"Recognition Span, 1 letter",10,${n % 11},${((n % 11) * 10).toFixed(2)},1.00,1100,10,1,3,,,,,`);
    const big = encodeState({ ...emptyState(), setup: shippedSetup, header, runs: year, nextInteraction: 0 }, Infinity).text;
    records.set(key('12', 'cleo'), { cmi: { suspend_data: big, core: { lesson_status: 'completed', exit: 'suspend' } }, commits: 1, finishes: 1 });
    const context = await freshProfile();
    const { page, inner } = await launch(context, '12', 'cleo', 'Cleo');
    await playRun(page, inner);
    const sent = recordOf('12', 'cleo').cmi.suspend_data;
    assert.ok(sent.length <= suspendLimits['1.2'], `a year of runs in ${sent.length} characters`);
    const kept = decodeState(sent).state;
    assert.equal(kept.setup.slice(0, 52), shippedSetup.slice(0, 52), 'setup.dat is kept whole');
    assert.equal(kept.setup.trim().split(/\s+/).length, 13 + 78);
    assert.ok(kept.runs.length > 20, `${kept.runs.length} runs kept`);
    // Today's layout names its columns again before the new run.
    assert.deepEqual(kept.runs.slice(-3, -1), [year[364], await inner.evaluate(() => new TextDecoder().decode(window.Module.FS.readFile('/glance/history.csv')).split('\r\n').at(-3))]);
    assert.match(kept.runs.at(-2), /^ended,.*,pupil$/);
    assert.equal(kept.header, header, 'the runs kept are read by the header in force for them');
    assert.ok(!kept.runs.includes(year[0]), 'the oldest dropped');
    assert.match(kept.runs.at(-1), /^\d{4}-\d\d-\d\d[T ][\d:]+,1,0,"Recognition Span, 1 letter",1,/);
    await context.close();
  }

  // Left during a run: the answers recorded so far (the run under way, in
  // suspend_data) are the history's next run at the next launch, and reach
  // the platform then.
  {
    let context = await freshProfile();
    let { page, inner } = await launch(context, '12', 'fay', 'Fay');
    await waitForScreen(inner, menu, 'the menu');
    await inner.focus('#screen');
    await page.keyboard.press('Digit1');
    await page.waitForTimeout(1500);
    await page.keyboard.press('KeyZ');
    await page.waitForFunction(() => /"pending":"[^"]/.test(window.API.cmi.suspend_data), null, { timeout: 15000 });
    await leave(page, '12', 'fay');
    await context.close();
    context = await freshProfile();
    ({ page, inner } = await launch(context, '12', 'fay', 'Fay'));
    const history = await inner.evaluate(() => {
      try {
        return new TextDecoder('latin1').decode(window.Module.FS.readFile('/glance/history.csv')).split('\r\n').filter(Boolean);
      } catch {
        return [];
      }
    });
    assert.equal(history.length, 2, 'the run left under way is in the history');
    assert.match(history[1], /,0,"Recognition Span, 1 letter",1,[01],.*,Fay$/);
    await leave(page, '12', 'fay');
    const cmi = recordOf('12', 'fay').cmi;
    assert.equal(Object.values(cmi.interactions).length, 1, 'and it reaches the platform');
    assert.equal(cmi.core.lesson_status, 'completed');
    const kept = decodeState(cmi.suspend_data).state;
    assert.deepEqual([kept.runs.length, kept.pending], [1, null]);
    await context.close();
  }

  // Unreadable suspend_data: said, the shipped settings, and the text kept
  // until the first run is committed. The platform is on plain HTTP, where
  // the packages (which have no service worker) say nothing of offline use
  // over what the pupil must know.
  {
    records.set(key('12', 'dan'), { cmi: { suspend_data: 'written by something else', core: { exit: 'suspend' } }, commits: 1, finishes: 1 });
    const context = await freshProfile();
    const { page, inner } = await launch(context, '12', 'dan', 'Dan', '', plainOrigin);
    assert.equal(await inner.evaluate(() => window.isSecureContext), false);
    assert.match(await status(inner), /^The learning platform keeps data for this activity that Glance cannot read\. Glance starts on its own settings; that data is left as it is until your first run is recorded\./);
    assert.equal(await download(page, inner, '#download'), shippedSetup);
    await inner.focus('#screen');
    await page.keyboard.press('Digit1');
    await page.waitForTimeout(1500);
    await page.keyboard.press('KeyZ');
    await page.waitForTimeout(800);
    assert.equal(await suspendData(page), 'written by something else', 'a recorded answer does not replace it');
    await page.keyboard.press('Escape');
    await waitForScreen(inner, menu, 'the menu after the run');
    assert.equal(decodeState(recordOf('12', 'dan').cmi.suspend_data).state.runs.length, 1, 'the first run does');
    await context.close();
  }

  // An API that will not initialise: said, and the page runs standalone.
  {
    const context = await freshProfile();
    const { inner } = await launch(context, '2004', 'eve', 'Eve', '&broken=1');
    assert.equal(await inner.evaluate(() => window.glance.lms || null), null);
    assert.match(await status(inner), /^Glance runs on its own here: the learning platform did not start this activity \(error 102: General Initialization Failure\)\. Your scores are kept in this browser only\.$/);
    assert.equal(await inner.isHidden('#load'), false, 'standalone offers Load setup.dat');
    // The package's page opened on its own, with no platform: the plain page.
    const page = context.pages()[0];
    await page.goto(`${origin}/content/12/index.html`);
    await page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
    assert.equal(await page.evaluate(() => window.glance.lms), null);
    assert.equal(await page.isHidden('#load'), false);
    await context.close();
  }

  assert.deepEqual(problems, []);
  console.log('the SCORM packages passed in the stand-in learning platform');
} finally {
  server.close();
}
