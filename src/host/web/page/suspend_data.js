// The pupil's files as one launch of the activity keeps them in the
// platform's suspend_data: setup.dat, the history's latest runs and the run
// under way, within the version's limit, the oldest runs dropped first.

// 1.2 keeps 4,096 characters (CMIString4096), 2004 64,000 (SPM).
export const suspendLimits = { '1.2': 4096, 2004: 64000 };

const mark = 'glance1:';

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
export function runsFrom(state, from) {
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
