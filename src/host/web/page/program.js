// The program's side of the page: Emscripten's Module object, which glance.js
// finds on the window and fills with the program's exports (Module._glance_*)
// and its runtime (Module.FS, Module.HEAPU8...); the play folder; and the
// sleeping the program's polls ask for. The C++ side (host/web) calls the
// Module.glance* functions the page's modules set.
import { state } from './state.js';

export const Module = (window.Module = window.Module || {});

// The program plays in this folder of Emscripten's file system.
export const folder = '/glance/';

// A file of the play folder, or null when there is none.
export function playFile(name) {
  try {
    return Module.FS.readFile(folder + name);
  } catch (error) {
    return null;
  }
}

// Paths as the program names them: relative to its folder, the current one.
export function inFolder(path) {
  if (typeof path !== 'string') return false;
  const full = Module.PATH_FS.resolve(path);
  return full.startsWith(folder) && full.indexOf('/', folder.length) < 0;
}
export const nameOf = (path) => Module.PATH_FS.resolve(path).slice(folder.length);

// `bytes` copied into the program's memory for `use(address)`, freed after.
export function withBytes(bytes, use) {
  const at = Module._malloc(Math.max(1, bytes.length));
  try {
    Module.HEAPU8.set(bytes, at);
    return use(at);
  } finally {
    Module._free(at);
  }
}

// Whether `bytes` read as a setup.dat by the program's own reading rules.
export function readsAsSettings(bytes) {
  if (bytes.length === 0 || bytes.length > 65536) return false;
  return withBytes(bytes, (at) => Module._glance_is_settings_file(at, bytes.length) === 1);
}

// A picture the program made: `make` writes its width and height as two
// ints at the address it is given and returns where its RGBA bytes are.
export function madePicture(make) {
  const size = Module._malloc(8);
  const at = make(size);
  const width = Module.HEAP32[size >> 2];
  const height = Module.HEAP32[(size >> 2) + 1];
  Module._free(size);
  const picture = document.createElement('canvas');
  picture.width = width;
  picture.height = height;
  const pixels = new ImageData(new Uint8ClampedArray(Module.HEAPU8.slice(at, at + width * height * 4)), width, height);
  picture.getContext('2d').putImageData(pixels, 0, 0);
  return picture;
}

// ----- sleeping ---------------------------------------------------------------

// The program sleeps in a promise; an event or the timer resolves it.
let wakeUp = null;
let sleepTimer = 0;
const soon = new MessageChannel();  // a zero sleep without setTimeout's clamping
soon.port1.onmessage = () => finishSleep();

export function finishSleep() {
  if (!wakeUp) return;
  clearTimeout(sleepTimer);
  const resolve = wakeUp;
  wakeUp = null;
  resolve();
}

Module.glanceSleep = (ms) =>
  new Promise((resolve) => {
    ++state.sleeps;
    wakeUp = resolve;
    if (ms <= 0) soon.port2.postMessage(0);
    else sleepTimer = setTimeout(finishSleep, ms);
  });
Module.glanceWake = finishSleep;

// The program saves and ends from its next poll, as the quit entry does; its
// sleep ends here, so it answers at once.
export function requestQuit() {
  Module._glance_request_quit();
  finishSleep();
}

// Between the program's start and its end, with no end under way.
export const running = () => state.started && !state.ended && state.status === null;
