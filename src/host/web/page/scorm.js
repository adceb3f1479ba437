// The page inside a school's learning platform (an LMS that launched it as a
// SCORM 1.2 or SCORM 2004 activity): finding the platform's API and talking
// to it for one launch; the pupil's files it keeps are suspend_data.js's,
// a run's numbers and words scorm_run.js's. No DOM here, so the node tests
// drive it with a stand-in API.

import { decodeState, emptyState, encodeState, runsFrom, suspendLimits } from './suspend_data.js';
import { describeRun, mostInteractions, objectiveId, percentText, timespan } from './scorm_run.js';

// The standard search goes up the parent chain and then the opener's; a
// chain longer than this is not a real LMS frame set (and could be a loop
// of windows that name each other).
const longestChain = 10;

const apiNames = { 2004: 'API_1484_11', '1.2': 'API' };

// The API object a window offers under `name`, or null: a window of
// another origin throws on every property, which is as good as none.
function apiIn(win, name) {
  try {
    const api = win && win[name];
    return api && typeof api === 'object' ? api : null;
  } catch {
    return null;
  }
}

function parentOf(win) {
  try {
    return win.parent && win.parent !== win ? win.parent : null;
  } catch {
    return null;
  }
}

function openerOf(win) {
  try {
    return win.opener || null;
  } catch {
    return null;
  }
}

// The LMS's API for this page: `{ version: '1.2' | '2004', api }`, or null
// when none is found. `prefer` names the version the package was made for;
// without it 2004 is taken before 1.2 where a window offers both.
export function findApi(start, prefer) {
  const versions = prefer === '1.2' || prefer === '2004' ? [prefer] : ['2004', '1.2'];
  const chains = [start];
  const topmost = (() => {
    let win = start;
    for (let depth = 0; depth < longestChain; ++depth) {
      const up = parentOf(win);
      if (!up) break;
      win = up;
    }
    return win;
  })();
  const opener = openerOf(topmost) || openerOf(start);
  if (opener) chains.push(opener);
  for (const version of versions) {
    for (const first of chains) {
      let win = first;
      for (let depth = 0; win && depth < longestChain; ++depth) {
        const api = apiIn(win, apiNames[version]);
        if (api) return { version, api };
        win = parentOf(win);
      }
    }
  }
  return null;
}

// The data model's names in each version.
const names = {
  '1.2': {
    initialize: 'LMSInitialize',
    finish: 'LMSFinish',
    get: 'LMSGetValue',
    set: 'LMSSetValue',
    commit: 'LMSCommit',
    lastError: 'LMSGetLastError',
    errorText: 'LMSGetErrorString',
    learnerName: 'cmi.core.student_name',
    entry: 'cmi.core.entry',
    exit: 'cmi.core.exit',
    sessionTime: 'cmi.core.session_time',
    score: 'cmi.core.score',
  },
  2004: {
    initialize: 'Initialize',
    finish: 'Terminate',
    get: 'GetValue',
    set: 'SetValue',
    commit: 'Commit',
    lastError: 'GetLastError',
    errorText: 'GetErrorString',
    learnerName: 'cmi.learner_name',
    entry: 'cmi.entry',
    exit: 'cmi.exit',
    sessionTime: 'cmi.session_time',
    score: 'cmi.score',
  },
};

// "Kovacs, Anna" as platforms give it, "Anna Kovacs" as a title says it.
export function readableName(name) {
  const parts = /^\s*([^,]+?)\s*,\s*([^,]+?)\s*$/.exec(name || '');
  return parts ? `${parts[2]} ${parts[1]}` : (name || '').trim();
}

// One launch of the activity: the API initialised once, values set as play
// goes and sent again until a commit takes them, finished once.
export class LmsSession {
  constructor(found, { now = () => Date.now(), say = () => {} } = {}) {
    this.version = found.version;
    this.api = found.api;
    this.names = names[found.version];
    this.limit = suspendLimits[found.version];
    this.now = now;
    this.say = say;
    this.startedMs = now();
    this.unsent = new Map();  // name -> value, set again at every commit until one succeeds
    this.refusals = new Map();  // name -> how many times the platform refused its value
    this.state = emptyState();
    this.holdOld = false;  // suspend_data this page cannot read: kept until the first run is committed
    this.finished = false;
    this.trouble = null;  // the last refusal, in plain words
    this.learnerName = '';
    this.entry = '';
    this.objectiveIds = [];
  }

