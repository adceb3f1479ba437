// The page's SCORM side in Node against scorm-again's own 1.2 and 2004 APIs:
// the API search, suspend_data within its limit (a year of daily runs in
// 1.2's 4,096 characters), unreadable and newer data, and what one run sets.
//
// node --test scorm_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Scorm12API } from 'scorm-again/scorm12';
import { Scorm2004API } from 'scorm-again/scorm2004';

import { LmsSession, findApi, readableName } from '../../src/host/web/page/scorm.js';
import { mostInteractions, runOf, timespan } from '../../src/host/web/page/scorm_run.js';
import { decodeState, emptyState, encodeState, suspendLimits } from '../../src/host/web/page/suspend_data.js';

const header =
  'ended,reader,slot,label,answers,right,percent_score,average_time,mean_answer_ms,rounds,span_letters,span_width,char_kind,char_layout,word_mode,imaging_mode,imaging_pace';
const setup = ' 1   2   1   0   1   1  15   0   3  10   5   4   0 ' + ' 0.00   0.00 '.repeat(39);
const labels = ['"Recognition Span, 1 letter"', '"Character Recognition, letters, horizontal left"', '"Word Recognition, hard words"', '"Mind Imaging"'];
const slots = [0, 4, 10, 13];
const day = (n) => new Date(Date.UTC(2027, 0, 1) + n * 86400000).toISOString().slice(0, 10);
const runLine = (n, percent = 70) => `${day(n)}T16:05:0${n % 10},1,${slots[n % 4]},${labels[n % 4]},10,7,${percent.toFixed(2)},1.00,1234,10,1,3,,,,,`;

test('the API is found up the parent chain, then the opener chain, never past a bound', () => {
  const api12 = { LMSInitialize() {} };
  const api2004 = { Initialize() {} };
  const top = { API: api12 };
  top.parent = top;
  const middle = { parent: top };
  const frame = { parent: middle };
  assert.deepEqual(findApi(frame), { version: '1.2', api: api12 });
  top.API_1484_11 = api2004;
  assert.equal(findApi(frame).version, '2004', '2004 first where both are offered');
  assert.equal(findApi(frame, '1.2').api, api12, 'the version the package was made for');

  // A window of another origin throws on every property.
  const foreign = new Proxy({}, { get() { throw new Error('cross-origin'); } });
  const inForeign = { parent: foreign };
  assert.equal(findApi(inForeign), null);
  const opened = { parent: null, opener: { API: api12, parent: null } };
  assert.deepEqual(findApi(opened), { version: '1.2', api: api12 });

  // Windows that name each other as parents: the search ends.
  const a = {};
  const b = { parent: a };
  a.parent = b;
  assert.equal(findApi(a), null);
  const deep = [{ API: api12 }];
  for (let i = 1; i < 20; ++i) deep.push({ parent: deep[i - 1] });
  assert.equal(findApi(deep[19]), null, 'an API further up than any LMS frame set is not searched for');
  assert.equal(findApi(deep[5]).api, api12);
});

const encodeWith = (state) => encodeState(state, Infinity).text;

test('suspend_data keeps setup.dat and the newest runs within the limit', () => {
  const year = Array.from({ length: 365 }, (_, n) => runLine(n, (n * 7) % 101));
  const state = { ...emptyState(), setup, header, runs: year, pending: runLine(400), nextInteraction: 250, scores: { 0: 50, 13: 75.5 } };
  for (const version of ['1.2', '2004']) {
    const limit = suspendLimits[version];
    const { text, kept } = encodeState(state, limit);
    assert.ok(text.length <= limit, `${version}: ${text.length} characters`);
    assert.match(text, /^[\x20-\x7e]*$/);
    const back = decodeState(text).state;
    assert.equal(back.setup, setup);
    assert.equal(back.pending, runLine(400));
    assert.equal(back.runs.length, kept);
    assert.deepEqual(back.runs, year.slice(365 - kept), 'the oldest are dropped, the newest kept in order');
    assert.equal(back.nextInteraction, 250);
    assert.deepEqual(back.scores, { 0: 50, 13: 75.5 });
    if (version === '1.2') {
      assert.ok(kept >= 30 && kept < 365, `1.2 keeps ${kept} runs`);
      // One more run would not fit: the cut is as small as it can be.
      assert.ok(encodeState({ ...state, runs: year.slice(365 - kept - 1) }, limit).kept === kept);
    } else {
      assert.equal(kept, 365, 'a year fits in 2004');
    }
  }
  // A newer layout's header among the runs: the runs kept are read by the
  // header in force for them.
  const newer = header + ',pupil';
  const mixed = { ...emptyState(), setup, header, runs: [runLine(0), runLine(1), newer, runLine(2) + ',Anna', runLine(3) + ',Anna'] };
  const dropOne = decodeState(encodeState(mixed, encodeWith({ ...mixed, runs: mixed.runs.slice(1) }).length).text).state;
  assert.equal(dropOne.header, header);
  assert.deepEqual(dropOne.runs, mixed.runs.slice(1));
  const dropTwo = decodeState(encodeState(mixed, encodeWith({ ...mixed, header: newer, runs: mixed.runs.slice(3) }).length).text).state;
  assert.equal(dropTwo.header, newer, 'the newer header in force once the older runs are gone');
  assert.deepEqual(dropTwo.runs, mixed.runs.slice(3));
  // Not even setup.dat fits: nothing is sent rather than a cut file.
  assert.equal(encodeState({ ...state, setup: 'x'.repeat(5000) }, 4096).text, null);
});

