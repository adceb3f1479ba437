// The page inside a school's learning platform (an LMS that launched it as a
// SCORM 1.2 or SCORM 2004 activity): finding the platform's API, keeping the
// pupil's files in its suspend_data, and reporting each run as the score,
// an objective and an interaction the teacher sees. No DOM here, so the
// node tests drive it with a stand-in API.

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

// ----- suspend_data: the pupil's files ------------------------------------

// 1.2 keeps 4,096 characters (CMIString4096), 2004 64,000 (SPM).
export const suspendLimits = { '1.2': 4096, 2004: 64000 };

const mark = 'glance1:';

// A history line's fields (a quoted field may hold commas and doubled quotes).
export function fieldsOf(line) {
  return Array.from(line.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g), (m) => m[1]).slice(0, -1);
}

const unquote = (field) => (field.startsWith('"') ? field.slice(1, -1).replace(/""/g, '"') : field);

// The label is the same long words in every run of a variant: it is kept
// once, and each line names it by number.
const labelled = /^([^,]*,[^,]*,[^,]*,)("(?:[^"]|"")*")(.*)$/;
const byNumber = /^([^,]*,[^,]*,[^,]*,)@(\d+)(.*)$/;

// Everything outside printable ASCII is escaped: some platforms keep
// suspend_data in columns that mangle the rest.
const asciiJson = (value) => JSON.stringify(value).replace(/[^\x20-\x7e]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));

// A history names its columns in a header line, and again before the first
// line of a newer layout: such a line may stand among the runs.
export const isHeader = (line) => line.startsWith('ended,');

// The runs from `from` on, with the header in force for the first of them.
function runsFrom(state, from) {
  const all = state.runs || [];
  let header = state.header;
  for (let i = 0; i < from; ++i) if (isHeader(all[i])) header = all[i];
  const runs = all.slice(from);
  if (runs.length && isHeader(runs[0])) header = runs.shift();
  return { header, runs };
}

function encodeWith(state, from) {
  const { header, runs } = runsFrom(state, from);
  const labels = [];
  const numbers = new Map();
  const lines = runs.map((line) => {
    const parts = labelled.exec(line);
    if (!parts || line.startsWith('@')) return line;
    if (!numbers.has(parts[2])) {
      numbers.set(parts[2], labels.length);
      labels.push(parts[2]);
    }
    return `${parts[1]}@${numbers.get(parts[2])}${parts[3]}`;
  });
  return (
    mark +
    asciiJson({
      setup: state.setup,
      header,
      labels,
      runs: lines,
      pending: state.pending,
      next: state.nextInteraction,
      scores: state.scores,
    })
  );
}

// The state as suspend_data within `limit` characters: the oldest runs are
// dropped first, as many as it takes; setup.dat and the run under way are
// never dropped. Returns the text and how many runs it keeps; text is null
// when even that does not fit.
export function encodeState(state, limit) {
  const runs = state.runs || [];
  const fits = (from) => encodeWith(state, from).length <= limit;
  if (!fits(runs.length)) return { text: null, kept: 0 };
  // The fewest dropped that fit: more dropped never makes it longer.
  let low = 0;
  let high = runs.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (fits(middle)) high = middle;
    else low = middle + 1;
  }
  return { text: encodeWith(state, low), kept: runsFrom(state, low).runs.length };
}

export function emptyState() {
  return { setup: null, header: null, runs: [], pending: null, nextInteraction: 0, scores: {} };
}

// suspend_data as the page's state: `{ state }`, `{ empty: true }` for a
// first launch, or `{ problem: 'unreadable' | 'newer' }`.
export function decodeState(text) {
  if (!text) return { empty: true };
  const version = /^glance(\d+):/.exec(text);
  if (!version) return { problem: 'unreadable' };
  if (Number(version[1]) > 1) return { problem: 'newer' };
  let saved;
  try {
    saved = JSON.parse(text.slice(mark.length));
  } catch {
    return { problem: 'unreadable' };
  }
  const isText = (v) => v === null || typeof v === 'string';
  if (!saved || typeof saved !== 'object' || !isText(saved.setup) || !isText(saved.header) || !isText(saved.pending)) return { problem: 'unreadable' };
  const labels = Array.isArray(saved.labels) ? saved.labels : [];
  const runs = [];
  for (const line of Array.isArray(saved.runs) ? saved.runs : []) {
    if (typeof line !== 'string') return { problem: 'unreadable' };
    const parts = byNumber.exec(line);
    if (!parts) runs.push(line);
    else if (typeof labels[parts[2]] !== 'string') return { problem: 'unreadable' };
    else runs.push(parts[1] + labels[parts[2]] + parts[3]);
  }
  const scores = {};
  for (const [slot, percent] of Object.entries(saved.scores || {})) if (typeof percent === 'number') scores[slot] = percent;
  const next = Number.isInteger(saved.next) && saved.next >= 0 ? saved.next : 0;
  return { state: { setup: saved.setup, header: saved.header, runs, pending: saved.pending, nextInteraction: next, scores } };
}

// ----- what the teacher sees --------------------------------------------------

// 1.2's interactions cannot be read back; the platform takes this many an attempt.
export const mostInteractions = 250;

// A run's line of the history as the numbers the platform is given.
export function runOf(header, line) {
  const names = fieldsOf(header || '');
  const fields = fieldsOf(line);
  const at = (name) => {
    const i = names.indexOf(name);
    return i >= 0 && i < fields.length ? unquote(fields[i]) : '';
  };
  // The local date and time the run ended, "T" or a space between them.
  if (at('slot') === '' || at('percent_score') === '' || !/^\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d/.test(at('ended'))) return null;
  const slot = Number(at('slot'));
  const percent = Number(at('percent_score'));
  if (!Number.isInteger(slot) || slot < 0 || slot > 13 || !Number.isFinite(percent)) return null;
  const meanMs = at('mean_answer_ms') === '' ? null : Number(at('mean_answer_ms'));
  return {
    ended: at('ended').slice(0, 10) + 'T' + at('ended').slice(11, 19),
    slot,
    label: at('label'),
    answers: Number(at('answers')) || 0,
    right: Number(at('right')) || 0,
    percent,
    meanMs: Number.isFinite(meanMs) ? meanMs : Number(at('average_time')) * 1000 || 0,
  };
}

// An identifier the platform takes in both versions: letters, digits, underscores.
export const objectiveId = (label, slot) => (label || `variant ${slot}`).toLowerCase().replace(/[^a-z0-9]+/g, '_').replace(/^_|_$/g, '');

const two = (n) => String(Math.floor(n)).padStart(2, '0');

// A duration in each version's form: 1.2 HHHH:MM:SS.SS, 2004 ISO 8601.
export function timespan(version, ms) {
  const centis = Math.max(0, Math.round(ms / 10));
  const hours = Math.floor(centis / 360000);
  const minutes = Math.floor(centis / 6000) % 60;
  const seconds = (centis % 6000) / 100;
  if (version === '1.2') return `${String(hours).padStart(4, '0')}:${two(minutes)}:${seconds.toFixed(2).padStart(5, '0')}`;
  return `PT${hours}H${minutes}M${Number(seconds.toFixed(2))}S`;
}

const percentText = (n) => (Math.round(n * 100) / 100).toFixed(2);

// The run in the history's plain words.
export const describeRun = (run) =>
  `${run.label}: ${run.right} of ${run.answers} right, ${percentText(run.percent)}%, ${(run.meanMs / 1000).toFixed(2)} s an answer`;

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