  call(what, ...args) {
    const method = this.api[this.names[what]];
    if (typeof method !== 'function') return { ok: false, value: '', error: { code: '', text: `the platform has no ${this.names[what]}` } };
    let value;
    try {
      value = method.apply(this.api, args);
    } catch (error) {
      return { ok: false, value: '', error: { code: '', text: error.message || String(error) } };
    }
    value = value === undefined || value === null ? '' : String(value);
    let code = '0';
    try {
      code = String(this.api[this.names.lastError]() ?? '0');
    } catch {}
    const refused = (what !== 'get' && value !== 'true') || (code !== '0' && code !== '');
    if (!refused) return { ok: true, value };
    let text = '';
    try {
      text = String(this.api[this.names.errorText](code) || '');
    } catch {}
    return { ok: false, value, error: { code, text } };
  }

  // Initialises the API and reads what the platform keeps for the pupil.
  // Returns null when started, else what went wrong in plain words.
  start() {
    const started = this.call('initialize', '');
    if (!started.ok) return `the learning platform did not start this activity (${this.errorWords(started.error)})`;
    this.learnerName = readableName(this.call('get', this.names.learnerName).value);
    this.entry = this.call('get', this.names.entry).value;
    const kept = decodeState(this.call('get', 'cmi.suspend_data').value);
    this.problem = kept.problem || null;
    if (kept.state) this.state = kept.state;
    this.holdOld = !!kept.problem;
    // The objectives the platform has (each variant's, by its id), and the
    // interactions: new ones go after them.
    const count = (name) => {
      const n = Number(this.call('get', name).value);
      return Number.isInteger(n) && n > 0 ? n : 0;
    };
    this.objectiveIds = [];
    for (let i = 0, n = count('cmi.objectives._count'); i < n; ++i) this.objectiveIds.push(this.call('get', `cmi.objectives.${i}.id`).value);
    this.state.nextInteraction = Math.max(this.state.nextInteraction, count('cmi.interactions._count'));
    // Every launch leaves the attempt open, so the next one resumes.
    this.set(this.names.exit, 'suspend');
    // Opened but not yet played: incomplete, not the "completed" some
    // platforms assume of an activity that finishes without a status.
    const status = this.version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status';
    if (['', 'not attempted', 'unknown'].includes(this.call('get', status).value)) this.set(status, 'incomplete');
    return null;
  }

  errorWords(error) {
    if (!error) return 'no reason given';
    const code = error.code && error.code !== '0' ? `error ${error.code}` : '';
    return [code, error.text].filter(Boolean).join(': ') || 'no reason given';
  }

  set(name, value) {
    this.unsent.set(name, String(value));
  }

  // The pupil's files as they are now (setup.dat, the history's header and
  // runs, the run under way), within the platform's limit.
  keepFiles({ setup, header, runs, pending }) {
    Object.assign(this.state, { setup, header, runs, pending });
    this.keepState();
  }

  keepState() {
    if (this.holdOld) return;
    const encoded = encodeState(this.state, this.limit);
    if (encoded.text === null) return this.complain('Your settings do not fit in what the learning platform keeps for an activity; they are not kept there.');
    if (encoded.kept < this.state.runs.length) Object.assign(this.state, runsFrom(this.state, this.state.runs.length - encoded.kept));
    this.set('cmi.suspend_data', encoded.text);
  }

