// What the page says about itself: the state its tests read (window.glance),
// the line of news under the canvas and the page's title.
export const byId = (id) => document.getElementById(id);

export const state = {
  started: false,
  ended: false,
  status: null,
  firstFrameMs: null,
  framesDrawn: 0,
  storageError: null,
  savedFiles: 0,
  sleeps: 0,
  soundPieces: 0,
  soundDelayMs: 0,  // from the start of a tone after silence to its sound leaving the browser, at most
  soundBrowserMs: 0,  // of that, the browser's own delay (its processing and output)
  soundUnderruns: 0,  // pieces that came too late to follow the one before
  cursor: 'none',  // the canvas's CSS cursor: 'none' or 'arrow'
  waitingForTab: false,  // another tab holds the reader's files
  lms: null,  // in a learning platform: its SCORM version ('1.2' or '2004'), see lms.js
};
window.glance = state;

// Whether the page runs inside a school's learning platform: the learner is
// then the one pupil, and the page offers no choice of pupil.
export const isLmsMode = () => state.lms !== null;

// The page's title, as the window or tab shows it (the program's caption).
export function setTitle(text) {
  document.title = text;
}

// A line of news under the canvas (read out by screen readers).
export function say(text) {
  const line = byId('message');
  if (line) line.textContent = text;
}
