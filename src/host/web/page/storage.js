// The reader's files, kept whole in a store: every file the program writes
// in its folder reaches the store, and what the store holds is put back in
// the folder at the next start.
//
// A store is the one seam between the page and where the files live
// (IndexedDB on a plain page). It keeps files by name, whole, and offers:
//   open()              resolves when the store can be used
//   list()              resolves to the names of the files it holds
//   read(name)          resolves to the file's bytes (a Uint8Array), or null
//   write(name, bytes)  keeps the file, replacing what it held under that name
//   remove(name)        forgets the file
//   closed              true once the browser has closed the store (its site
//                       data cleared): open() it again, and every file
//                       written since the start is written again
//   keptPrefix          (optional) the prefix in localStorage of the files a
//                       page going away leaves for it ("glance-file:"); null
//                       for a store that has each write at once, and wants
//                       nothing kept in the browser
//   setAsideNote        (optional) what the reader is told when the stored
//                       setup.dat cannot be read
//   close()             (optional) the page is done with the store: another
//                       takes its place
// Each call but open() starts its work before it returns (the page may be
// going away), the calls take effect in the order they are made, and a
// failure rejects with an Error whose name says why (see storageTrouble).
import { playFile } from './program.js';
import { byId, say, state } from './state.js';

// Why the reader's files are not being kept, in plain words.
export function storageTrouble(error) {
  const name = (error && error.name) || '';
  if (name === 'QuotaExceededError') return "The browser's storage for this page is full.";
  if (name === 'VersionError') return 'The scores in this browser were stored by a newer Glance; this page cannot read them, and leaves them as they are.';
  if (name === 'InvalidStateError' || name === 'AbortError' || name === 'UnknownError')
    return "The browser closed this page's storage (its site data may have been cleared).";
  if (name === 'NoStorage') return 'This browser gives the page no storage (a private window, or storage turned off).';
  return 'The browser refused to store the scores' + (error && error.message ? ` (${error.message}).` : '.');
}

const named = (name, message = '') => Object.assign(new Error(message), { name });

