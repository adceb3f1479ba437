// The pointer over the canvas: the mouse driver's arrow, drawn by the program
// at the size the picture is shown at, as the canvas's CSS cursor.
import { Module, madePicture } from './program.js';
import { byId, state } from './state.js';

const pointerShown = { arrow: false, width: 320, height: 200, key: '' };
const arrowPictures = new Map();  // by scale: data URLs
// Browsers ignore cursor pictures larger than 128 pixels a side; the arrow
// is 16 rows high.
const largestArrowScale = 8;

function arrowPicture(scaleX, scaleY) {
  const key = scaleX.toFixed(3) + 'x' + scaleY.toFixed(3);
  if (arrowPictures.has(key)) return arrowPictures.get(key);
  const url = madePicture((size) => Module._glance_arrow(scaleX, scaleY, size)).toDataURL('image/png');
  arrowPictures.set(key, url);
  return url;
}

// The arrow at the size the picture is shown at, made again when that changes.
export function updateCursor() {
  const canvas = byId('screen');
  if (!canvas) return;
  let cursor = 'none';
  if (pointerShown.arrow && state.started && !state.ended) {
    const box = canvas.getBoundingClientRect();
    const scaleX = Math.min(largestArrowScale, box.width / pointerShown.width);
    const scaleY = Math.min(largestArrowScale, box.height / pointerShown.height);
    if (scaleX > 0 && scaleY > 0) cursor = `url(${arrowPicture(scaleX, scaleY)}) 0 0, default`;
  }
  if (cursor === pointerShown.key) return;
  pointerShown.key = cursor;
  canvas.style.cursor = cursor;
  state.cursor = cursor === 'none' ? 'none' : 'arrow';
}

Module.glanceCursor = (arrow, width, height) => {
  pointerShown.arrow = arrow !== 0;
  pointerShown.width = width;
  pointerShown.height = height;
  updateCursor();
};
