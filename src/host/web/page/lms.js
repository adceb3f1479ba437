// The entry of the page in the SCORM packages (pack_lms.mjs points their
// index.html here). Launched by a school's learning platform, the pupil's
// files live in the platform's suspend_data and nothing of theirs stays in
// this browser, which every pupil of the school shares under the
// platform's address; runs reach the platform as scores, objectives and
// interactions (scorm.js, scorm_run.js). Without the platform's API, or with one that
// will not start, it is the plain page.
import { startPage } from './start.js';
import { tabs } from './tab_lock.js';
import { LmsSession, findApi } from './scorm.js';
import { runOf } from './scorm_run.js';
import { isHeader } from './suspend_data.js';
import { Module } from './program.js';
import { restartProgram, saveNow, sayAtTheEnd } from './session.js';
import { byId, say, state } from './state.js';
import { setAsideName } from './play_folder.js';

const historyName = 'history.csv';
const pendingName = 'history.run';
const keptNames = ['setup.dat', historyName, pendingName];

const latin1Bytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
const latin1Text = (bytes) => (bytes ? new TextDecoder('latin1').decode(bytes) : null);

// The store (storage.js's seam) over the platform: what the program writes
// goes into suspend_data at once (at every recorded answer), and a run that
// reached the history is recorded and committed.
function platformStore(session) {
  const files = new Map();
  const kept = session.state;
  if (kept.setup) files.set('setup.dat', latin1Bytes(kept.setup));
  if (kept.header) files.set(historyName, latin1Bytes([kept.header, ...kept.runs].join('\r\n') + '\r\n'));
  // Kept without its line end, which the program's reading asks for: a
  // run file without one reads as torn and would be set aside.
  if (kept.pending) files.set(pendingName, latin1Bytes(kept.pending + '\r\n'));
  let runsTold = kept.runs.length;

  function changed() {
    const lines = (latin1Text(files.get(historyName)) || '').split('\r\n').filter(Boolean);
    const header = lines.length ? lines[0] : null;
    const runs = lines.slice(1);
    const pending = latin1Text(files.get(pendingName));
    session.keepFiles({ setup: latin1Text(files.get('setup.dat')), header, runs, pending: pending ? pending.replace(/\r?\n$/, '') : null });
    if (runs.length <= runsTold) return session.send();
    // Each run read by the header in force for it.
    let inForce = header;
    runs.forEach((line, i) => {
      if (isHeader(line)) inForce = line;
      else if (i >= runsTold) {
        const run = runOf(inForce, line);
        if (run) session.recordRun(run);
      }
    });
    runsTold = runs.length;
    session.commit();
  }

  return {
    closed: false,
    keptPrefix: null,  // nothing in localStorage: the platform has each change at once
    setAsideNote: 'The setup.dat kept in the learning platform cannot be read, so Glance starts with its own; the old one is left there until your first run is recorded.',
    open: () => Promise.resolve(),
    list: () => Promise.resolve(Array.from(files.keys())),
    read: (name) => Promise.resolve(files.get(name) || null),
    write(name, bytes) {
      // The stored setup.dat could not be read: its text stays in the
      // platform until the first run is committed.
      if (name === setAsideName) session.holdOld = true;
      if (keptNames.includes(name)) {
        files.set(name, bytes.slice());
        changed();
      }
      return Promise.resolve();
    },
    remove(name) {
      if (files.delete(name)) changed();
      return Promise.resolve();
    },
  };
}

function problemNote(problem) {
  const start = problem === 'newer' ? 'The learning platform keeps Glance data from a newer Glance, which this page cannot read.' : 'The learning platform keeps data for this activity that Glance cannot read.';
  return `${start} Glance starts on its own settings; that data is left as it is until your first run is recorded.`;
}

// After the quit entry: the words, and "Start again" in the same session
// where the plain page offers a reload (which would start a session after
// the finished one, and the platform refuses that). Every end commits.
function offerStartAgain(session) {
  const ended = Module.glanceEnded;
  Module.glanceEnded = (status) => {
    ended(status);
    session.commit();
  };
  byId('reload').hidden = true;
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'start-again';
  again.textContent = 'Start again';
  again.setAttribute('aria-describedby', 'ended-text');
  again.addEventListener('click', () => {
    if (!session.finished) restartProgram();
  });
  byId('ended').append(again);
  sayAtTheEnd(() =>
    session.trouble ? `${session.trouble} You can start again, or close this activity.` : 'Saved in the learning platform. You can close this activity now, or start again.',
  );
}

const found = findApi(window, (window.glanceBuild || {}).scorm);
let session = found ? new LmsSession(found, { say }) : null;
const problem = session ? session.start() : null;
if (problem) session = null;

if (!session) {
  startPage({ pupils: true, lock: tabs });
  if (problem) say(`Glance runs on its own here: ${problem}. Your scores are kept in this browser only.`);
} else {
  state.lms = found.version;
  // A pupil's scores in the platform come from their own runs only.
  for (const id of ['load', 'load-history']) byId(id).hidden = true;
  offerStartAgain(session);
  // Hidden or gone, the platform has everything (the run under way as it
  // stands, resumed at the next launch); gone, the session is finished.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden') return;
    saveNow(true);
    session.commit();
  });
  window.addEventListener('pagehide', () => {
    saveNow(true);
    session.finish();
  });
  startPage({ store: platformStore(session), pupil: session.learnerName || null });
  if (session.problem) say(problemNote(session.problem));
}