test('suspend_data this page cannot read is told apart from a first launch', () => {
  const good = encodeState({ ...emptyState(), setup, header, runs: [runLine(1)] }, 4096).text;
  const cases = [
    ['', 'empty'],
    [good, 'state'],
    ['glance2:{"setup":"x"}', 'newer'],
    ['glance9:anything', 'newer'],
    ['some other activity\'s data', 'unreadable'],
    ['glance1:{"setup":', 'unreadable'],
    ['glance1:{"setup":5}', 'unreadable'],
    ['glance1:{"setup":"x","labels":[],"runs":["a,b,c,@3,x"]}', 'unreadable'],
  ];
  for (const [text, kind] of cases) {
    const read = decodeState(text);
    const got = read.empty ? 'empty' : read.state ? 'state' : read.problem;
    assert.equal(got, kind, JSON.stringify(text));
  }
});

test('a history line gives the run the platform is told of', () => {
  assert.deepEqual(runOf(header, runLine(3, 85.71)), {
    ended: '2027-01-04T16:05:03',
    slot: 13,
    label: 'Mind Imaging',
    answers: 10,
    right: 7,
    percent: 85.71,
    meanMs: 1234,
  });
  // A history of today's layout: a space in the time, and the pupil last.
  const today = runOf(header + ',pupil', '2027-01-04 16:05:03,1,4,"Character Recognition, letters, horizontal left",10,9,90.00,1.00,980,10,,,2,1,,,,Anna Kovacs');
  assert.equal(today.ended, '2027-01-04T16:05:03');
  assert.equal(today.slot, 4);
  assert.equal(today.percent, 90);
  assert.equal(runOf(header, 'garbage'), null);
  assert.equal(timespan('1.2', 3723450), '0001:02:03.45');
  assert.equal(timespan('2004', 3723450), 'PT1H2M3.45S');
  assert.equal(timespan('1.2', 1234), '0000:00:01.23');
  assert.equal(readableName('Kovacs, Anna'), 'Anna Kovacs');
  assert.equal(readableName('Ben'), 'Ben');
});

const apis = { '1.2': Scorm12API, 2004: Scorm2004API };

