// The key bar: the keys a touch screen has not. Each button sends the key a
// keyboard would, down the same path.
import { Module, running, withBytes } from './program.js';
import { byId } from './state.js';
import { startAudio } from './audio.js';
import { drawSoon } from './screen.js';

export function pressKey(code, key) {
  if (!running()) return;
  startAudio();
  const encoder = new TextEncoder();
  const codeBytes = encoder.encode(code + '\0');
  const keyBytes = encoder.encode(key + '\0');
  const both = new Uint8Array(codeBytes.length + keyBytes.length);
  both.set(codeBytes);
  both.set(keyBytes, codeBytes.length);
  withBytes(both, (at) => Module._glance_key(at, at + codeBytes.length));
}

export function showKeys(shown) {
  byId('keys').hidden = !shown;
  byId('keys-toggle').setAttribute('aria-expanded', String(shown));
  drawSoon();
}

// `click(id, action)` wires a button the way buttons.js does.
export function wireKeys(click) {
  click('keys-toggle', () => showKeys(byId('keys').hidden));
  for (const button of byId('keys').querySelectorAll('button')) {
    // No double-tap zoom, and the canvas keeps the focus.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    click(button.id, () => pressKey(button.dataset.code, button.dataset.key));
  }
  const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)');
  showKeys(!!(coarse && coarse.matches));
  // The first key of a session also starts the sound.
  document.addEventListener('keydown', startAudio, true);
}