export const storage = {
  store: null,
  pending: 0,
  settledWaiters: [],
  failed: null,  // the last error, until a change or a retry succeeds
  unsaved: new Set(),  // names of files whose latest content is not stored
  known: new Set(),  // every file of the reader's this session has restored or written
  tooNew: false,  // a newer build's store: never written by this page
  urgent: false,  // the page may be going away: changes go to localStorage as well
  replacing: false,  // a loaded setup.dat is taking over: nothing more is stored on the way out

  get closed() {
    return !this.store || this.store.closed;
  },

  // Opens `store` and reads every file it holds, with the files a page
  // going away left in localStorage over them. A store that was in use is
  // let go first (its changes all settled): what this session knew of it
  // goes with it.
  async openWith(store) {
    if (this.store && this.store !== store && this.store.close) this.store.close();
    this.store = store;
    this.unsaved = new Set();
    this.known = new Set();
    this.tooNew = false;
    this.replacing = false;
    if (this.failed) {
      this.failed = null;
      state.storageError = null;
      showStorageProblem(null);
    }
    leftBehind.prefix = store.keptPrefix === null ? null : store.keptPrefix || 'glance-file:';
    try {
      await store.open();
    } catch (error) {
      if (error && error.name === 'VersionError') this.tooNew = true;
      throw error;
    }
    const files = new Map();
    for (const name of await store.list()) {
      const bytes = await store.read(name);
      if (bytes) files.set(name, bytes);
    }
    return leftBehind.takeInto(files);
  },

  // One store call a change, made now. While the page may be going away the
  // browser can drop a write before it completes, so a file written then is
  // also kept in localStorage (which writes at once) until the store has it.
  change(name, bytes) {
    if (this.urgent) leftBehind.keep(name, bytes);
    this.unsaved.add(name);
    this.known.add(name);
    if (this.closed) {
      leftBehind.keep(name, bytes);
      return this.fail(this.tooNew ? named('VersionError') : named('InvalidStateError', 'closed'));
    }
    ++this.pending;
    let work;
    try {
      work = bytes ? this.store.write(name, bytes) : this.store.remove(name);
    } catch (error) {
      work = Promise.reject(error);
    }
    work
      .then(
        () => {
          if (bytes) ++state.savedFiles;
          leftBehind.forget(name);
          if (this.latest(name, bytes)) this.unsaved.delete(name);
          if (this.unsaved.size === 0) this.recovered();
        },
        (error) => {
          // Kept for the next start, which stores it again.
          leftBehind.keep(name, bytes);
          this.fail(error || named('Error', 'the browser refused to store ' + name));
        },
      )
      .finally(() => this.done());
  },

  // Whether `bytes` is what the play folder holds for `name` now.
  latest(name, bytes) {
    const now = playFile(name);
    if (!bytes || !now) return !bytes && !now;
    return now.length === bytes.length && now.every((b, i) => b === bytes[i]);
  },

  fail(error) {
    this.failed = error;
    state.storageError = String((error && error.name) || error);
    showStorageProblem(storageTrouble(error));
  },

  recovered() {
    if (!this.failed) return;
    this.failed = null;
    state.storageError = null;
    showStorageProblem(null);
    say('The scores are stored again.');
  },

  // The store closed under the page (its site data cleared): said at once,
  // and every file of the reader's kept in localStorage for the next start.
  check() {
    if (!this.store || this.tooNew || this.failed || !this.closed) return;
    for (const name of this.known) leftBehind.keep(name, playFile(name));
    this.fail(named('InvalidStateError', 'closed'));
  },

  // Tries again with every file not yet stored. A store the browser closed
  // (its site data cleared) is opened again and given every file of the
  // reader's, since it may have lost them all.
  async retry() {
    if (this.tooNew || !this.store) return;
    let names = this.unsaved;
    try {
      if (this.closed) {
        await this.store.open();
        names = this.known;
      }
    } catch (error) {
      return this.fail(error);
    }
    for (const name of Array.from(names)) this.change(name, playFile(name));
    await this.settled();
  },

  done() {
    if (--this.pending > 0) return;
    const waiters = this.settledWaiters;
    this.settledWaiters = [];
    waiters.forEach((resolve) => resolve());
  },

  // Resolves once every change made so far has succeeded or failed.
  settled() {
    return this.pending === 0 ? Promise.resolve() : new Promise((resolve) => this.settledWaiters.push(resolve));
  },
};
state.storage = storage;
// Looked at now and then, and whenever the page is shown or hidden.
setInterval(() => storage.check(), 2000);
document.addEventListener('visibilitychange', () => storage.check());

function showStorageProblem(text) {
  const box = byId('storage');
  if (!box) return;
  box.hidden = !text;
  if (text) byId('storage-text').textContent = text + ' The latest scores are not kept yet: try again, or download setup.dat and history.csv to keep them.';
  byId('storage-retry').hidden = storage.tooNew;
}

// Files written while the page may go away, by name, as latin1 strings.
const leftBehind = {
  prefix: 'glance-file:',
  keep(name, bytes) {
    if (this.prefix === null) return;
    try {
      if (!bytes) return localStorage.removeItem(this.prefix + name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      localStorage.setItem(this.prefix + name, text);
    } catch (error) {}
  },
  forget(name) {
    if (this.prefix === null) return;
    try {
      localStorage.removeItem(this.prefix + name);
    } catch (error) {}
  },
  // They are newer than the store's copies (only the tab holding the files
  // writes either): they take their place there.
  takeInto(files) {
    if (this.prefix === null) return files;
    let names = [];
    try {
      names = Object.keys(localStorage).filter((key) => key.startsWith(this.prefix));
    } catch (error) {}
    for (const key of names) {
      const text = localStorage.getItem(key);
      const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
      const name = key.slice(this.prefix.length);
      files.set(name, bytes);
      storage.change(name, bytes);
    }
    return files;
  },
};
