// The PC speaker through WebAudio: the C++ side renders the sound in pieces
// and hands each here, to follow the one before without a gap.
import { Module } from './program.js';
import { state } from './state.js';

let audio = null;
let nextStart = 0;
let suspendTimer = 0;
// A stream that starts again is queued this far ahead of the audio clock
// (two of its render quanta); the C++ side renders ahead of its own clock too.
const leadSeconds = 0.006;

// Browsers start sound only at a reader's key or click.
export function startAudio() {
  if (audio || !state.started || state.ended) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  try {
    audio = new Context({ latencyHint: 'interactive' });
  } catch (error) {
    return;
  }
  Module._glance_audio_started(audio.sampleRate);
  if (nextStart === 0) Module.glanceSoundStopped();  // nothing sounds yet
}

Module.glancePlay = (samples, frames, restart) => {
  if (!audio) return;
  clearTimeout(suspendTimer);
  if (audio.state === 'suspended') audio.resume().catch(() => {});
  const buffer = audio.createBuffer(1, frames, audio.sampleRate);
  buffer.copyToChannel(Module.HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
  const node = audio.createBufferSource();
  node.buffer = buffer;
  node.connect(audio.destination);
  const pieceSeconds = frames / audio.sampleRate;
  if (restart || nextStart < audio.currentTime + 0.002) {
    if (!restart) ++state.soundUnderruns;
    nextStart = audio.currentTime + leadSeconds;
    // The piece begins with the change that started the stream, just made.
    const delay = leadSeconds + (audio.baseLatency || 0) + (audio.outputLatency || 0);
    state.soundDelayMs = Math.max(state.soundDelayMs, delay * 1000);
    state.soundBrowserMs = ((audio.baseLatency || 0) + (audio.outputLatency || 0)) * 1000;
  }
  node.start(nextStart);
  nextStart += pieceSeconds;
  ++state.soundPieces;
};

// A silent context still wakes the audio thread; after a while without
// sound it is suspended until the next tone.
Module.glanceSoundStopped = () => {
  clearTimeout(suspendTimer);
  suspendTimer = setTimeout(() => audio && audio.suspend().catch(() => {}), 3000);
};