  // A run has ended (its history line): the variant's objective, an
  // interaction, the overall score and the status.
  recordRun(run) {
    const n = this.names;
    this.state.scores[run.slot] = run.percent;
    const id = objectiveId(run.label, run.slot);
    let index = this.objectiveIds.indexOf(id);
    if (index < 0) {
      index = this.objectiveIds.length;
      this.objectiveIds.push(id);
    }
    const objective = `cmi.objectives.${index}`;
    this.set(`${objective}.id`, id);
    this.set(`${objective}.score.min`, 0);
    this.set(`${objective}.score.max`, 100);
    this.set(`${objective}.score.raw`, percentText(run.percent));
    if (this.version === '1.2') {
      this.set(`${objective}.status`, 'completed');
    } else {
      this.set(`${objective}.score.scaled`, (run.percent / 100).toFixed(4));
      this.set(`${objective}.completion_status`, 'completed');
      this.set(`${objective}.success_status`, 'unknown');
      this.set(`${objective}.description`, run.label);
    }

    const next = this.state.nextInteraction;
    if (next < mostInteractions) {
      const interaction = `cmi.interactions.${next}`;
      this.set(`${interaction}.id`, `run_${next + 1}_${id}`);
      this.set(`${interaction}.type`, 'performance');
      this.set(`${interaction}.objectives.0.id`, id);
      this.set(`${interaction}.result`, percentText(run.percent));
      this.set(`${interaction}.latency`, timespan(this.version, run.meanMs));
      if (this.version === '1.2') {
        this.set(`${interaction}.time`, run.ended.slice(11, 19));
        // 1.2 has no description: a performance's response is free text.
        this.set(`${interaction}.student_response`, describeRun(run).slice(0, 255));
      } else {
        this.set(`${interaction}.timestamp`, run.ended.slice(0, 19));
        this.set(`${interaction}.description`, describeRun(run));
      }
      this.state.nextInteraction = next + 1;
    }

    const played = Object.values(this.state.scores);
    const mean = played.reduce((a, b) => a + b, 0) / played.length;
    this.set(`${n.score}.min`, 0);
    this.set(`${n.score}.max`, 100);
    this.set(`${n.score}.raw`, percentText(mean));
    if (this.version === '1.2') {
      this.set('cmi.core.lesson_status', 'completed');
    } else {
      this.set('cmi.score.scaled', (mean / 100).toFixed(4));
      this.set('cmi.completion_status', 'completed');
      this.set('cmi.success_status', 'unknown');
    }
    // The first run commits a state of this page's over what it could not read.
    this.holdOld = false;
    this.keepState();
  }

  // What is set so far, given to the API now without a commit (the pupil's
  // files at every recorded answer); kept to be sent again at the commit.
  send() {
    if (this.finished) return;
    for (const [name, value] of this.unsent) this.call('set', name, value);
  }

  // Everything set so far, sent and committed. True when the platform took
  // it. A commit that fails keeps everything for the next; a value the
  // platform refuses twice is left out, and that is said.
  commit() {
    if (this.finished) return false;
    this.set(this.names.sessionTime, timespan(this.version, this.now() - this.startedMs));
    let refusal = null;
    const refused = [];
    for (const [name, value] of this.unsent) {
      const result = this.call('set', name, value);
      if (result.ok) continue;
      refusal = refusal || result.error;
      const tries = (this.refusals.get(name) || 0) + 1;
      this.refusals.set(name, tries);
      if (tries >= 2) refused.push(name);
    }
    const committed = this.call('commit', '');
    if (!committed.ok) refusal = refusal || committed.error;
    for (const name of refused) {
      this.unsent.delete(name);
      this.refusals.delete(name);
    }
    if (refusal) {
      const left = refused.length ? ` It refused ${refused.join(', ')} again, so that is left out.` : '';
      this.complain(`The learning platform did not take the latest scores (${this.errorWords(refusal)}). Glance keeps them and tries again after the next run and when you leave.${left}`);
      return false;
    }
    this.unsent.clear();
    this.refusals.clear();
    if (this.trouble) {
      this.trouble = null;
      this.say('The learning platform has the scores again.');
    }
    return true;
  }

  complain(text) {
    this.trouble = text;
    this.say(text);
  }

  // The pupil leaves: a last commit, then Finish/Terminate, once.
  finish() {
    if (this.finished) return;
    this.commit();
    this.finished = true;
    const done = this.call('finish', '');
    if (!done.ok) this.complain(`The learning platform did not close this activity cleanly (${this.errorWords(done.error)}).`);
  }
}
