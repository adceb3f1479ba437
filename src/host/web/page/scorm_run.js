// A run of the history as the teacher sees it in the platform: its numbers,
// its objective's identifier, its plain words, and durations in each SCORM
// version's form.

// 1.2's interactions cannot be read back; the platform takes this many an attempt.
export const mostInteractions = 250;

// A history line's fields (a quoted field may hold commas and doubled quotes).
export function fieldsOf(line) {
  return Array.from(line.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g), (m) => m[1]).slice(0, -1);
}

const unquote = (field) => (field.startsWith('"') ? field.slice(1, -1).replace(/""/g, '"') : field);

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

// A percentage as the platform takes it: two decimals.
export const percentText = (n) => (Math.round(n * 100) / 100).toFixed(2);

// The run in the history's plain words.
export const describeRun = (run) =>
  `${run.label}: ${run.right} of ${run.answers} right, ${percentText(run.percent)}%, ${(run.meanMs / 1000).toFixed(2)} s an answer`;
