// The loader: glance.wasm and glance.data fetched with a progress bar, then
// glance.js runs them (the modules have set up Module first). With `offline`
// a service worker keeps the page for offline use. The build puts the
// files' sizes in index.html (window.glanceBuild).
import { Module } from './program.js';

const build = window.glanceBuild || { version: 'unpacked', sizes: {} };
const text = document.getElementById('load-text');
const bar = document.getElementById('load-bar');

let failed = false;
function cannotStart(message) {
  failed = true;
  text.textContent = 'Glance could not start: ' + message;
  bar.hidden = true;
}

// A new build's worker waits until the page loads again; it takes over
// then, before anything runs, and the page loads once more from it.
async function newestBuild() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  try {
    const registration = await navigator.serviceWorker.register('sw.js');
    if (registration.waiting && navigator.serviceWorker.controller) {
      const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
      registration.waiting.postMessage('take-over');
      await Promise.race([changed.then(() => location.reload()).then(() => new Promise(() => {})), new Promise((resolve) => setTimeout(resolve, 3000))]);
    }
  } catch (error) {
    // Without the worker the page still runs, only not offline.
  }
}

const loaded = {};
function showProgress() {
  if (failed) return;
  let total = 0, done = 0;
  for (const name of Object.keys(build.sizes)) {
    total += build.sizes[name];
    done += Math.min(loaded[name] || 0, build.sizes[name]);
  }
  if (total > 0) {
    bar.value = done / total;
    text.textContent = `Loading Glance\u2026 ${Math.floor((100 * done) / total)}%`;
  }
}

async function fetchWithProgress(name) {
  let response;
  try {
    response = await fetch(name);
  } catch (error) {
    throw new Error(`${name} could not be fetched: the page needs its web server, and a connection to it.`);
  }
  if (!response.ok) throw new Error(`${name} is missing on the server (${response.status} ${response.statusText}).`);
  if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const pieces = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    pieces.push(value);
    length += value.length;
    loaded[name] = length;
    showProgress();
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return bytes;
}

async function load({ offline }) {
  if (offline) await newestBuild();
  const [wasm, data] = await Promise.all([fetchWithProgress('glance.wasm'), fetchWithProgress('glance.data')]);
  Module.wasmBinary = wasm.buffer;
  Module.getPreloadedPackage = () => data.buffer;
  const script = document.createElement('script');
  script.src = 'glance.js';
  script.onerror = () => cannotStart('glance.js is missing on the server.');
  document.body.appendChild(script);
}

// Loads and runs the program; `offline`: with the service worker.
export function loadProgram({ offline = true } = {}) {
  load({ offline }).catch((error) => cannotStart(error.message));
}
