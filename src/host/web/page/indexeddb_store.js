// The reader's files in the browser's IndexedDB: database "glance" (or a
// pupil's own, see pupils.js), object store "files", a file's bytes under
// its name. The store storage.js uses on a plain page; `keptPrefix` names
// the copies a page going away leaves in localStorage.
const named = (name, message = '') => Object.assign(new Error(message), { name });

export function indexedDbStore(database = 'glance', keptPrefix = 'glance-file:') {
  let db = null;

  // Resolves when `transaction` has completed, with `result()` then.
  const finished = (transaction, result = () => undefined) =>
    new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve(result());
      transaction.onerror = transaction.onabort = (event) => {
        if (event && event.preventDefault) event.preventDefault();
        reject(transaction.error || named('Error', 'the browser refused the change'));
      };
    });

  function files(mode) {
    if (!db) throw named('InvalidStateError', 'closed');
    return db.transaction('files', mode);
  }

  // One transaction a change, committed at once, not when this task ends:
  // the page may be going away.
  function change(apply) {
    try {
      const transaction = files('readwrite');
      apply(transaction.objectStore('files'));
      if (transaction.commit) transaction.commit();
      return finished(transaction);
    } catch (error) {
      return Promise.reject(error);
    }
  }

  return {
    keptPrefix,

    get closed() {
      return db === null;
    },

    // Let go of by the page: another pupil's store takes its place.
    close() {
      if (db) db.close();
      db = null;
    },

    open() {
      if (db) return Promise.resolve();
      return new Promise((resolve, reject) => {
        if (!window.indexedDB) return reject(named('NoStorage', 'no IndexedDB'));
        let request;
        try {
          request = indexedDB.open(database, 1);
        } catch (error) {
          return reject(error);
        }
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => {
          const opened = request.result;
          // A newer build upgrading the store, or the site data cleared.
          opened.onversionchange = () => {
            opened.close();
            if (db === opened) db = null;
          };
          opened.onclose = () => {
            if (db === opened) db = null;
          };
          db = opened;
          resolve();
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the storage is held by another tab'));
      });
    },

    list() {
      try {
        const transaction = files('readonly');
        const request = transaction.objectStore('files').getAllKeys();
        return finished(transaction, () => request.result.map(String));
      } catch (error) {
        return Promise.reject(error);
      }
    },

    read(name) {
      try {
        const transaction = files('readonly');
        const request = transaction.objectStore('files').get(name);
        return finished(transaction, () => (request.result === undefined ? null : new Uint8Array(request.result)));
      } catch (error) {
        return Promise.reject(error);
      }
    },

    write: (name, bytes) => change((store) => store.put(bytes, name)),
    remove: (name) => change((store) => store.delete(name)),
  };
}
