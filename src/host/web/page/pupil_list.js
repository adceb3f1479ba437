// The pupils a browser holds: their names and who read last, in an IndexedDB
// database of its own ("glance-pupils"), beside each pupil's own store. A
// browser that never named a pupil has none, and starts as it always did.
import { findPupil } from './pupils.js';

const named = (name, message = '') => Object.assign(new Error(message), { name });

function openList() {
  return new Promise((resolve, reject) => {
    if (!window.indexedDB) return reject(named('NoStorage', 'no IndexedDB'));
    let request;
    try {
      request = indexedDB.open('glance-pupils', 1);
    } catch (error) {
      return reject(error);
    }
    request.onupgradeneeded = () => request.result.createObjectStore('pupils');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(named('InvalidStateError', 'the list of pupils is held by another tab'));
  });
}

// Runs `work` on the object store in one transaction; resolves with what
// `work` gave once the transaction has completed.
async function inList(mode, work) {
  const db = await openList();
  try {
    return await new Promise((resolve, reject) => {
      const transaction = db.transaction('pupils', mode);
      let result;
      work(transaction.objectStore('pupils'), (value) => (result = value));
      transaction.oncomplete = () => resolve(result);
      transaction.onerror = transaction.onabort = () => reject(transaction.error || named('AbortError'));
    });
  } finally {
    db.close();
  }
}

const empty = () => ({ names: [], last: null });

// { names, last }: every pupil's name as first typed, and the one chosen
// last (null when the files without a name were).
export async function readPupils() {
  const list = await inList('readonly', (pupils, give) => {
    const request = pupils.get('list');
    request.onsuccess = () => give(request.result);
  });
  if (!list || !Array.isArray(list.names)) return empty();
  return { names: list.names.filter((name) => typeof name === 'string'), last: typeof list.last === 'string' ? list.last : null };
}

// The names as the chooser offers them: the last one first, then the rest
// in the order of the alphabet.
export function offeredOrder({ names, last }) {
  const rest = names.filter((name) => name !== last).sort((a, b) => a.localeCompare(b));
  return names.includes(last) ? [last, ...rest] : rest;
}

// `pupil` (a name, or null for the files without a name) is the one who
// reads now: added when new, and offered first next time.
export function choosePupilNow(pupil) {
  return inList('readwrite', (pupils) => {
    const request = pupils.get('list');
    request.onsuccess = () => {
      const list = request.result && Array.isArray(request.result.names) ? request.result : empty();
      if (pupil !== null && !findPupil(list.names, pupil)) list.names.push(pupil);
      list.last = pupil;
      pupils.put(list, 'list');
    };
  });
}

// Whether the page's first store, from before pupils had names, holds any
// file; it is not made where there is none.
export async function filesWithoutName() {
  if (!window.indexedDB) return false;
  if (indexedDB.databases) {
    try {
      const databases = await indexedDB.databases();
      if (!databases.some((database) => database.name === 'glance')) return false;
    } catch (error) {}
  }
  return new Promise((resolve) => {
    const request = indexedDB.open('glance');
    // Made here after all (a browser that cannot list its databases): in
    // the shape the page's own store has.
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onsuccess = () => {
      const db = request.result;
      try {
        if (!db.objectStoreNames.contains('files')) {
          db.close();
          return resolve(false);
        }
        const count = db.transaction('files').objectStore('files').count();
        count.onsuccess = () => {
          db.close();
          resolve(count.result > 0);
        };
        count.onerror = () => {
          db.close();
          resolve(false);
        };
      } catch (error) {
        db.close();
        resolve(false);
      }
    };
    request.onerror = () => resolve(false);
  });
}
