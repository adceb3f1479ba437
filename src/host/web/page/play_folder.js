// The program's folder and the reader's files: at the start the stored files
// are put there over the packaged ones; from then on every file the program
// writes there reaches storage when it is closed, renamed or removed, whole.
import { Module, folder, inFolder, nameOf, readsAsSettings } from './program.js';
import { storage } from './storage.js';

// The reader's stored setup.dat, when it is not one the program can read
// (a damaged or foreign file), is set aside under this name and the
// packaged one is used: nothing is lost, and the reader is told.
export const setAsideName = 'setup-unreadable.dat';

// Puts `files` (name to bytes) in the play folder, then keeps every write.
// Returns a note for the reader, or null.
export function restoreFiles(files, say) {
  let note = null;
  const setup = files.get('setup.dat');
  if (setup && !readsAsSettings(setup)) {
    files.delete('setup.dat');
    files.set(setAsideName, setup);
    storage.change(setAsideName, setup);
    note = `The setup.dat kept in this browser cannot be read, so Glance starts with its own; the old file is kept aside as ${setAsideName}.`;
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

function watchFiles() {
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
    if (stream.glanceWritten && inFolder(stream.path)) keep(stream.path);
    return result;
  };
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.apply(this, arguments);
    if (inFolder(from)) storage.change(nameOf(from), null);
    if (inFolder(to)) keep(to);
    return result;
  };
  const unlink = FS.unlink;
  FS.unlink = function (path) {
    const result = unlink.apply(this, arguments);
    if (inFolder(path)) storage.change(nameOf(path), null);
    return result;
  };
}
