// The program's run in the page, start to end: the reader's files made ready
// before main runs, put in place when it starts, saved when the page is
// hidden or goes away, and the words the page shows when the run ends; and
// the program started again in place, on the same files or another store's.
import { Module, requestQuit, running } from './program.js';
import { byId, say, setTitle, state } from './state.js';
import { storage, storageTrouble } from './storage.js';
import { resetPlayFolder, restoreFiles } from './play_folder.js';
import { updateCursor } from './cursor.js';

Module.glanceSetTitle = setTitle;

let storedFiles = new Map();
let oneTab = null;  // the tab lock, when the page keeps one
let pupil = null;  // the pupil whose files the program plays on, by name; null for none
let restarting = null;  // a restart under way: called once the run has ended and its files are stored
let offlineAsked = false;  // a service worker would keep this page for offline use

// The pupil's name for the program (its caption and history), "" for none.
Module.glancePupil = () => pupil || '';
export const currentPupil = () => pupil;

// Before main runs: this tab waits for the reader's files (when `lock` is
// given, see tab_lock.js), then `store` is opened and read. `whoReads`,
// when given, is asked then (the files held) and resolves to the pupil and
// their store: { pupil, store }. `offline`: the page asks for its service
// worker.
export function prepareFiles({ store, lock = null, whoReads = null, offline = false }) {
  oneTab = lock;
  offlineAsked = offline;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    Module.addRunDependency('glance-storage');
    (lock ? lock.hold() : Promise.resolve())
      .then(() => (whoReads ? whoReads() : { pupil: null, store }))
      .then((chosen) => {
        pupil = chosen.pupil;
        return storage.openWith(chosen.store);
      })
      .then((files) => (storedFiles = files))
      .catch((error) => storage.fail(error))
      .finally(() => Module.removeRunDependency('glance-storage'));
  });
}

// Starts the program again in place, without a reload: the run under way
// ends first as the quit entry ends it (saving, its files stored). With a
// `store` the next run plays on that store's files, for `pupil` (the play
// folder is first put back as packaged); without one, on the files as the
// last run left them. Resolves once the program is starting: to 'started',
// or 'kept' when it could not go to the other store (the files of this one
// are not all stored: it starts again on them, and the storage bar says
// why); to 'busy' at once, doing nothing, before the first start or while
// another restart is under way.
export async function restartProgram({ store = null, pupil: next = null } = {}) {
  if (restarting || !state.started) return 'busy';
  await new Promise((resolve) => {
    restarting = resolve;
    if (running()) requestQuit();
    else storage.settled().then(() => ((restarting = null), resolve()));
  });
  let moved = false;
  if (store && !storage.failed) {
    resetPlayFolder();
    pupil = next;
    try {
      storedFiles = await storage.openWith(store);
    } catch (error) {
      storedFiles = new Map();
      storage.fail(error);
    }
    moved = true;
  }
  // A run that had ended let the files go; this tab holds them again first.
  if (oneTab && !oneTab.holding) await oneTab.hold();
  state.started = state.ended = false;
  state.status = null;
  byId('ended').hidden = true;
  byId('screen').hidden = false;
  for (const id of ['fullscreen', 'screenshot', 'keys-toggle']) byId(id).disabled = false;
  // The key bar as it was before an end hid it.
  byId('keys').hidden = byId('keys-toggle').getAttribute('aria-expanded') !== 'true';
  // From a task of its own: the last run's stack has unwound.
  setTimeout(() => Module._glance_run(), 0);
  return moved || !store ? 'started' : 'kept';
}

// The page could not start (a file missing, opened without a web server...).
Module.onAbort = (what) => {
  const loading = byId('loading');
  if (!loading) return;
  loading.hidden = false;
  byId('load-text').textContent = 'Glance could not start: ' + what;
  byId('load-bar').hidden = true;
};

const handOverAsked = () => !!(oneTab && oneTab.handOverAsked);

// What the page says when the program has ended, where the page's host
// has words of its own (a learning platform, where no reload is offered).
let endWords = null;
export function sayAtTheEnd(words) {
  endWords = words;
}

Module.glanceStarted = () => {
  // The reader's files over the packaged ones, then every write is kept.
  let note = sessionStorage.getItem('glance-note');
  sessionStorage.removeItem('glance-note');
  note = restoreFiles(storedFiles, say) || note;
  storedFiles = new Map();
  state.started = true;
  const loading = byId('loading');
  if (loading) loading.hidden = true;
  byId('screen').focus({ preventScroll: true });
  // Without HTTPS (or 127.0.0.1) there is no service worker. A page that
  // never has one (a learning platform's package) has nothing to say here,
  // and what it says at its start must not give way to this.
  if (offlineAsked && !window.isSecureContext && !note)
    note = 'This page is served without HTTPS, so it cannot start offline: it needs its server each time. The scores are kept as usual. Served over HTTPS, it also starts offline.';
  if (note) say(note);
  if (handOverAsked()) requestQuit();
  // Stored scores may otherwise be evicted when the disk runs low.
  if (navigator.storage && navigator.storage.persist)
    navigator.storage
      .persist()
      .then((granted) => (state.persisted = granted))
      .catch(() => {});
};

Module.glanceEnded = (status) => {
  state.status = status;
  const canvas = byId('screen');
  updateCursor();
  storage.settled().then(() => {
    // A restart goes on, unless another tab has asked for the files.
    if (restarting && !handOverAsked()) {
      const go = restarting;
      restarting = null;
      return go();
    }
    state.ended = true;
    if (oneTab) oneTab.letGo();
    const ended = byId('ended');
    let text;
    if (storage.failed) text = `Not saved: ${storageTrouble(storage.failed)} Download setup.dat and history.csv to keep this session. Reload to start again.`;
    else if (oneTab && oneTab.lost) text = 'Glance went on in another tab while this one was asleep; nothing more was saved here. Reload here to take it back.';
    else if (handOverAsked()) text = 'Glance is now open in another tab, with everything saved. Reload here to take it back.';
    else if (state.savedFiles > 0) text = 'Saved. Reload to start again.';
    else text = 'Glance has ended. Reload to start again.';
    if (endWords) text = endWords();
    if (canvas) canvas.hidden = true;
    for (const id of ['fullscreen', 'screenshot', 'keys-toggle']) byId(id).disabled = true;
    byId('keys').hidden = true;
    if (!ended) return;
    // Shown first, then said: a live region speaks what changes in it.
    ended.hidden = false;
    const first = ended.querySelector('button:not([hidden])');
    if (first) first.focus();
    setTimeout(() => (byId('ended-text').textContent = text), 50);
  });
};

// setup.dat as quit would write it, now (kept at once, in localStorage as
// well, when the page may not come back).
export function saveNow(urgent) {
  if (!running() || storage.replacing) return;
  storage.urgent = urgent;
  try {
    Module._glance_save_settings();
  } finally {
    storage.urgent = false;
  }
}

// A hidden page may be discarded without another word (phones do), so
// what the session changed is stored then too.
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') saveNow(true);
});

// Closing the tab or leaving the page saves the way the quit entry does:
// the program answers at once (its sleep ends here) and its writes reach
// storage before the page goes.
window.addEventListener('pagehide', () => {
  if (!running() || storage.replacing) return;
  storage.urgent = true;
  requestQuit();
});
