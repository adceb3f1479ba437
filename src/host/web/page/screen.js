// The canvas: the program's screen at its own size, enlarged by whole factors
// and then smoothed to the stage's size, drawn at the next animation frame.
import { Module } from './program.js';
import { byId, state } from './state.js';
import { updateCursor } from './cursor.js';

const source = document.createElement('canvas');  // the screen at its own size
const sourceContext = source.getContext('2d');
const enlarged = document.createElement('canvas');  // enlarged by whole factors
const enlargedContext = enlarged.getContext('2d');
let image = null;
let drawPending = false;
state.source = source;

function layout() {
  const stage = byId('stage');
  const canvas = byId('screen');
  if (!stage || !canvas || !image) return null;
  const ratio = window.devicePixelRatio || 1;
  const box = stage.getBoundingClientRect();
  const outW = Math.max(1, Math.round(box.width * ratio));
  const outH = Math.max(1, Math.round(box.height * ratio));
  const at = Module._glance_layout(source.width, source.height, outW, outH) >> 2;
  const [x, y, w, h, preW, preH] = Module.HEAP32.subarray(at, at + 6);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  canvas.style.width = w / ratio + 'px';
  canvas.style.height = h / ratio + 'px';
  canvas.style.left = x / ratio + 'px';
  canvas.style.top = y / ratio + 'px';
  return { w, h, preW, preH };
}

function draw() {
  drawPending = false;
  const size = layout();
  if (!size) return;
  if (enlarged.width !== size.preW || enlarged.height !== size.preH) {
    enlarged.width = size.preW;
    enlarged.height = size.preH;
  }
  enlargedContext.imageSmoothingEnabled = false;
  enlargedContext.drawImage(source, 0, 0, size.preW, size.preH);
  const context = byId('screen').getContext('2d');
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'high';
  context.drawImage(enlarged, 0, 0, size.w, size.h);
  updateCursor();
  ++state.framesDrawn;
  if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
}

export function drawSoon() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(draw);
}

Module.glanceShow = (rgba, width, height) => {
  if (source.width !== width || source.height !== height || !image) {
    source.width = width;
    source.height = height;
    image = sourceContext.createImageData(width, height);
  }
  image.data.set(Module.HEAPU8.subarray(rgba, rgba + width * height * 4));
  sourceContext.putImageData(image, 0, 0);
  drawSoon();
};
