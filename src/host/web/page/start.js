// How the page starts, given where the reader's files live (`store`, see
// storage.js), the lock that lets one tab at a time hold them (`lock`, or
// none), whether a service worker keeps the page for offline use, and
// whether pupils by name keep stores of their own (`pupils`: then they are
// asked for at the start, see pupil_page.js, and `store` is not used), or
// the one pupil `store` is for, by name (a learning platform's learner).
import { wirePointer } from './pointer.js';
import { wireButtons } from './buttons.js';
import { prepareFiles } from './session.js';
import { loadProgram } from './loader.js';
import { pupilAtStart } from './pupil_page.js';

export function startPage({ store = null, lock = null, offline = false, pupils = false, pupil = null }) {
  wirePointer();
  wireButtons({ pupils });
  if (lock) lock.listen();
  prepareFiles({ store, lock, offline, whoReads: pupils ? pupilAtStart : pupil ? async () => ({ pupil, store }) : null });
  loadProgram({ offline });
}
