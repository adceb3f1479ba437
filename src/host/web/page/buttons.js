// The buttons under the canvas: full screen, screenshot, setup.dat down and
// up, the progress report and the history down and up, the pupil; and the
// page's own keys (F11, Alt+S) that do the first two.
import { Module, folder, madePicture, readsAsSettings, running, withBytes } from './program.js';
import { byId, say, state } from './state.js';
import { storage, storageTrouble } from './storage.js';
import { currentPupil, restartProgram, saveNow } from './session.js';
import { historyDownloadName } from './pupils.js';
import { wirePupils } from './pupil_page.js';
import { tabs } from './tab_lock.js';
import { wireKeys } from './keys.js';
import { drawSoon } from './screen.js';

// The picture with its key bar: on a phone the keys stay in reach.
function toggleFullScreen() {
  const player = byId('player');
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (player.requestFullscreen) player.requestFullscreen().catch((error) => say('No full screen: ' + error.message));
  else if (player.webkitRequestFullscreen) player.webkitRequestFullscreen();
}

function timeStamp() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function screenshot() {
  if (!state.started) return;
  const picture = madePicture((size) => Module._glance_screenshot(size));
  const name = `glance-${timeStamp()}.png`;
  picture.toBlob((blob) => {
    if (!blob) return say('The screenshot could not be made.');
    download(blob, name);
    say('Screenshot: ' + name);
  }, 'image/png');
}

Module.glancePageKey = (which) => (which === 1 ? toggleFullScreen() : screenshot());

// A file of the play folder as a download (named `as`); `missing` is said
// when there is none yet.
function downloadStored(name, type, missing, as = name) {
  if (name === 'setup.dat') saveNow(false);  // the scores as they are now
  let bytes;
  try {
    bytes = Module.FS.readFile(folder + name);
  } catch (error) {
    return say(missing);
  }
  download(new Blob([bytes], { type }), as);
}

const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;

// The runs of another history.csv that this one lacks, added to it (and so
// stored): a run already there is not added again, and a line that is no
// run of a history is left out and counted.
async function loadHistory(file) {
  if (!running()) return say('Glance is not running here: reload first.');
  const bytes = new Uint8Array(await file.arrayBuffer());
  const counts = new Int32Array(4);
  const pupil = new TextEncoder().encode((currentPupil() || '') + '\0');
  const done = withBytes(bytes, (at) =>
    withBytes(pupil, (pupilAt) => {
      const countsAt = Module._malloc(16);
      try {
        const result = Module._glance_load_history(at, bytes.length, pupilAt, countsAt);
        counts.set(Module.HEAP32.subarray(countsAt >> 2, (countsAt >> 2) + 4));
        return result;
      } finally {
        Module._free(countsAt);
      }
    }),
  );
  if (done === -1) return say(`${file.name} is larger than a history: nothing was added.`);
  if (done !== 1) return say(`The history could not be written: nothing of ${file.name} was added.`);
  const [added, alreadyThere, refused, otherPupils] = counts;
  const whose = currentPupil() === null ? 'the history' : `${currentPupil()}'s history`;
  const parts = [];
  if (added > 0) parts.push(`Added ${plural(added, 'run', 'runs')} of ${file.name} to ${whose}.`);
  else if (alreadyThere > 0) parts.push(`${whose[0].toUpperCase() + whose.slice(1)} holds every run of ${file.name} already.`);
  else if (otherPupils > 0) parts.push(`Nothing of ${file.name} was added.`);
  else parts.push(`${file.name} holds no run of a history: nothing was added.`);
  if (added > 0 && alreadyThere > 0) parts.push(`${plural(alreadyThere, 'run was', 'runs were')} there already.`);
  if (otherPupils > 0) parts.push(`${plural(otherPupils, 'run names', 'runs name')} another pupil and ${otherPupils === 1 ? 'was' : 'were'} left out.`);
  if (refused > 0) parts.push(`${plural(refused, 'line is', 'lines are')} not a run of a history and ${refused === 1 ? 'was' : 'were'} left out.`);
  say(parts.join(' '));
}

// The progress report of the history this browser keeps, in a tab of its
// own (downloaded where the browser opens no tab).
function showProgress() {
  if (!state.started) return;
  const size = Module._malloc(4);
  const at = Module._glance_progress_page(size);
  const length = Module.HEAP32[size >> 2];
  Module._free(size);
  const page = new Blob([Module.HEAPU8.slice(at, at + length)], { type: 'text/html' });
  const url = URL.createObjectURL(page);
  const tab = window.open(url, '_blank');
  if (tab) {
    say('The progress report is open in a new tab.');
  } else {
    download(page, 'progress.html');
    say('The progress report is downloaded as progress.html.');
  }
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function loadSettings(file) {
  if (!running()) return say('Glance is not running here: reload first.');
  const bytes = new Uint8Array(await file.arrayBuffer());
  if (!readsAsSettings(bytes)) return say(`${file.name} is not a setup.dat: the stored one is kept.`);
  // The trainer starts again with it; what this session has not saved is dropped.
  storage.replacing = true;
  storage.change('setup.dat', bytes);
  await storage.settled();
  if (storage.failed) {
    storage.replacing = false;
    return say(`${file.name} could not be stored: ${storageTrouble(storage.failed)}`);
  }
  // The stored file is the one read at the new start: the run that ends
  // first does not write its own over it.
  if ((await restartProgram({ store: storage.store, pupil: currentPupil() })) !== 'started') {
    storage.replacing = false;
    return say(`${file.name} is stored as setup.dat; it is read at the next start.`);
  }
  say(`Loaded ${file.name} as setup.dat.`);
}

// `pupils`: the page keeps a store a pupil, and the Pupil button switches.
export function wireButtons({ pupils = false } = {}) {
  const canvas = byId('screen');
  new ResizeObserver(drawSoon).observe(byId('stage'));
  // A button used by pointer hands the keys back to the trainer; one used
  // from the keyboard keeps the focus, so Tab goes on from there.
  const click = (id, action) =>
    byId(id).addEventListener('click', (event) => {
      if (event.detail > 0 && running()) canvas.focus({ preventScroll: true });
      action(event);
    });
  click('fullscreen', toggleFullScreen);
  click('screenshot', screenshot);
  click('download', () => downloadStored('setup.dat', 'application/octet-stream', 'There is no setup.dat yet.'));
  click('load', () => byId('load-file').click());
  click('progress', showProgress);
  click('history', () => downloadStored('history.csv', 'text/csv', 'No runs are in the history yet.', historyDownloadName(currentPupil())));
  click('load-history', () => byId('load-history-file').click());
  click('storage-retry', () => storage.retry());
  click('reload', () => location.reload());
  byId('take-over').addEventListener('click', () => tabs.takeOver());
  wireKeys(click);
  if (pupils) wirePupils(click);
  byId('load-history-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadHistory(file).catch((error) => say('Loading failed: ' + error.message));
  });
  byId('load-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadSettings(file).catch((error) => say('Loading failed: ' + error.message));
  });
}
