// The pointer on the canvas (mouse, pen or finger) as the PC's mouse: its
// place in the canvas's pixels and its buttons go to the program.
import { Module } from './program.js';
import { byId, state } from './state.js';
import { startAudio } from './audio.js';

// How far (CSS pixels) a finger's tap may land beside the one zone near it
// and still count for it: a finger covers more than the point it reports.
const tapReach = 12;

function pointer(event) {
  if (!state.started || state.ended) return;
  const canvas = byId('screen');
  const box = canvas.getBoundingClientRect();
  const x = ((event.clientX - box.left) * canvas.width) / box.width;
  const y = ((event.clientY - box.top) * canvas.height) / box.height;
  const radius = event.pointerType === 'touch' ? (tapReach * canvas.width) / box.width : 0;
  // PointerEvent.buttons: 1 left, 2 right; the driver's bits are the same.
  Module._glance_pointer(x, y, canvas.width, canvas.height, event.buttons & 3, radius);
}

export function wirePointer() {
  const canvas = byId('screen');
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => {
      if (type === 'pointerdown') {
        canvas.setPointerCapture(event.pointerId);
        canvas.focus({ preventScroll: true });
        startAudio();
      }
      if (type === 'pointercancel') {
        if (state.started && !state.ended) Module._glance_pointer_cancel();
      } else {
        pointer(event);
      }
      event.preventDefault();
    });
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}