for (const version of ['1.2', '2004']) {
  test(`${version}: runs reach the score, an objective a variant and an interaction a run`, () => {
    const api = new apis[version]({ logLevel: 5 });
    const get = (name) => (version === '1.2' ? api.LMSGetValue(name) : api.GetValue(name));
    // What the page sets, as the platform is handed it (session time is write-only).
    const setName = version === '1.2' ? 'LMSSetValue' : 'SetValue';
    const realSet = api[setName].bind(api);
    const sets = new Map();
    api[setName] = (name, value) => (sets.set(name, value), realSet(name, value));
    let clock = 1000;
    const said = [];
    const session = new LmsSession({ version, api }, { now: () => clock, say: (t) => said.push(t) });
    assert.equal(session.start(), null);
    const status = version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status';
    session.commit();
    assert.equal(get(status), 'incomplete', 'opened, not yet played');
    session.keepFiles({ setup, header, runs: [], pending: null });
    session.recordRun(runOf(header, runLine(0, 50)));
    session.recordRun(runOf(header, runLine(3, 80)));
    session.recordRun(runOf(header, runLine(4, 70)));  // slot 0 again: its objective is updated
    clock += 65000;
    assert.equal(session.commit(), true);
    assert.equal(sets.get(version === '1.2' ? 'cmi.core.session_time' : 'cmi.session_time'), version === '1.2' ? '0000:01:05.00' : 'PT0H1M5S', 'the time since the launch');
    const score = version === '1.2' ? 'cmi.core.score' : 'cmi.score';
    assert.equal(Number(get(`${score}.raw`)), 75, 'the mean of the variants played: 70 and 80');
    assert.equal(get(`${score}.max`), '100');
    assert.equal(get('cmi.objectives._count'), '2');
    assert.equal(get('cmi.objectives.0.id'), 'recognition_span_1_letter');
    assert.equal(Number(get('cmi.objectives.0.score.raw')), 70);
    assert.equal(get('cmi.objectives.1.id'), 'mind_imaging');
    assert.equal(decodeState(get('cmi.suspend_data')).state.setup, setup);
    if (version === '1.2') {
      assert.equal(get('cmi.core.lesson_status'), 'completed');
      assert.equal(get('cmi.interactions._count'), '3');
    } else {
      assert.equal(get('cmi.completion_status'), 'completed');
      assert.equal(get('cmi.success_status'), 'unknown');
      assert.equal(Number(get('cmi.score.scaled')), 0.75);
      assert.equal(get('cmi.interactions._count'), '3');
      assert.equal(get('cmi.interactions.1.description'), 'Mind Imaging: 7 of 10 right, 80.00%, 1.23 s an answer');
      assert.equal(get('cmi.interactions.1.latency'), 'PT0H0M1.23S');
      assert.equal(get('cmi.interactions.1.objectives.0.id'), 'mind_imaging');
      assert.equal(get('cmi.objectives.1.success_status'), 'unknown');
    }
    assert.deepEqual(said, []);
  });

  test(`${version}: at most ${mostInteractions} interactions, the next index kept in suspend_data`, () => {
    const api = new apis[version]({ logLevel: 5 });
    const said = [];
    const session = new LmsSession({ version, api }, { say: (t) => said.push(t) });
    session.start();
    for (let n = 0; n <= mostInteractions; ++n) session.recordRun(runOf(header, runLine(n)));
    assert.equal(session.commit(), true, said.join());
    const get = (name) => (version === '1.2' ? api.LMSGetValue(name) : api.GetValue(name));
    assert.equal(get('cmi.interactions._count'), String(mostInteractions));
    assert.equal(decodeState(get('cmi.suspend_data')).state.nextInteraction, mostInteractions);
    // An index the platform does not have (a gap) is refused: said, tried
    // once more, then left out so that later runs still reach it.
    session.state.nextInteraction = 0;
    session.objectiveIds = [];
    session.recordRun(runOf(header, runLine(0)));
    session.set('cmi.interactions.300.id', 'run_301');
    assert.equal(session.commit(), false);
    assert.equal(session.commit(), false);
    assert.match(said.at(-1), /refused cmi\.interactions\.300\.id again, so that is left out\.$/);
    assert.equal(session.commit(), true);
  });

  test(`${version}: a refused call is said in plain words and sent again at the next commit`, () => {
    const api = new apis[version]({ logLevel: 5 });
    const commitName = version === '1.2' ? 'LMSCommit' : 'Commit';
    const realCommit = api[commitName].bind(api);
    let refuse = 0;
    const lastError = version === '1.2' ? 'LMSGetLastError' : 'GetLastError';
    const realLastError = api[lastError].bind(api);
    api[commitName] = (arg) => (refuse > 0 ? 'false' : realCommit(arg));
    api[lastError] = () => (refuse > 0 ? '391' : realLastError());
    api[version === '1.2' ? 'LMSGetErrorString' : 'GetErrorString'] = () => 'Commit Before Initialization';
    const said = [];
    const session = new LmsSession({ version, api }, { say: (t) => said.push(t) });
    assert.equal(session.start(), null);
    refuse = 1;
    session.recordRun(runOf(header, runLine(0, 40)));
    assert.equal(session.commit(), false);
    assert.match(said.at(-1), /did not take the latest scores \(error 391: Commit Before Initialization\)\. Glance keeps them and tries again/);
    refuse = 0;
    assert.equal(session.commit(), true);
    assert.equal(said.at(-1), 'The learning platform has the scores again.');
    const score = version === '1.2' ? api.LMSGetValue('cmi.core.score.raw') : api.GetValue('cmi.score.raw');
    assert.equal(Number(score), 40);
    // Finish once: a second leave sends nothing.
    session.finish();
    session.finish();
    assert.equal(session.finished, true);
  });

  test(`${version}: unreadable suspend_data is kept until the first run`, () => {
    const api = new apis[version]({ logLevel: 5 });
    api.loadFromJSON({ suspend_data: 'another build wrote this' });
    const session = new LmsSession({ version, api });
    assert.equal(session.start(), null);
    assert.equal(session.problem, 'unreadable');
    const data = () => (version === '1.2' ? api.LMSGetValue('cmi.suspend_data') : api.GetValue('cmi.suspend_data'));
    session.keepFiles({ setup, header, runs: [], pending: runLine(1) });
    session.commit();
    assert.equal(data(), 'another build wrote this', 'an answer recorded does not replace it');
    session.recordRun(runOf(header, runLine(1)));
    session.commit();
    assert.equal(decodeState(data()).state.setup, setup, 'the first run does');
  });

  test(`${version}: an API that will not initialise is said`, () => {
    const api = new apis[version]({ logLevel: 5 });
    (version === '1.2' ? api.LMSInitialize('') : api.Initialize(''));
    (version === '1.2' ? api.LMSFinish('') : api.Terminate(''));
    const problem = new LmsSession({ version, api }).start();
    assert.match(problem, /^the learning platform did not start this activity \(error 10\d: .+\)$/);
  });
}
