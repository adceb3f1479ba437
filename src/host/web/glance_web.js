// The page's side of the browser host: the canvas, its pointer and the page
// keys, the key bar, WebAudio, the reader's files in IndexedDB (one tab at a
// time), the buttons under the canvas, and the sleeping the program's polls
// ask for. index.html has fetched glance.wasm and glance.data before this runs. The C++ side (host/web)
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
    cursor: 'none',  // the canvas's CSS cursor: 'none' or 'arrow'
    waitingForTab: false,  // another tab holds the reader's files
  };
  window.glance = state;

  // The page's title, as the window or tab shows it (the program's caption).
  function setTitle(text) {
    document.title = text;
  }
  Module.glanceSetTitle = (text) => setTitle(lms.title(text));

  // A line of news under the canvas (read out by screen readers).
  function showStatus(text) {
    const line = byId('message');
    if (line) line.textContent = text;
  }
  const say = showStatus;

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

  // Why the reader's files are not being kept, in plain words.
  function storageTrouble(error) {
    const name = (error && error.name) || '';
    if (name === 'QuotaExceededError') return "The browser's storage for this page is full.";
    if (name === 'VersionError') return 'The scores in this browser were stored by a newer Glance; this page cannot read them, and leaves them as they are.';
    if (name === 'InvalidStateError' || name === 'AbortError' || name === 'UnknownError')
      return "The browser closed this page's storage (its site data may have been cleared).";
    if (name === 'NoStorage') return 'This browser gives the page no storage (a private window, or storage turned off).';
    return 'The browser refused to store the scores' + (error && error.message ? ` (${error.message}).` : '.');
  }

  const storage = {
    db: null,
    pending: 0,
    settledWaiters: [],
    failed: null,  // the last error, until a change or a retry succeeds
    unsaved: new Set(),  // names of files whose latest content is not stored
    known: new Set(),  // every file of the reader's this session has restored or written
    tooNew: false,  // a newer build's store: never written by this page

    open() {
      return new Promise((resolve, reject) => {
        if (!window.indexedDB) return reject(Object.assign(new Error('no IndexedDB'), { name: 'NoStorage' }));
        let request;
        try {
          request = indexedDB.open('glance', 1);
        } catch (error) {
          return reject(error);
        }
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => {
          const db = request.result;
          // A newer build upgrading the store, or the site data cleared.
          db.onversionchange = () => {
            db.close();
            if (this.db === db) this.db = null;
          };
          db.onclose = () => {
            if (this.db === db) this.db = null;
          };
          resolve((this.db = db));
        };
        request.onerror = () => {
          if (request.error && request.error.name === 'VersionError') this.tooNew = true;
          reject(request.error);
        };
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
    // While the page may be going away the browser can drop a transaction
    // before it completes, so a file written then is also kept in
    // localStorage (which writes at once) until IndexedDB has it.
    change(name, bytes) {
      if (lms.session) return lms.fileChanged(name, bytes);
      if (this.urgent) leftBehind.keep(name, bytes);
      this.unsaved.add(name);
      this.known.add(name);
      if (!this.db) return this.fail(this.tooNew ? Object.assign(new Error(), { name: 'VersionError' }) : Object.assign(new Error('closed'), { name: 'InvalidStateError' }));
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
        this.fail(error);
        this.done();
        return;
      }
      transaction.oncomplete = () => {
        if (bytes) ++state.savedFiles;
        leftBehind.forget(name);
        if (this.latest(name, bytes)) this.unsaved.delete(name);
        if (this.unsaved.size === 0) this.recovered();
        this.done();
      };
      transaction.onerror = transaction.onabort = (event) => {
        if (event && event.preventDefault) event.preventDefault();
        this.fail(transaction.error || new Error('the browser refused to store ' + name));
        this.done();
      };
    },

    // Whether `bytes` is what the play folder holds for `name` now.
    latest(name, bytes) {
      let now = null;
      try {
        now = FS.readFile(folder + name);
      } catch (error) {}
      if (!bytes || !now) return !bytes && !now;
      return now.length === bytes.length && now.every((b, i) => b === bytes[i]);
    },

    fail(error) {
      this.failed = error;
      state.storageError = String((error && error.name) || error);
      showStorageProblem(storageTrouble(error));
    },

    recovered() {
      if (!this.failed) return;
      this.failed = null;
      state.storageError = null;
      showStorageProblem(null);
      say('The scores are stored again.');
    },

    // Tries again with every file not yet stored. A database the browser
    // closed (its site data cleared) is opened again and given every file
    // of the reader's, since it may have lost them all.
    async retry() {
      if (this.tooNew) return;
      let names = this.unsaved;
      try {
        if (!this.db) {
          await this.open();
          names = this.known;
        }
      } catch (error) {
        return this.fail(error);
      }
      for (const name of Array.from(names)) {
        let bytes = null;
        try {
          bytes = FS.readFile(folder + name);
        } catch (error) {}
        this.change(name, bytes);
      }
      await this.settled();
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
  state.storage = storage;

  function showStorageProblem(text) {
    const box = byId('storage');
    if (!box) return;
    box.hidden = !text;
    if (text) byId('storage-text').textContent = text + ' The latest scores are not kept yet: try again, or download setup.dat and history.csv to keep them.';
    byId('storage-retry').hidden = storage.tooNew;
  }

  // Files written while the page may go away, by name, as latin1 strings.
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
    // They are newer than IndexedDB's copies (only the tab holding the files
    // writes either): they take their place there.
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

  // ----- in a school's learning platform --------------------------------------

  // Launched by an LMS (a SCORM package), the pupil's files live in the
  // LMS's suspend_data and nothing of theirs stays in this browser, which
  // every pupil of the school shares under the LMS's address. Runs reach the
  // LMS as scores, objectives and interactions (scorm.js).
  const historyName = 'history.csv';
  const lms = {
    session: null,
    scorm: null,
    runsSeen: 0,  // the history's runs already told to the LMS
    files: new Map(),  // the pupil's files as last written: setup.dat, history.csv, history.run

    // The pupil's files from the LMS, or null to run standalone.
    async start() {
      let scorm;
      try {
        scorm = await import('./scorm.js');
      } catch (error) {
        return null;  // a page served without it runs as it always has
      }
      const found = scorm.findApi(window, Module.glanceScorm);
      if (!found) return null;
      const session = new scorm.LmsSession(found, { say: showStatus });
      const problem = session.start();
      if (problem) {
        say(`Glance runs on its own here: ${problem}. Your scores are kept in this browser only.`);
        return null;
      }
      this.scorm = scorm;
      this.session = session;
      state.lms = found.version;
      // A pupil's scores in a learning platform come from their own runs only.
      byId('load').hidden = true;
      const kept = session.state;
      const files = new Map();
      const latin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
      if (kept.setup) files.set('setup.dat', latin1(kept.setup));
      if (kept.header) files.set(historyName, latin1([kept.header, ...kept.runs].join('\r\n') + '\r\n'));
      if (kept.pending) files.set('history.run', latin1(kept.pending));
      files.forEach((bytes, name) => this.files.set(name, bytes));
      this.runsSeen = kept.runs.length;
      if (session.problem === 'newer')
        this.note = 'The learning platform keeps Glance data from a newer Glance, which this page cannot read. Glance starts on its own settings; that data is left as it is until your first run is recorded.';
      else if (session.problem)
        this.note = 'The learning platform keeps data for this activity that Glance cannot read. Glance starts on its own settings; that data is left as it is until your first run is recorded.';
      return files;
    },

    // A file the program wrote (or removed): kept in suspend_data, and a run
    // that reached the history goes to the LMS and is committed at once.
    fileChanged(name, bytes) {
      if (name !== 'setup.dat' && name !== historyName && name !== 'history.run') return;
      if (bytes) this.files.set(name, bytes);
      else this.files.delete(name);
      const text = (n) => {
        const b = this.files.get(n);
        return b ? new TextDecoder('latin1').decode(b) : null;
      };
      const lines = (text(historyName) || '').split('\r\n').filter(Boolean);
      const header = lines.length ? lines[0] : null;
      const runs = lines.slice(1);
      const pending = text('history.run');
      this.session.keepFiles({ setup: text('setup.dat'), header, runs, pending: pending ? pending.replace(/\r?\n$/, '') : null });
      if (runs.length <= this.runsSeen) return this.session.send();
      {
        for (const line of runs.slice(this.runsSeen)) {
          const run = this.scorm.runOf(header, line);
          if (run) this.session.recordRun(run);
        }
        this.runsSeen = runs.length;
        this.session.commit();
      }
    },

    // The page is hidden, the program has ended, or the page goes.
    commit() {
      if (this.session) this.session.commit();
    },
    finish() {
      if (this.session) this.session.finish();
    },

    // The title names the learner, where the program names the reader.
    title(text) {
      const name = this.session && this.session.learnerName;
      return name ? text.replace(/^Glance - reader \d+/, 'Glance - ' + name) : text;
    },
  };
  // Whether the page runs inside a learning platform (the learner is then
  // the reader, and the page offers no choice of pupil).
  Module.isLmsMode = () => !!lms.session;
  state.isLmsMode = Module.isLmsMode;

  // ----- one tab at a time --------------------------------------------------

  // The tab that holds the lock runs the program on the reader's files; a
  // later tab waits, and may ask the holder to save, stop and hand over.
  const tabs = {
    channel: window.BroadcastChannel ? new BroadcastChannel('glance') : null,
    release: null,  // ends this tab's hold on the files
    handOverAsked: false,

    // Resolves once this tab may use the reader's files.
    hold() {
      if (!navigator.locks || !navigator.locks.request) return Promise.resolve();
      const held = new Promise((resolve) => (this.release = resolve));
      return new Promise((resolve) => {
        const take = (lock) => {
          state.waitingForTab = false;
          byId('elsewhere').hidden = true;
          resolve();
          return held;
        };
        navigator.locks
          .request('glance-files', { ifAvailable: true }, (lock) => {
            if (lock) return take(lock);
            // Held elsewhere: wait in line, and offer to take over.
            state.waitingForTab = true;
            setTitle('Glance (open in another tab)');
            byId('loading').hidden = true;
            byId('elsewhere').hidden = false;
            navigator.locks.request('glance-files', take);
            return null;
          })
          .catch(() => resolve());
      });
    },

    takeOver() {
      if (this.channel) this.channel.postMessage('take-over');
      byId('elsewhere-text').textContent = 'Waiting for the other tab to save and stop\u2026';
      byId('take-over').disabled = true;
    },

    listen() {
      if (!this.channel) return;
      this.channel.onmessage = (event) => {
        if (event.data !== 'take-over' || state.waitingForTab || !this.release) return;
        this.handOverAsked = true;
        if (state.started && !state.ended && state.status === null) {
          Module._glance_request_quit();
          finishSleep();
        }
      };
    },

    // The program has ended and its files are stored: another tab may go on.
    letGo() {
      if (this.release) this.release();
      this.release = null;
    },
  };
  tabs.listen();

  let storedFiles = new Map();

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    addRunDependency('glance-storage');
    const ready = () => removeRunDependency('glance-storage');
    lms
      .start()
      .then((files) => {
        if (files) {
          storedFiles = files;
          return ready();
        }
        return standalone();
      })
      .catch((error) => {
        say('Glance could not start in the learning platform (' + error.message + '); it runs on its own here.');
        return standalone();
      });
  });

  function standalone() {
    const ready = () => removeRunDependency('glance-storage');
    return tabs
      .hold()
      .then(() => storage.open())
      .then(() => storage.readAll())
      .then((files) => (storedFiles = leftBehind.takeInto(files)))
      .catch((error) => storage.fail(error))
      .finally(ready);
  }

  // Paths as the program names them: relative to its folder, the current one.
  const inFolder = (path) => {
    if (typeof path !== 'string') return false;
    const full = PATH_FS.resolve(path);
    return full.startsWith(folder) && full.indexOf('/', folder.length) < 0;
  };
  const nameOf = (path) => PATH_FS.resolve(path).slice(folder.length);

  function keep(path) {
    if (replacing) return;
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
    updateCursor();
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

  // ----- the pointer over the canvas: the driver's arrow as a CSS cursor ------

  // A picture the program made: `make` writes its width and height as two
  // ints at the address it is given and returns where its RGBA bytes are.
  function madePicture(make) {
    const size = Module._malloc(8);
    const at = make(size);
    const width = HEAP32[size >> 2];
    const height = HEAP32[(size >> 2) + 1];
    Module._free(size);
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.slice(at, at + width * height * 4)), width, height);
    picture.getContext('2d').putImageData(pixels, 0, 0);
    return picture;
  }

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
  function updateCursor() {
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
    const picture = madePicture((size) => Module._glance_screenshot(size));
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
    if (!loading) return;
    loading.hidden = false;
    byId('load-text').textContent = 'Glance could not start: ' + what;
    byId('load-bar').hidden = true;
  };

  let replacing = false;  // a loaded setup.dat is taking over: nothing more is stored on the way out

  // The reader's stored setup.dat, when it is not one the program can read
  // (a damaged or foreign file), is set aside under this name and the
  // packaged one is used: nothing is lost, and the reader is told.
  const setAsideName = 'setup-unreadable.dat';

  function readsAsSettings(bytes) {
    if (bytes.length === 0 || bytes.length > 65536) return false;
    const at = Module._malloc(bytes.length);
    HEAPU8.set(bytes, at);
    const readable = Module._glance_is_settings_file(at, bytes.length) === 1;
    Module._free(at);
    return readable;
  }

  Module.glanceStarted = () => {
    if (state.started) return startedAgain();
    // The reader's files over the packaged ones, then every write is kept.
    let note = sessionStorage.getItem('glance-note');
    sessionStorage.removeItem('glance-note');
    if (lms.note) note = lms.note;
    const setup = storedFiles.get('setup.dat');
    if (setup && !readsAsSettings(setup)) {
      storedFiles.delete('setup.dat');
      if (lms.session) {
        // Its text stays in the LMS until the first run is recorded.
        lms.session.holdOld = true;
        note = 'The setup.dat kept in the learning platform cannot be read, so Glance starts with its own; the old one is left there until your first run is recorded.';
      } else {
        storedFiles.set(setAsideName, setup);
        storage.change(setAsideName, setup);
        note = `The setup.dat kept in this browser cannot be read, so Glance starts with its own; the old file is kept aside as ${setAsideName}.`;
      }
    }
    storedFiles.forEach((bytes, name) => {
      storage.known.add(name);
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
    const canvas = byId('screen');
    canvas.focus({ preventScroll: true });
    if (note) say(note);
    if (tabs.handOverAsked) {
      Module._glance_request_quit();
      finishSleep();
    }
    // Stored scores may otherwise be evicted when the disk runs low.
    if (!lms.session && navigator.storage && navigator.storage.persist)
      navigator.storage
        .persist()
        .then((granted) => (state.persisted = granted))
        .catch(() => {});
  };

  Module.glanceEnded = (status) => {
    state.status = status;
    const canvas = byId('screen');
    updateCursor();
    lms.commit();
    storage.settled().then(() => {
      state.ended = true;
      tabs.letGo();
      const ended = byId('ended');
      let text;
      if (lms.session) text = lms.session.trouble ? `${lms.session.trouble} You can start again, or close this activity.` : 'Saved in the learning platform. You can close this activity now, or start again.';
      else if (storage.failed) text = `Not saved: ${storageTrouble(storage.failed)} Download setup.dat and history.csv to keep this session. Reload to start again.`;
      else if (tabs.handOverAsked) text = 'Glance is now open in another tab, with everything saved. Reload here to take it back.';
      else if (state.savedFiles > 0) text = 'Saved. Reload to start again.';
      else text = 'Glance has ended. Reload to start again.';
      if (canvas) canvas.hidden = true;
      for (const id of ['fullscreen', 'screenshot', 'keys-toggle']) byId(id).disabled = true;
      byId('keys').hidden = true;
      if (ended) {
        ended.textContent = text;
        ended.hidden = false;
        if (lms.session) {
          const again = document.createElement('button');
          again.type = 'button';
          again.id = 'start-again';
          again.textContent = 'Start again';
          again.addEventListener('click', startAgain);
          ended.append(' ', again);
          again.focus({ preventScroll: true });
        }
      }
    });
  };

  // ----- start again, in place ----------------------------------------------------

  // In a learning platform a reload would start a second session after the
  // first was finished, which the platform refuses: the program starts again
  // in this page instead (the C++ side waits here after each end).
  let startAgainAsked = null;
  Module.glanceStartAgain = () => (lms.session && !lms.session.finished ? new Promise((resolve) => (startAgainAsked = resolve)) : Promise.resolve(0));

  function startAgain() {
    if (!startAgainAsked || lms.session.finished) return;
    const resolve = startAgainAsked;
    startAgainAsked = null;
    resolve(1);
  }

  function startedAgain() {
    state.ended = false;
    state.status = null;
    byId('ended').hidden = true;
    const canvas = byId('screen');
    canvas.hidden = false;
    for (const id of ['fullscreen', 'screenshot', 'keys-toggle']) byId(id).disabled = false;
    canvas.focus({ preventScroll: true });
    drawSoon();
    updateCursor();
  }

  const running = () => state.started && !state.ended && state.status === null;

  // setup.dat as quit would write it, now (kept at once, in localStorage as
  // well, when the page may not come back).
  function saveNow(urgent) {
    if (!running() || replacing) return;
    storage.urgent = urgent;
    try {
      Module._glance_save_settings();
    } finally {
      storage.urgent = false;
    }
  }

  // A hidden page may be discarded without another word (phones do), so
  // what the session changed is stored then too.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden') return;
    saveNow(true);
    lms.commit();
  });

  // Closing the tab or leaving the page saves the way the quit entry does:
  // the program answers at once (its sleep ends here) and its writes reach
  // storage before the page goes.
  window.addEventListener('pagehide', () => {
    // In a learning platform the pupil's files are in suspend_data by now:
    // the run under way as it stands, resumed at the next launch.
    if (lms.session) {
      saveNow(true);
      return lms.finish();
    }
    if (!running() || replacing) return;
    storage.urgent = true;
    Module._glance_request_quit();
    finishSleep();
  });

  // ----- buttons ------------------------------------------------------------------

  // A file of the play folder as a download; `missing` is said when there is none yet.
  function downloadStored(name, type, missing) {
    if (name === 'setup.dat') saveNow(false);  // the scores as they are now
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
    if (lms.session) return;
    if (!running()) return say('Glance is not running here: reload first.');
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!readsAsSettings(bytes)) return say(`${file.name} is not a setup.dat: the stored one is kept.`);
    // The trainer starts again with it; what this session has not saved is dropped.
    replacing = true;
    storage.change('setup.dat', bytes);
    await storage.settled();
    if (storage.failed) {
      replacing = false;
      return say(`${file.name} could not be stored: ${storageTrouble(storage.failed)}`);
    }
    sessionStorage.setItem('glance-note', `Loaded ${file.name} as setup.dat.`);
    location.reload();
  }

  // ----- the key bar: the keys a touch screen has not ----------------------------

  // Each button sends the key a keyboard would, down the same path.
  function pressKey(code, key) {
    if (!running()) return;
    startAudio();
    const encoder = new TextEncoder();
    const codeBytes = encoder.encode(code + '\0');
    const keyBytes = encoder.encode(key + '\0');
    const at = Module._malloc(codeBytes.length + keyBytes.length);
    HEAPU8.set(codeBytes, at);
    HEAPU8.set(keyBytes, at + codeBytes.length);
    Module._glance_key(at, at + codeBytes.length);
    Module._free(at);
  }

  function showKeys(shown) {
    byId('keys').hidden = !shown;
    byId('keys-toggle').setAttribute('aria-expanded', String(shown));
    drawSoon();
  }

  function wireUp() {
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
    document.addEventListener('keydown', startAudio, true);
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
    click('history', () => downloadStored('history.csv', 'text/csv', 'No runs are in the history yet.'));
    click('keys-toggle', () => showKeys(byId('keys').hidden));
    click('storage-retry', () => storage.retry());
    byId('take-over').addEventListener('click', () => tabs.takeOver());
    for (const button of byId('keys').querySelectorAll('button')) {
      // No double-tap zoom, and the canvas keeps the focus.
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      click(button.id, () => pressKey(button.dataset.code, button.dataset.key));
    }
    const coarse = window.matchMedia && window.matchMedia('(pointer: coarse)');
    showKeys(!!(coarse && coarse.matches));
    byId('load-file').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) loadSettings(file).catch((error) => say('Loading failed: ' + error.message));
    });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', wireUp);
  else wireUp();
})();
