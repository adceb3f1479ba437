// The page's side of the browser host: the canvas, pointer and page keys,
// WebAudio, the reader's files in IndexedDB, the buttons under the canvas,
// and the sleeping the program's polls ask for. The C++ side (host/web)
// calls the Module.glance* functions; this file calls its exported _glance_*.
'use strict';

(function () {
  const folder = '/glance/';
  const byId = (id) => document.getElementById(id);

  // What the page's test reads.
  const state = {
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
  };
  window.glance = state;

  function say(text) {
    const line = byId('message');
    if (line) line.textContent = text;
  }

  // ----- sleeping -----------------------------------------------------------

  // The program sleeps in a promise; an event or the timer resolves it.
  let wakeUp = null;
  let sleepTimer = 0;
  const soon = new MessageChannel();  // a zero sleep without setTimeout's clamping
  soon.port1.onmessage = () => finishSleep();

  function finishSleep() {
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

  // ----- storage: every file the program writes, kept whole ----------------

  const storage = {
    db: null,
    pending: 0,
    settledWaiters: [],
    failed: null,

    open() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open('glance', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve((this.db = request.result));
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the storage is held by another tab'));
      });
    },

    readAll() {
      return new Promise((resolve, reject) => {
        const files = new Map();
        const request = this.db.transaction('files').objectStore('files').openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return resolve(files);
          files.set(cursor.key, cursor.value);
          cursor.continue();
        };
        request.onerror = () => reject(request.error);
      });
    },

    // One transaction a change; IndexedDB runs them in the order they are made.
    // While the page is going away the browser may drop a transaction before
    // it completes, so a file written then is also kept in localStorage (which
    // writes at once) until IndexedDB has it.
    change(name, bytes) {
      if (this.leaving) leftBehind.keep(name, bytes);
      if (!this.db) {
        this.failed = this.failed || new Error('no storage in this browser');
        return;
      }
      ++this.pending;
      let transaction;
      try {
        transaction = this.db.transaction('files', 'readwrite');
        const files = transaction.objectStore('files');
        if (bytes) files.put(bytes, name);
        else files.delete(name);
        // At once, not when this task ends: the page may be going away.
        if (transaction.commit) transaction.commit();
      } catch (error) {
        this.failed = error;
        this.done();
        return;
      }
      transaction.oncomplete = () => {
        if (bytes) ++state.savedFiles;
        leftBehind.forget(name);
        this.done();
      };
      transaction.onerror = transaction.onabort = () => {
        this.failed = transaction.error || new Error('the browser refused to store ' + name);
        state.storageError = String(this.failed);
        this.done();
      };
    },

    done() {
      if (--this.pending > 0) return;
      const waiters = this.settledWaiters;
      this.settledWaiters = [];
      waiters.forEach((resolve) => resolve());
    },

    settled() {
      return this.pending === 0 ? Promise.resolve() : new Promise((resolve) => this.settledWaiters.push(resolve));
    },
  };

  // Files written while the page went away, by name, as latin1 strings.
  const leftBehind = {
    prefix: 'glance-file:',
    keep(name, bytes) {
      try {
        if (!bytes) return localStorage.removeItem(this.prefix + name);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        localStorage.setItem(this.prefix + name, text);
      } catch (error) {}
    },
    forget(name) {
      try {
        localStorage.removeItem(this.prefix + name);
      } catch (error) {}
    },
    // They are newer than IndexedDB's copies: they take their place there.
    takeInto(files) {
      let names = [];
      try {
        names = Object.keys(localStorage).filter((key) => key.startsWith(this.prefix));
      } catch (error) {}
      for (const key of names) {
        const text = localStorage.getItem(key);
        const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
        const name = key.slice(this.prefix.length);
        files.set(name, bytes);
        storage.change(name, bytes);
      }
      return files;
    },
  };

  let storedFiles = new Map();

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('glance-storage');
    const ready = () => removeRunDependency('glance-storage');
    if (!window.indexedDB) {
      state.storageError = 'no IndexedDB';
      return ready();
    }
    storage
      .open()
      .then(() => storage.readAll())
      .then((files) => (storedFiles = leftBehind.takeInto(files)))
      .catch((error) => {
        state.storageError = String(error);
        say('Scores cannot be kept in this browser: ' + error.message);
      })
      .finally(ready);
  });

  // Paths as the program names them: relative to its folder, the current one.
  const inFolder = (path) => {
    if (typeof path !== 'string') return false;
    const full = PATH_FS.resolve(path);
    return full.startsWith(folder) && full.indexOf('/', folder.length) < 0;
  };
  const nameOf = (path) => PATH_FS.resolve(path).slice(folder.length);

  function keep(path) {
    let bytes;
    try {
      bytes = FS.readFile(PATH_FS.resolve(path));
    } catch (error) {
      return;
    }
    storage.change(nameOf(path), bytes);
  }

  // The program's files reach storage when a file it wrote is closed, renamed
  // or removed: the whole file each time.
  function watchFiles() {
    const write = FS.write;
    FS.write = function (stream) {
      const written = write.apply(this, arguments);
      stream.glanceWritten = true;
      return written;
    };
    const close = FS.close;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (stream.glanceWritten && inFolder(stream.path)) keep(stream.path);
      return result;
    };
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inFolder(from)) storage.change(nameOf(from), null);
      if (inFolder(to)) keep(to);
      return result;
    };
    const unlink = FS.unlink;
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inFolder(path)) storage.change(nameOf(path), null);
      return result;
    };
  }

  // ----- the canvas -----------------------------------------------------------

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
    const [x, y, w, h, preW, preH] = HEAP32.subarray(at, at + 6);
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
    ++state.framesDrawn;
    if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
  }

  function drawSoon() {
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
    image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
    sourceContext.putImageData(image, 0, 0);
    drawSoon();
  };

  // ----- pointer, page keys, full screen, screenshot --------------------------

  function pointer(event) {
    if (!state.started || state.ended) return;
    const canvas = byId('screen');
    const box = canvas.getBoundingClientRect();
    const x = ((event.clientX - box.left) * canvas.width) / box.width;
    const y = ((event.clientY - box.top) * canvas.height) / box.height;
    // PointerEvent.buttons: 1 left, 2 right; the driver's bits are the same.
    Module._glance_pointer(x, y, canvas.width, canvas.height, event.buttons & 3);
  }

  function toggleFullScreen() {
    const stage = byId('stage');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (stage.requestFullscreen) stage.requestFullscreen().catch((error) => say('No full screen: ' + error.message));
  }

  function timeStamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
  }

  function download(blob, name) {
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
    const size = Module._malloc(8);
    const rgba = Module._glance_screenshot(size);
    const width = HEAP32[size >> 2];
    const height = HEAP32[(size >> 2) + 1];
    Module._free(size);
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + width * height * 4)), width, height);
    picture.getContext('2d').putImageData(pixels, 0, 0);
    const name = `glance-${timeStamp()}.png`;
    picture.toBlob((blob) => {
      if (!blob) return say('The screenshot could not be made.');
      download(blob, name);
      say('Screenshot: ' + name);
    }, 'image/png');
  }

  Module.glancePageKey = (which) => (which === 1 ? toggleFullScreen() : screenshot());

  // ----- sound ------------------------------------------------------------------

  let audio = null;
  let nextStart = 0;
  let suspendTimer = 0;
  // A stream that starts again is queued this far ahead of the audio clock
  // (two of its render quanta); the C++ side renders ahead of its own clock too.
  const leadSeconds = 0.006;

  // Browsers start sound only at a reader's key or click.
  function startAudio() {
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
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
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

  // ----- start and end --------------------------------------------------------

  // The page could not start (a file missing, opened without a web server...).
  Module.onAbort = (what) => {
    const loading = byId('loading');
    if (loading) loading.textContent = 'Glance could not start: ' + what;
  };

  let replacing = false;  // a loaded setup.dat is taking over: no save on the way out

  Module.glanceStarted = () => {
    // The reader's files over the packaged ones, then every write is kept.
    storedFiles.forEach((bytes, name) => {
      try {
        FS.writeFile(folder + name, bytes);
      } catch (error) {
        say('A stored file could not be restored: ' + name);
      }
    });
    storedFiles = new Map();
    watchFiles();
    state.started = true;
    const loading = byId('loading');
    if (loading) loading.hidden = true;
    const note = sessionStorage.getItem('glance-note');
    if (note) {
      sessionStorage.removeItem('glance-note');
      say(note);
    }
  };

  Module.glanceEnded = (status) => {
    state.status = status;
    const canvas = byId('screen');
    storage.settled().then(() => {
      state.ended = true;
      const ended = byId('ended');
      let text;
      if (storage.failed) text = `Not saved: ${storage.failed.message || storage.failed}. Download setup.dat to keep it. Reload to start again.`;
      else if (state.savedFiles > 0) text = 'Saved. Reload to start again.';
      else text = 'Glance has ended. Reload to start again.';
      if (canvas) canvas.hidden = true;
      for (const id of ['fullscreen', 'screenshot']) byId(id).disabled = true;
      if (ended) {
        ended.textContent = text;
        ended.hidden = false;
      }
    });
  };

  // Closing the tab or leaving the page saves the way the quit entry does:
  // the program answers at once (its sleep ends here) and its writes reach
  // storage before the page goes.
  window.addEventListener('pagehide', () => {
    if (!state.started || state.ended || replacing || state.status !== null) return;
    storage.leaving = true;
    Module._glance_request_quit();
    finishSleep();
  });

  // ----- buttons ------------------------------------------------------------------

  // A file of the play folder as a download; `missing` is said when there is none yet.
  function downloadStored(name, type, missing) {
    let bytes;
    try {
      bytes = FS.readFile(folder + name);
    } catch (error) {
      return say(missing);
    }
    download(new Blob([bytes], { type }), name);
  }

  // The progress report of the history this browser keeps, in a tab of its
  // own (downloaded where the browser opens no tab), and the history itself.
  function showProgress() {
    if (!state.started) return;
    const size = Module._malloc(4);
    const at = Module._glance_progress_page(size);
    const length = HEAP32[size >> 2];
    Module._free(size);
    const page = new Blob([HEAPU8.slice(at, at + length)], { type: 'text/html' });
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
    const bytes = new Uint8Array(await file.arrayBuffer());
    // A setup.dat is one line of about 900 characters.
    let readable = bytes.length > 0 && bytes.length <= 65536;
    if (readable) {
      const at = Module._malloc(bytes.length);
      HEAPU8.set(bytes, at);
      readable = Module._glance_is_settings_file(at, bytes.length) === 1;
      Module._free(at);
    }
    if (!readable) return say(`${file.name} is not a setup.dat: the stored one is kept.`);
    storage.change('setup.dat', bytes);
    await storage.settled();
    if (storage.failed) return say(`${file.name} could not be stored: ${storage.failed.message || storage.failed}`);
    // The trainer starts again with it; what this session has not saved is dropped.
    replacing = true;
    sessionStorage.setItem('glance-note', `Loaded ${file.name} as setup.dat.`);
    location.reload();
  }

  function wireUp() {
    const canvas = byId('screen');
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
      canvas.addEventListener(type, (event) => {
        if (type === 'pointerdown') {
          canvas.setPointerCapture(event.pointerId);
          startAudio();
        }
        pointer(event);
        event.preventDefault();
      });
    }
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.addEventListener('keydown', startAudio, true);
    new ResizeObserver(drawSoon).observe(byId('stage'));
    const click = (id, action) =>
      byId(id).addEventListener('click', (event) => {
        event.currentTarget.blur();  // keys go back to the trainer
        action();
      });
    click('fullscreen', toggleFullScreen);
    click('screenshot', screenshot);
    click('download', () => downloadStored('setup.dat', 'application/octet-stream', 'There is no setup.dat yet.'));
    click('load', () => byId('load-file').click());
    click('progress', showProgress);
    click('history', () => downloadStored('history.csv', 'text/csv', 'No runs are in the history yet.'));
    byId('load-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) loadSettings(file).catch((error) => say('Loading failed: ' + error.message));
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wireUp);
  else wireUp();
})();
