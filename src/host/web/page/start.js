// How the page starts, given where the reader's files live (`store`, see
// storage.js), the lock that lets one tab at a time hold them (`lock`, or
// none), and whether a service worker keeps the page for offline use.
import { wirePointer } from './pointer.js';
import { wireButtons } from './buttons.js';
import { prepareFiles } from './session.js';
import { loadProgram } from './loader.js';

export function startPage({ store, lock = null, offline = false }) {
  wirePointer();
  wireButtons();
  if (lock) lock.listen();
  prepareFiles({ store, lock });
  loadProgram({ offline });
}
