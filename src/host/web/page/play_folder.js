// The program's folder and the reader's files: at the start the stored files
// are put there over the packaged ones; from then on every file the program
// writes there reaches storage when it is closed, renamed or removed, whole.
import { Module, folder, inFolder, nameOf, readsAsSettings } from './program.js';
import { storage } from './storage.js';

// The reader's stored setup.dat, when it is not one the program can read
// (a damaged or foreign file), is set aside under this name and the
// packaged one is used: nothing is lost, and the reader is told.
export const setAsideName = 'setup-unreadable.dat';

// The play folder as the build packed it, name to bytes: what a run on
// other files starts from.
let packaged = null;
// Whether the program's writes reach storage: not while the page itself
// puts files in the folder.
let watching = false;

function notePackaged() {
  if (packaged) return;
  packaged = new Map();
  const FS = Module.FS;
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..') continue;
    try {
      if (FS.isFile(FS.stat(folder + name).mode)) packaged.set(name, FS.readFile(folder + name));
    } catch (error) {}
  }
}

// The play folder back as the build packed it, before a run on another
// store's files: nothing of the last reader's stays, and the store is not
// told (its files are not gone).
export function resetPlayFolder() {
  const FS = Module.FS;
  watching = false;
  for (const name of FS.readdir(folder)) {
    if (name === '.' || name === '..' || packaged.has(name)) continue;
    try {
      FS.unlink(folder + name);
    } catch (error) {}
  }
  packaged.forEach((bytes, name) => {
    try {
      FS.chmod(folder + name, 0o644);  // a run may have left it read-only
    } catch (error) {}
    FS.writeFile(folder + name, bytes);
  });
}

// Puts `files` (name to bytes) in the play folder, then keeps every write.
// Returns a note for the reader, or null.
export function restoreFiles(files, say) {
  notePackaged();
  watching = false;
  let note = null;
  const setup = files.get('setup.dat');
  if (setup && !readsAsSettings(setup)) {
    files.delete('setup.dat');
    files.set(setAsideName, setup);
    storage.change(setAsideName, setup);
    note = (storage.store && storage.store.setAsideNote) || `The setup.dat kept in this browser cannot be read, so Glance starts with its own; the old file is kept aside as ${setAsideName}.`;
  }
  files.forEach((bytes, name) => {
    storage.known.add(name);
    try {
      Module.FS.writeFile(folder + name, bytes);
    } catch (error) {
      say('A stored file could not be restored: ' + name);
    }
  });
  watchFiles();
  watching = true;
  return note;
}

function keep(path) {
  if (storage.replacing) return;
  let bytes;
  try {
    bytes = Module.FS.readFile(Module.PATH_FS.resolve(path));
  } catch (error) {
    return;
  }
  storage.change(nameOf(path), bytes);
}

let watched = false;

function watchFiles() {
  if (watched) return;
  watched = true;
  const FS = Module.FS;
  const write = FS.write;
  FS.write = function (stream) {
    const written = write.apply(this, arguments);
    stream.glanceWritten = true;
    return written;
  };
  const close = FS.close;
  FS.close = function (stream) {
    const result = close.apply(this, arguments);
    if (watching && stream.glanceWritten && inFolder(stream.path)) keep(stream.path);
    return result;
  };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.apply(this, arguments);
    if (!watching) return result;
    if (inFolder(from)) storage.change(nameOf(from), null);
    if (inFolder(to)) keep(to);
    return result;
  };
  const unlink = FS.unlink;
  FS.unlink = function (path) {
    const result = unlink.apply(this, arguments);
    if (watching && inFolder(path)) storage.change(nameOf(path), null);
    return result;
  };
}
