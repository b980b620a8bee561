// The web page host: the core (navora.js + navora.wasm) draws the board into the canvas with
// WebGL 1; this page answers the core's host calls (device facts from the viewport, text and
// shape bitmaps drawn with a Canvas 2D context, change codes, messages), turns pointer and
// key events into the core's touches, draws its own toolbar, keeps the data directory on
// IndexedDB and runs the generator in a worker. Every call into the core runs on this, the
// page's main thread: the engine's one thread.
(function () {
  'use strict';

  const FAMILY = 'navora';
  const DATA = '/data/';          // the writable directory, on IndexedDB
  const ASSETS = '/assets/';      // cell images and font, packed into navora.data
  const BUNDLED = ['fleet-10x10', 'fleet-08x08', 'fleet-06x06'];
  const LAST_PUZZLE_KEY = 'navora.lastPuzzle';
  const GENERATED_KEY = 'navora.generated';
  // The core writes its documents when the application goes to the background; the page
  // also passes through that (pause, then resume) once the board has been still this long,
  // so a tab killed without a pagehide loses at most that moment. Long enough that no
  // animation of a move (at most 0.6 s) is still running, which the background would end.
  const SAVE_DELAY_MS = 2000;

  const canvas = document.getElementById('board');
  const controls = document.getElementById('controls');
  const statusLine = document.getElementById('status');
  const toastBox = document.getElementById('toast');
  const marksLayer = document.getElementById('marks');
  const buttons = {};
  for (const b of document.querySelectorAll('#toolbar button')) buttons[b.id] = b;

  let core = null;
  let storage = { persistent: false, warned: false, syncing: null, again: false };
  let frameNumber = 0;
  let firstFrameAt = 0;
  let hint = null;           // the hint showing: its JSON, until the board is played on
  let hintParts = null;      // a followed assumption's parts, shown one at a time (else null)
  let hintPart = 0;          // the part showing
  let generating = false;
  let surfaceMade = false;   // the core's first init is done
  let saveTimer = 0;
  const activePointers = new Map();  // pointerId -> touch id of the core
  let nextTouchId = 0;
  const deviceTold = {};

  const api = {
    ready: false,
    state() { return core ? JSON.parse(core.stateJson()) : { open: false }; },
    cellPoint(row, col) {
      if (!core) return null;
      const p = core.cellViewPoint(row, col);
      return p ? viewToPage(p) : null;
    },
    panelShipPoint(length) {
      if (!core) return null;
      const p = core.panelShipViewPoint(length);
      return p ? viewToPage(p) : null;
    },
    drawCalls() { return core ? core.drawCallsLastFrame() : 0; },
    // The device facts the page gave the core when it asked: {tablet, density}.
    device() { return Object.assign({}, deviceTold); },
    // The cell under the keyboard's cursor frame, {row, col}, or null while none shows.
    keyCursor() { return core ? core.keyCursor() : null; },
    frames() { return frameNumber; },
    open(idOrName) { return openPuzzle(idOrName); },
    hint() { return hint; },
    // The part of a followed assumption showing: {index, count, kind, text}, or null.
    hintPart() {
      if (!hintParts) return null;
      const part = hintParts[hintPart];
      return { index: hintPart, count: hintParts.length, kind: part.kind, text: part.text };
    },
    generating() { return generating; },
    // Resolves when every document written so far is on IndexedDB.
    saved() { return saveNow(); },
    storagePersistent() { return storage.persistent; },
    firstFrameMs() { return firstFrameAt; },
    newPuzzle(rows, cols, level, seed) { return generate(rows, cols, level, seed); },
    // The messages shown so far (the core's and the page's), oldest first.
    messages() { return messages.slice(); },
    // The core's answer about its pencil-mark mode.
    pencilMarks() { return core ? core.isPencilMarks() : false; },
    // The page's file system (the data directory is /data/), for embedders and tests.
    fs() { return core ? core.FS : null; },
    // With ?clock=manual the engine's clock moves only here (a long press is 0.54 s of it):
    // scripted runs and tests repeat exactly. Draws one frame afterwards.
    advance(seconds) {
      if (!core || !manualClock) return false;
      core.advanceClock(seconds);
      frame(performance.now(), true);
      return true;
    },
    // Called after every frame is drawn, while its pixels are still in the drawing buffer.
    onFrame(callback) { frameListeners.push(callback); },
    // The frame's pixel under a point of the page (CSS pixels), [r, g, b, a]; only valid
    // inside an onFrame callback.
    readPixel(x, y) {
      const gl = canvas.getContext('webgl');
      const r = canvas.getBoundingClientRect();
      const px = Math.round((x - r.left) * density()), py = canvas.height - 1 - Math.round((y - r.top) * density());
      const out = new Uint8Array(4);
      gl.readPixels(px, py, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, out);
      return Array.from(out);
    },
  };
  const messages = [];
  const frameListeners = [];
  const manualClock = new URLSearchParams(location.search).get('clock') === 'manual';
  window.navora = api;

  // --- device facts ----------------------------------------------------------------------

  function density() { return window.devicePixelRatio || 1; }

  // A viewport whose shorter side is at least this many CSS pixels is a tablet's (or a
  // desktop window's); a narrower one is a phone's, in either orientation.
  const TABLET_SHORT_SIDE = 600;
  function isTabletViewport() { return Math.min(window.innerWidth, window.innerHeight) >= TABLET_SHORT_SIDE; }

  // The canvas fills the viewport above the page's own controls, so the toolbar never hides
  // a part of the board or its ships panel.
  function surfaceSize() {
    const d = density();
    const r = canvas.getBoundingClientRect();
    return { w: Math.max(1, Math.round(r.width * d)), h: Math.max(1, Math.round(r.height * d)) };
  }

  function fitCanvasAboveControls() {
    document.documentElement.style.setProperty('--controls', controls.getBoundingClientRect().height + 'px');
  }

  function viewToPage(p) {
    const r = canvas.getBoundingClientRect();
    return { x: r.left + p.x / density(), y: r.top + p.y / density() };
  }

  function rotationCode() {
    const angle = (screen.orientation && screen.orientation.angle) || 0;
    return ((Math.round(angle / 90) % 4) + 4) % 4;
  }

  // --- messages ----------------------------------------------------------------------------

  let toastTimer = 0;
  function toast(text) {
    messages.push(String(text));
    toastBox.textContent = text;
    toastBox.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { toastBox.hidden = true; }, 3500);
  }

  function setStatus() {
    if (!core) return;
    const s = api.state();
    if (!s.open) { statusLine.textContent = 'No puzzle open'; return; }
    let text = s.name || s.id;
    if (s.board !== false) {
      const t = s.playTime || 0;
      text += ' · ' + Math.floor(t / 60) + ':' + String(t % 60).padStart(2, '0');
      if (s.solved) text += ' · solved';
    }
    if (hint) text = hintParts ? hintParts[hintPart].text : hint.text;
    if (generating) text = generating + ' · ' + text;
    statusLine.textContent = text;
  }

  // --- the host calls the core makes -----------------------------------------------------

  const bitmapCanvas = document.createElement('canvas');
  const bitmap = bitmapCanvas.getContext('2d', { willReadFrequently: true });
  const MAX_BITMAP_SIDE = 4096;

  function rgba(a, r, g, b) {
    const u = (v) => (Number.isFinite(v) ? Math.max(0, Math.min(1, v)) : 0);
    return 'rgba(' + Math.round(u(r) * 255) + ',' + Math.round(u(g) * 255) + ',' +
      Math.round(u(b) * 255) + ',' + u(a) + ')';
  }

  function fontOf(name, size) {
    // The core names font files ("fonts/Arial.ttf"); the page knows families.
    const base = String(name || '').replace(/^.*\//, '').replace(/\.[A-Za-z]+$/, '');
    const family = base ? '"' + base.replace(/"/g, '') + '", "Liberation Sans", sans-serif' : 'sans-serif';
    return Math.max(1, size | 0) + 'px ' + family;
  }

  // A transparent bitmap of width x height, drawn by `draw`, handed back to the core as
  // premultiplied red, green, blue, alpha bytes, top row first.
  function drawBitmap(width, height, draw) {
    const w = Math.max(1, Math.min(width | 0, MAX_BITMAP_SIDE));
    const h = Math.max(1, Math.min(height | 0, MAX_BITMAP_SIDE));
    bitmapCanvas.width = w;
    bitmapCanvas.height = h;
    bitmap.clearRect(0, 0, w, h);
    bitmap.save();
    draw(bitmap, w, h);
    bitmap.restore();
    const pixels = bitmap.getImageData(0, 0, w, h).data;
    for (let i = 0; i < pixels.length; i += 4) {
      const a = pixels[i + 3];
      if (a === 255) continue;
      pixels[i] = (pixels[i] * a + 127) / 255;
      pixels[i + 1] = (pixels[i + 1] * a + 127) / 255;
      pixels[i + 2] = (pixels[i + 2] * a + 127) / 255;
    }
    core.initBitmapDC(w, h, pixels);
  }

  function roundedRect(g, w, h, rx, ry, lineWidth) {
    const half = Math.max(lineWidth, 0) / 2;
    const x = half, y = half, cw = w - 2 * half, ch = h - 2 * half;
    const r = Math.max(0, Math.min(Math.max(rx, 0), Math.max(ry, 0), cw / 2, ch / 2));
    g.beginPath();
    g.roundRect(x, y, Math.max(cw, 0), Math.max(ch, 0), r);
  }

  function circlePath(g, w, h, radius, lineWidth) {
    const fit = Math.min(w, h) / 2 - Math.max(lineWidth, 0) / 2;
    const r = Math.max(0, Math.min(radius > 0 ? radius : fit, fit));
    g.beginPath();
    g.arc(w / 2, h / 2, r, 0, 2 * Math.PI);
    return r;
  }

  function strokeIf(g, colour, lineWidth) {
    if (lineWidth > 0) { g.strokeStyle = colour; g.lineWidth = lineWidth; g.stroke(); }
  }

  function line(args, cap) {
    const [w, h, fx, fy, tx, ty, lw, a, r, gr, b] = args;
    drawBitmap(w, h, (g, cw, ch) => {
      g.strokeStyle = rgba(a, r, gr, b);
      g.lineWidth = Math.max(lw, 0.5);
      g.lineCap = cap;
      g.lineJoin = 'round';
      g.beginPath();
      g.moveTo(fx, ch - fy);   // the core's y counts up from the bottom edge
      g.lineTo(tx, ch - ty);
      g.stroke();
    });
  }

  const hostMethods = {
    'com/quovelle/generic/GenAppUtils': {
      getFamilyName: () => FAMILY,
      // The core asks once; its layout keeps the board and the panel on the surface in
      // either orientation, so the page says what the viewport is.
      isDeviceTablet: () => (deviceTold.tablet = isTabletViewport()),
      getDeviceDensity: () => (deviceTold.density = density()),
      getDeviceSize: () => { const s = surfaceSize(); return { x: s.w, y: s.h }; },
      getLocalizedString: (key) => key,
      toastMessage: (text) => { toast(text); },
    },
    'com/quovelle/generic/GenPuzzleActivity': {
      onNativePuzzleChanged: (code) => { puzzleChanged(code); },
      getNativeDeviceOrientation: () => rotationCode(),
      onNativeAlertCursorTip: () => { toast('Tip: a long press on a cell places a ship part; drag on to lay a ship.'); },
    },
    'com/quovelle/generic/GenNativeBitmap': {
      createBitmapForText: (text, fontName, fontSize, alignment, w, h, a1, r1, g1, b1, a2, r2, g2, b2) =>
        drawBitmap(w, h, (g, cw, ch) => {
          g.fillStyle = rgba(a2, r2, g2, b2);
          g.fillRect(0, 0, cw, ch);
          g.font = fontOf(fontName, fontSize);
          g.fillStyle = rgba(a1, r1, g1, b1);
          g.textBaseline = 'middle';
          g.textAlign = alignment < 0 ? 'left' : alignment > 0 ? 'right' : 'center';
          const x = alignment < 0 ? 0 : alignment > 0 ? cw : cw / 2;
          g.fillText(text || '', x, ch / 2);
        }),
      createBitmapCharCenteredInRectFillStroke: (text, fontName, w, h, a1, r1, g1, b1, a2, r2, g2, b2, fontSize) =>
        drawBitmap(w, h, (g, cw, ch) => {
          g.font = fontOf(fontName, fontSize);
          const m = g.measureText(text || '');
          const tw = m.actualBoundingBoxLeft + m.actualBoundingBoxRight;
          const th = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
          const x = (cw - tw) / 2 + m.actualBoundingBoxLeft;
          const y = (ch - th) / 2 + m.actualBoundingBoxAscent;
          g.fillStyle = rgba(a1, r1, g1, b1);
          g.fillText(text || '', x, y);
          g.strokeStyle = rgba(a2, r2, g2, b2);
          g.lineWidth = Math.max(1, fontSize / 16);
          g.strokeText(text || '', x, y);
        }),
      createRoundedRectBitmapFillStroke: (rx, ry, w, h, a1, r1, g1, b1, a2, r2, g2, b2, lw) =>
        drawBitmap(w, h, (g, cw, ch) => {
          roundedRect(g, cw, ch, rx, ry, lw);
          g.fillStyle = rgba(a1, r1, g1, b1);
          g.fill();
          strokeIf(g, rgba(a2, r2, g2, b2), lw);
        }),
      createRoundedRectBitmapFillStrokeAlt: (rx, ry, w, h, a1, r1, g1, b1, a2, r2, g2, b2, lw) =>
        drawBitmap(w, h, (g, cw, ch) => {
          roundedRect(g, cw, ch, rx, ry, lw);
          const gradient = g.createLinearGradient(0, 0, 0, ch);
          gradient.addColorStop(0, rgba(a1, r1, g1, b1));
          gradient.addColorStop(1, rgba(a2, r2, g2, b2));
          g.fillStyle = gradient;
          g.fill();
          strokeIf(g, rgba(a2, r2, g2, b2), lw);
        }),
      createCircleBitmapFillStroke: (radius, w, h, a1, r1, g1, b1, a2, r2, g2, b2, lw) =>
        drawBitmap(w, h, (g, cw, ch) => {
          circlePath(g, cw, ch, radius, lw);
          g.fillStyle = rgba(a1, r1, g1, b1);
          g.fill();
          strokeIf(g, rgba(a2, r2, g2, b2), lw);
        }),
      createCircleBitmapGradient: (radius, w, h, a1, r1, g1, b1, a2, r2, g2, b2, lw) =>
        drawBitmap(w, h, (g, cw, ch) => {
          const r = Math.max(0.5, circlePath(g, cw, ch, radius, lw));
          const gradient = g.createRadialGradient(cw / 2, ch / 2, 0, cw / 2, ch / 2, r);
          gradient.addColorStop(0, rgba(a1, r1, g1, b1));
          gradient.addColorStop(1, rgba(a2, r2, g2, b2));
          g.fillStyle = gradient;
          g.fill();
        }),
      createXBitmapStroke: (inset, w, h, a, r, gr, b, lw) =>
        drawBitmap(w, h, (g, cw, ch) => {
          g.strokeStyle = rgba(a, r, gr, b);
          g.lineWidth = Math.max(lw, 0.5);
          g.lineCap = 'round';
          g.beginPath();
          g.moveTo(inset, inset); g.lineTo(cw - inset, ch - inset);
          g.moveTo(inset, ch - inset); g.lineTo(cw - inset, inset);
          g.stroke();
        }),
      createStarBitmapFillStroke: (w, h, a, r, gr, b) =>
        drawBitmap(w, h, (g, cw, ch) => {
          const outer = Math.min(cw, ch) / 2, inner = outer * 0.4;
          g.beginPath();
          for (let i = 0; i < 10; i++) {
            const angle = -Math.PI / 2 + i * Math.PI / 5;
            const rad = i % 2 === 0 ? outer : inner;
            const x = cw / 2 + rad * Math.cos(angle), y = ch / 2 + rad * Math.sin(angle);
            if (i === 0) g.moveTo(x, y); else g.lineTo(x, y);
          }
          g.closePath();
          g.fillStyle = rgba(a, r, gr, b);
          g.fill();
        }),
      createLineBitmapStroke: (...args) => line(args, 'butt'),
      createLineBitmapStrokeAlt: (...args) => line(args, 'round'),
    },
  };

  const pageHost = {
    call(classPath, method, args) {
      const methods = hostMethods[classPath];
      const body = methods && methods[method];
      if (!body) return { found: false };
      try {
        return { found: true, value: body(...args) };
      } catch (error) {
        // As a Java exception in a host method: the call counts as made and answered nothing.
        console.error('host method ' + classPath + '/' + method + ' failed', error);
        return { found: true, value: undefined };
      }
    },
  };

  // --- the data directory on IndexedDB ----------------------------------------------------

  function syncFromStore() {
    return new Promise((resolve) => {
      core.FS.syncfs(true, (error) => resolve(error || null));
    });
  }

  // Loads the stored files one record at a time, after a whole load failed: a record that
  // cannot be read as a file is set aside (kept in the store under a "damaged" name) and
  // named, and every other file comes back.
  function restoreRecordByRecord() {
    return new Promise((resolve) => {
      let request;
      try { request = indexedDB.open(DATA.replace(/\/$/, '')); } catch (e) { resolve([]); return; }
      request.onerror = () => resolve([]);
      request.onsuccess = () => {
        const db = request.result;
        let store;
        try { store = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA'); } catch (e) { resolve([]); return; }
        const damaged = [];
        const cursorRequest = store.openCursor();
        cursorRequest.onsuccess = () => {
          const cursor = cursorRequest.result;
          if (!cursor) { resolve(damaged); return; }
          const path = String(cursor.key);
          const entry = cursor.value;
          // A record set aside before stays aside, and was named then.
          if (path.includes('.damaged-')) { cursor.continue(); return; }
          try {
            if (!path.startsWith(DATA) || path.includes('/../')) throw new Error('outside the data directory');
            if (entry && core.FS.isDir(entry.mode)) {
              core.FS.mkdirTree(path);
            } else if (entry && core.FS.isFile(entry.mode) && entry.contents instanceof Uint8Array) {
              core.FS.mkdirTree(path.replace(/\/[^/]*$/, ''));
              core.FS.writeFile(path, entry.contents);
            } else {
              throw new Error('not a file record');
            }
          } catch (e) {
            damaged.push(path.replace(DATA, ''));
            cursor.source.put(entry, path + '.damaged-' + Date.now());
            cursor.delete();
          }
          cursor.continue();
        };
        cursorRequest.onerror = () => resolve(damaged);
      };
    });
  }

  async function mountData() {
    const FS = core.FS;
    FS.mkdir(DATA);
    let usable = false;
    try { usable = typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) { usable = false; }
    if (usable) {
      try { FS.mount(FS.filesystems.IDBFS, {}, DATA); } catch (e) { usable = false; }
    }
    if (usable) {
      const error = await syncFromStore();
      if (error) {
        // IndexedDB refused (a private window, storage turned off), or a record is damaged.
        const damaged = await restoreRecordByRecord();
        if (damaged.length) {
          toast('A damaged stored file was set aside: ' + damaged.join(', '));
          usable = await probeStore();
        } else {
          usable = await probeStore();
        }
      } else {
        usable = await probeStore();
      }
    }
    storage.persistent = usable;
    if (usable) database = await openDatabase();
    if (!usable) warnNoStorage();
  }

  function probeStore() {
    return new Promise((resolve) => {
      core.FS.syncfs(false, (error) => resolve(!error));
    });
  }

  function warnNoStorage() {
    if (storage.warned) return;
    storage.warned = true;
    toast('This browser keeps no data for this page: you can play, but nothing will be saved.');
  }

  // Writes the open puzzle's documents (the core's save on going to the background) and then
  // the data directory to IndexedDB.
  function saveNow() {
    if (!core) return Promise.resolve(false);
    clearTimeout(saveTimer);
    saveTimer = 0;
    if (activePointers.size === 0 && api.ready) {
      core.pause();
      core.resume();
    }
    return syncToStore();
  }

  function syncToStore() {
    if (!storage.persistent) return Promise.resolve(false);
    if (storage.syncing) {
      storage.again = true;
      return storage.syncing;
    }
    const startedAt = Date.now();
    storage.syncing = new Promise((resolve) => {
      core.FS.syncfs(false, (error) => {
        if (!error) storedSince = Math.max(storedSince, startedAt);
        storage.syncing = null;
        if (error) {
          storage.persistent = false;
          warnNoStorage();
          resolve(false);
          return;
        }
        if (storage.again) {
          storage.again = false;
          syncToStore().then(resolve);
        } else {
          resolve(true);
        }
      });
    });
    return storage.syncing;
  }

  // The store, opened once storage proved usable, for the write a leaving page makes.
  let database = null;
  let storedSince = 0;
  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try { request = indexedDB.open(DATA.replace(/\/$/, '')); } catch (e) { resolve(null); return; }
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
    });
  }

  // A page being hidden or left may never run another callback, so the whole-directory sync
  // (which reads the store before it writes) cannot be trusted to finish. This starts one
  // write transaction at once, holding every file and folder changed since the last complete
  // store, in the records the directory's own sync reads back; the browser commits it after
  // the page is gone.
  function storeChangedFilesNow() {
    if (!storage.persistent || !database) return;
    const FS = core.FS;
    let transaction, store;
    try {
      transaction = database.transaction(['FILE_DATA'], 'readwrite');
      store = transaction.objectStore('FILE_DATA');
    } catch (e) { return; }
    const since = storedSince - 1000;
    const startedAt = Date.now();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const stat = FS.stat(path);
        const changed = stat.mtime.getTime() >= since;
        if (FS.isDir(stat.mode)) {
          if (changed) store.put({ timestamp: stat.mtime, mode: stat.mode }, path);
          walk(path);
        } else if (FS.isFile(stat.mode) && changed) {
          store.put({ timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) }, path);
        }
      }
    };
    try { walk(DATA.replace(/\/$/, '')); storedSince = startedAt; } catch (e) { console.error(e); }
    // Committed now, not when this task ends: the page may be torn down before that.
    if (transaction.commit) transaction.commit();
  }

  function scheduleSave() {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(saveNow, SAVE_DELAY_MS);
  }

  // --- puzzles -----------------------------------------------------------------------------

  function remember(key, value) {
    try { localStorage.setItem(key, value); } catch (e) { /* no storage: nothing kept */ }
  }
  function recall(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }

  function generatedList() {
    try { return JSON.parse(recall(GENERATED_KEY) || '[]').filter((g) => g && typeof g.id === 'string'); } catch (e) { return []; }
  }

  // A bundled puzzle's folder name, an identity already in the data directory, or a path of
  // the page's file system: imported (for the first two, once) and opened.
  function openPuzzle(idOrName) {
    let id = null;
    const name = String(idOrName || '');
    if (BUNDLED.includes(name)) {
      const answer = JSON.parse(core.importPuzzle('/puzzles/' + name + '/caf.xml'));
      if (answer.error) { toast(answer.error); return false; }
      id = answer.id;
    } else if (name.startsWith('/')) {
      const answer = JSON.parse(core.importPuzzle(name));
      if (answer.error) { toast(answer.error); return false; }
      id = answer.id;
    } else {
      id = name;
    }
    showPuzzle(id);
    return true;
  }

  function showPuzzle(id) {
    clearHint();
    core.setPuzzle(id);
    if (surfaceMade) {
      // Another puzzle: the surface is made again, as a phone host does, and the core opens it.
      core.surfaceDestroyed();
      const s = surfaceSize();
      core.init(s.w, s.h);
    }
    remember(LAST_PUZZLE_KEY, id);
    scheduleSave();
  }

  // --- change codes and the toolbar ---------------------------------------------------------

  function puzzleChanged(code) {
    if (code === 1 || code === 3 || code === 4) {
      if (hint && code !== 4) clearHint();
      scheduleSave();
    }
    if (code === 2) toast('Solved!');
    updateToolbar();
  }

  function updateToolbar() {
    if (!core) return;
    const s = api.state();
    const open = s.open && s.board !== false;
    buttons.undo.disabled = !(open && s.hasUndo);
    buttons.redo.disabled = !(open && s.hasRedo);
    buttons.hint.disabled = !open || s.solved;
    buttons.check.disabled = !open || s.solved;
    buttons.pencil.disabled = !open;
    buttons.pencil.setAttribute('aria-pressed', String(open && core.isPencilMarks()));
    buttons.restart.disabled = !open || s.cleared;
    buttons.solve.disabled = !open || s.solved;
    buttons.new.disabled = !!generating;
    setStatus();
  }

  function confirmThen(text, action) {
    const dialog = document.getElementById('confirm-dialog');
    document.getElementById('confirm-text').textContent = text;
    dialog.onclose = () => { if (dialog.returnValue === 'yes') action(); };
    dialog.returnValue = '';
    dialog.showModal();
  }

  function afterAction() { updateToolbar(); scheduleSave(); }

  buttons.undo.onclick = () => { core.undo(); afterAction(); };
  buttons.redo.onclick = () => { core.redo(); afterAction(); };
  buttons.check.onclick = () => {
    core.showErrors();
    const n = core.errorsCount();
    toast(n === 0 ? 'No mistakes so far.' : n === 1 ? '1 cell is wrong.' : n + ' cells are wrong.');
    afterAction();
  };
  buttons.pencil.onclick = () => { core.pencilMarksToggle(); afterAction(); };
  buttons.restart.onclick = () => confirmThen('Clear the board and start again?', () => { core.restart(); afterAction(); });
  buttons.solve.onclick = () => confirmThen('Show the solution? The puzzle counts as solved.', () => { core.solve(); afterAction(); });
  buttons.hint.onclick = () => {
    const answer = JSON.parse(core.hintJson());
    if (answer.error) { toast(answer.error); return; }
    showHint(answer);
  };

  // A hint that follows an assumption (a trial, or what a wrong cell leads to) is shown a part
  // at a time, in the core's words: what is supposed, each step that follows from it, the rule
  // it breaks, and so what the cell is. Back and Next (or B and N) walk through them.
  const hintSteps = document.getElementById('hint-steps');
  const hintStepLabel = document.getElementById('hint-step');
  const hintBack = document.getElementById('hint-back');
  const hintNext = document.getElementById('hint-next');
  function partsOf(answer) {
    if (!answer || !answer.assumption) return null;
    const chain = answer.chain || [];
    // Labelled as the desktop labels them: the broken rule is the last step.
    const steps = chain.length + 1;
    const parts = [{ kind: 'assumption', label: 'Assumption', text: answer.assumption.text }];
    chain.forEach((step, k) => parts.push({
      kind: 'step', label: 'Step ' + (k + 1) + ' of ' + steps, text: step.text, step: k,
    }));
    parts.push({ kind: 'broken-rule', label: 'Step ' + steps + ' of ' + steps, text: answer.brokenRule.text });
    parts.push({ kind: 'conclusion', label: 'Conclusion', text: answer.conclusion.text });
    return parts;
  }
  function showHint(answer) {
    hint = answer;
    hintParts = partsOf(answer);
    hintPart = 0;
    showHintPart();
  }
  function clearHint() {
    if (!hint) return;
    showHint(null);
  }
  function showHintPart() {
    hintSteps.hidden = !hintParts;
    controls.classList.toggle('stepping', !!hintParts);
    if (hintParts) {
      hintStepLabel.textContent = hintParts[hintPart].label;
      hintBack.disabled = hintPart === 0;
      hintNext.disabled = hintPart === hintParts.length - 1;
    }
    drawHintMarks();
    setStatus();
  }
  function stepHint(by) {
    if (!hintParts) return false;
    const next = Math.max(0, Math.min(hintParts.length - 1, hintPart + by));
    if (next === hintPart) return false;
    hintPart = next;
    showHintPart();
    return true;
  }
  hintBack.onclick = () => stepHint(-1);
  hintNext.onclick = () => stepHint(1);

  // The hint's marks over the core's frame, at the cells' places the core gives: the cells it
  // decides framed in orange with a dot (a ship part) or a wave (water) two fifths of the cell,
  // the cells behind it dashed blue, a wrong cell in red with a cross. The shapes say what the
  // colours say, for a player who cannot tell the colours apart.
  const CELL_WATER = 1, CELL_SHIP = 2;
  function drawHintMarks() {
    while (marksLayer.firstChild) marksLayer.removeChild(marksLayer.firstChild);
    if (!hint || !core) return;
    const a = api.cellPoint(0, 0), b = api.cellPoint(1, 1);
    const side = a && b ? Math.abs(b.x - a.x) : 20;
    const frame = (cell, colour, width, dash) => {
      const p = api.cellPoint(cell.row, cell.col);
      if (!p) return;
      const r = document.createElementNS('http://www.w3.org/2000/svg', 'rect');
      r.setAttribute('x', p.x - side / 2 + 1); r.setAttribute('y', p.y - side / 2 + 1);
      r.setAttribute('width', side - 2); r.setAttribute('height', side - 2);
      r.setAttribute('fill', 'none'); r.setAttribute('stroke', colour); r.setAttribute('stroke-width', width);
      if (dash) r.setAttribute('stroke-dasharray', '4 3');
      marksLayer.appendChild(r);
    };
    const svg = (name, attributes) => {
      const element = document.createElementNS('http://www.w3.org/2000/svg', name);
      for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
      marksLayer.appendChild(element);
    };
    const size = side * 0.4;
    const symbol = (cell, value, colour) => {
      const p = api.cellPoint(cell.row, cell.col);
      if (!p) return;
      const line = { fill: 'none', stroke: colour, 'stroke-width': Math.max(2, side / 12), 'stroke-linecap': 'round' };
      if (value === CELL_SHIP) {
        svg('circle', { cx: p.x, cy: p.y, r: size / 2, fill: colour });
      } else if (value === CELL_WATER) {
        const x = p.x - size / 2, q = size / 4, h = size / 5;
        svg('path', Object.assign({ d: `M ${x} ${p.y} q ${q} ${-h} ${2 * q} 0 t ${2 * q} 0` }, line));
      } else {
        const d = size / 2;
        svg('path', Object.assign({ d: `M ${p.x - d} ${p.y - d} L ${p.x + d} ${p.y + d} M ${p.x + d} ${p.y - d} L ${p.x - d} ${p.y + d}` }, line));
      }
    };
    // A row or a column the words name: a thin frame around the whole line.
    const s = api.state();
    const lineFrame = (line, colour) => {
      const last = line.kind === 'row' ? { row: line.index, col: s.cols - 1 } : { row: s.rows - 1, col: line.index };
      const first = line.kind === 'row' ? { row: line.index, col: 0 } : { row: 0, col: line.index };
      const p = api.cellPoint(first.row, first.col), q = api.cellPoint(last.row, last.col);
      if (!p || !q) return;
      svg('rect', { class: 'line', x: Math.min(p.x, q.x) - side / 2, y: Math.min(p.y, q.y) - side / 2,
        width: Math.abs(q.x - p.x) + side, height: Math.abs(q.y - p.y) + side,
        fill: 'none', stroke: colour, 'stroke-width': 2, 'stroke-dasharray': '8 4' });
    };
    const reasons = (cells, lines, colour) => {
      for (const l of lines || []) lineFrame(l, colour);
      for (const c of cells || []) frame(c, colour, 2, true);
    };
    const decided = (changes) => {
      for (const c of changes || []) { frame(c, '#f08020', 4, false); symbol(c, c.value, '#f08020'); }
    };
    // The cells a wrong cell's reason decides first from the cells that are right, in grey.
    const decidedFirst = () => { for (const c of hint.decidedFirst || []) symbol(c, c.value, '#8a8a8a'); };
    if (!hintParts) {
      decidedFirst();
      reasons(hint.reasonCells, hint.reasonLines, '#3070e0');
      decided(hint.changes);
      if (hint.kind === 'wrong-cell' && hint.cell) { frame(hint.cell, '#e02020', 4, false); symbol(hint.cell, 0, '#e02020'); }
      return;
    }
    // A followed assumption: the board as supposed so far, its cells in grey with their shapes
    // (the supposed cell framed in purple), then what the part showing is about.
    const part = hintParts[hintPart];
    const chain = hint.chain || [];
    const supposedUpTo = part.kind === 'step' ? part.step : part.kind === 'assumption' ? -1 : chain.length;
    if (part.kind !== 'conclusion') {
      decidedFirst();
      const assumed = hint.assumption;
      frame(assumed.cell, '#9040d0', part.kind === 'assumption' ? 4 : 3, part.kind !== 'assumption');
      symbol(assumed.cell, assumed.value, '#9040d0');
      for (let k = 0; k < supposedUpTo; k++) {
        for (const c of chain[k].changes || []) symbol(c, c.value, '#8a8a8a');
      }
    }
    if (part.kind === 'step') {
      reasons(chain[part.step].reasonCells, chain[part.step].reasonLines, '#3070e0');
      decided(chain[part.step].changes);
    } else if (part.kind === 'broken-rule') {
      reasons(hint.brokenRule.reasonCells, hint.brokenRule.reasonLines, '#e02020');
    } else if (part.kind === 'conclusion') {
      decided([Object.assign({ value: hint.conclusion.value }, hint.conclusion.cell)]);
    }
  }

  // --- settings ------------------------------------------------------------------------------

  const settingsDialog = document.getElementById('settings-dialog');
  // A setting as the player left it, else the page's default (data-default; off without one).
  function settingOf(box) {
    const kept = recall('navora.setting.' + box.dataset.key);
    return kept !== null ? kept === 'true' : box.dataset.default === 'true';
  }
  buttons.settings.onclick = () => {
    for (const box of settingsDialog.querySelectorAll('input[data-key]')) box.checked = settingOf(box);
    settingsDialog.showModal();
  };
  for (const box of settingsDialog.querySelectorAll('input[data-key]')) {
    box.onchange = () => {
      core.setBoolForKey(box.dataset.key, box.checked);
      remember('navora.setting.' + box.dataset.key, String(box.checked));
      core.settingsChanged();
      afterAction();
    };
  }

  // --- the puzzle list and opening a document -------------------------------------------------

  const puzzlesDialog = document.getElementById('puzzles-dialog');
  buttons.list.onclick = () => {
    const list = document.getElementById('puzzle-list');
    list.textContent = '';
    const current = api.state().id;
    const add = (label, target) => {
      const item = document.createElement('li');
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.onclick = () => { puzzlesDialog.close(); openPuzzle(target); };
      item.appendChild(b);
      list.appendChild(item);
    };
    for (const name of BUNDLED) add(name + summaryOf(name), name);
    for (const g of generatedList()) add(g.name + (g.id === current ? ' (open)' : '') + summaryOf(g.id, g.name), g.id);
    puzzlesDialog.showModal();
  };

  // The list line after a puzzle's name, as the core reads the puzzle's document and the save
  // beside it: " — Harbour 6x6 · 6 × 6 · level 2 · score 6 · started, 28 open" (the title left
  // out when it is the `label` the line starts with; nothing when the core cannot read the
  // document).
  function summaryOf(idOrName, label) {
    try {
      const bundled = BUNDLED.includes(idOrName);
      const id = bundled ? recall('navora.bundled.' + idOrName) : idOrName;
      const dir = id ? DATA + FAMILY + '/puzzles/' + id.slice(0, -2) + '/' + id + '/' : '';
      const caf = bundled ? '/puzzles/' + idOrName + '/caf.xml' : dir + 'caf.xml';
      const s = JSON.parse(core.puzzleSummaryJson(caf, dir ? dir + 'save.xml' : ''));
      if (s.error) return '';
      const progress = s.solved ? 'solved' : s.started ? 'started, ' + s.openCells + ' open' : 'not started';
      const title = s.title === label ? '' : s.title + ' · ';
      return ' — ' + title + s.rows + ' × ' + s.cols + ' · level ' + s.level + ' · ' +
        (s.score === null ? 'no grade' : 'score ' + s.score) + ' · ' + progress;
    } catch (e) {
      return '';
    }
  }

  document.getElementById('open-file').onchange = async (event) => {
    const file = event.target.files && event.target.files[0];
    if (!file) return;
    puzzlesDialog.close();
    const bytes = new Uint8Array(await file.arrayBuffer());
    const staging = '/tmp/opened-puzzle.xml';
    core.FS.writeFile(staging, bytes);
    const answer = JSON.parse(core.importPuzzle(staging));
    core.FS.unlink(staging);
    event.target.value = '';
    if (answer.error) { toast('This document cannot be opened: ' + answer.error); return; }
    showPuzzle(answer.id);
  };

  // --- new puzzle: the generator in a worker ------------------------------------------------------

  let worker = null;
  function generatorWorker() {
    if (!worker) worker = new Worker('navora-worker.js');
    return worker;
  }

  function generate(rows, cols, level, seedText) {
    if (generating) return Promise.resolve({ error: 'a puzzle is being made' });
    const seed = seedText && /^\d+$/.test(String(seedText)) ? String(seedText)
      : String(Math.floor(Math.random() * 4294967296));
    generating = 'Generating a ' + rows + ' × ' + cols + ' puzzle of level ' + level + '…';
    updateToolbar();
    return new Promise((resolve) => {
      const w = generatorWorker();
      w.onmessage = (event) => {
        generating = false;
        const made = JSON.parse(event.data);
        if (made.error) { toast(made.error); updateToolbar(); resolve(made); return; }
        made.seedText = seed;
        const kept = JSON.parse(core.keepMadePuzzle(made));
        if (kept.error) { toast(kept.error); updateToolbar(); resolve(kept); return; }
        const list = generatedList().filter((g) => g.id !== kept.id);
        list.push({ id: kept.id, name: kept.name || kept.id });
        remember(GENERATED_KEY, JSON.stringify(list));
        showPuzzle(kept.id);
        resolve(kept);
      };
      w.onerror = (event) => {
        generating = false;
        toast('The generator stopped: ' + (event.message || 'unknown error'));
        updateToolbar();
        resolve({ error: String(event.message) });
      };
      w.postMessage({ rows, cols, level, seed, fleet: [] });
    });
  }

  const newDialog = document.getElementById('new-dialog');
  buttons.new.onclick = () => newDialog.showModal();
  newDialog.addEventListener('close', () => {
    if (newDialog.returnValue !== 'make') return;
    const value = (id) => document.getElementById(id).value;
    generate(parseInt(value('new-rows'), 10) || 10, parseInt(value('new-cols'), 10) || 10,
             parseInt(value('new-level'), 10) || 2, value('new-seed').trim());
  });

  // --- touches, mouse and keys -------------------------------------------------------------------

  function viewPoint(event) {
    const r = canvas.getBoundingClientRect();
    return { x: (event.clientX - r.left) * density(), y: (event.clientY - r.top) * density() };
  }

  // The mouse's main button is a finger; its secondary (right) button is a finger too, but
  // the core is told the button is down first, so that touch's tap or drag lays water. Any
  // other button plays nothing.
  const MAIN_BUTTON = 0, SECONDARY_BUTTON = 2;
  canvas.addEventListener('pointerdown', (event) => {
    if (!api.ready) return;
    const mouse = event.pointerType === 'mouse';
    if (mouse && event.button !== MAIN_BUTTON && event.button !== SECONDARY_BUTTON) return;
    const secondary = mouse && event.button === SECONDARY_BUTTON;
    // A second button pressed while the mouse already plays one touch starts no other.
    if (mouse && [...activePointers.values()].some((t) => t.mouse)) return;
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(event.pointerId);
    const id = nextTouchId++ & 0x7fffffff;
    const p = viewPoint(event);
    activePointers.set(event.pointerId, { id, x: p.x, y: p.y, mouse, secondary });
    if (secondary) core.secondaryButton(true);
    core.touchesBegin(id, p.x, p.y);
    event.preventDefault();
  });
  // Every move reports every finger on the screen, as a phone's touch screen does, so two
  // fingers read as one pinch or pan.
  canvas.addEventListener('pointermove', (event) => {
    const touch = activePointers.get(event.pointerId);
    if (touch === undefined) return;
    const p = viewPoint(event);
    touch.x = p.x;
    touch.y = p.y;
    const all = [...activePointers.values()];
    core.touchesMove(all.map((t) => t.id), all.map((t) => t.x), all.map((t) => t.y));
    event.preventDefault();
  });
  const finish = (cancelled) => (event) => {
    const touch = activePointers.get(event.pointerId);
    if (touch === undefined) return;
    const id = touch.id;
    activePointers.delete(event.pointerId);
    const p = viewPoint(event);
    if (cancelled) core.touchesCancel([id], [p.x], [p.y]);
    else core.touchesEnd(id, p.x, p.y);
    if (touch.secondary) core.secondaryButton(false);
    clearHint();
    updateToolbar();
    scheduleSave();
  };
  canvas.addEventListener('pointerup', finish(false));
  canvas.addEventListener('pointercancel', finish(true));
  // The right button plays on the board, so the browser's own menu stays away from it.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The board's play keys, the core's key codes: arrows move its cursor frame (with Shift the
  // cell entered takes the value of the cell left), Space cycles the cell as a tap does,
  // W water, S ship part, E (or Delete, Backspace) empty.
  const PLAY_KEYS = {
    ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, ' ': 5,
    w: 6, W: 6, s: 7, S: 7, e: 8, E: 8, Delete: 8, Backspace: 8,
  };
  // The keys reach the board while it has the focus, or while nothing on the page has it; a
  // toolbar button, a dialog or a field keeps its own keys (Space presses a button).
  function boardHasKeys(target) {
    return target === canvas || target === document.body || target === document.documentElement;
  }
  document.addEventListener('keydown', (event) => {
    if (!core || !api.ready || event.target.closest('dialog')) return;
    const ctrl = event.ctrlKey || event.metaKey;
    const key = event.key.toLowerCase();
    if (ctrl && key === 'z') { buttons.undo.click(); event.preventDefault(); return; }
    if (ctrl && key === 'y') { buttons.redo.click(); event.preventDefault(); return; }
    if (ctrl || event.altKey || !boardHasKeys(event.target)) return;
    // B and N walk through a hint's parts.
    if ((key === 'b' || key === 'n') && hintParts) {
      stepHint(key === 'n' ? 1 : -1);
      event.preventDefault();
      return;
    }
    const code = PLAY_KEYS[event.key];
    if (code === undefined) return;
    // Arrows and Space would scroll the page; on the board they play, used or not.
    event.preventDefault();
    if (core.key(code, event.shiftKey)) {
      clearHint();
      updateToolbar();
      scheduleSave();
    }
  });
  // A toolbar button pressed with the mouse or a finger gives the keys back to the board; one
  // reached with Tab keeps the focus, so the keyboard goes on along the toolbar.
  for (const b of [...Object.values(buttons), hintBack, hintNext]) {
    b.addEventListener('click', (event) => { if (event.detail > 0) canvas.focus({ preventScroll: true }); });
  }

  // --- surface and frames --------------------------------------------------------------------------

  function resize() {
    if (!core || !api.ready) return;
    fitCanvasAboveControls();
    const s = surfaceSize();
    if (canvas.width === s.w && canvas.height === s.h) return;
    canvas.width = s.w;
    canvas.height = s.h;
    core.surfaceChanged(s.w, s.h);
    drawHintMarks();
  }
  window.addEventListener('resize', resize);
  if (screen.orientation) screen.orientation.addEventListener('change', resize);

  let lastStatus = 0;
  function frame(now, extra) {
    if (contextLost) {
      if (!extra) requestAnimationFrame((t) => frame(t, false));
      return;
    }
    resize();
    core.render();
    frameNumber++;
    for (const listener of frameListeners) listener(frameNumber);
    if (!api.ready) {
      api.ready = true;
      firstFrameAt = performance.now();
      document.documentElement.dataset.ready = 'true';
      updateToolbar();
    }
    if (now - lastStatus > 500) { lastStatus = now; setStatus(); }
    if (!extra) requestAnimationFrame((t) => frame(t, false));
  }

  // The browser may take the WebGL context away (a GPU reset, memory pressure) and give it
  // back: the surface is gone, as on a phone, and when it returns the core rebuilds every
  // texture and shader on it and keeps the open puzzle.
  let contextLost = false;
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    if (!core || contextLost) return;
    contextLost = true;
    core.surfaceDestroyed();
  });
  canvas.addEventListener('webglcontextrestored', () => {
    if (!core || !contextLost) return;
    contextLost = false;
    if (!core.remakeCanvasContext()) { toast('The board cannot be drawn again: WebGL is not available.'); return; }
    const s = surfaceSize();
    core.init(s.w, s.h);
  });

  document.addEventListener('visibilitychange', () => {
    if (!core || !api.ready) return;
    if (document.visibilityState === 'hidden') { core.pause(); storeChangedFilesNow(); } else { core.resume(); }
  });
  window.addEventListener('pagehide', () => {
    if (!core || !api.ready) return;
    core.pause();
    storeChangedFilesNow();
  });

  // --- start ------------------------------------------------------------------------------------------

  // The core's log lines go to the console; a document it could not read and kept aside is
  // also told to the player, with where it was kept.
  function coreLog(line) {
    console.warn(line);
    const kept = /^W\/[^:]*: .* (\/\S+) kept as (\/\S+)$/.exec(String(line));
    if (kept) {
      const parts = kept[2].split('/');
      toast('A damaged file of ' + (parts.at(-2) || 'the game') + ' could not be read and was kept aside as ' + parts.at(-1) + '.');
    }
  }

  async function start() {
    core = await createNavora({ canvas, locateFile: (file) => file, print: console.log, printErr: coreLog });
    core.installPageHost();
    core.navoraHost = pageHost;
    await mountData();
    core.setPaths(DATA, ASSETS);
    // Every setting the page offers, kept or by default: conflict marks are on unless the
    // player turned them off, as on the desktop.
    for (const box of document.querySelectorAll('#settings-dialog input[data-key]')) {
      const kept = recall('navora.setting.' + box.dataset.key);
      if (kept !== null || box.dataset.default) core.setBoolForKey(box.dataset.key, settingOf(box));
    }
    const asked = new URLSearchParams(location.search).get('puzzle');
    fitCanvasAboveControls();
    const s = surfaceSize();
    canvas.width = s.w;
    canvas.height = s.h;
    if (!core.makeCanvasContext()) {
      statusLine.textContent = 'This browser cannot draw the board: WebGL is not available.';
      return;
    }
    // The core starts (its delegate installs the game's factory, which reading a puzzle
    // document needs) with the puzzle kept from the last visit, if any.
    const last = recall(LAST_PUZZLE_KEY);
    if (manualClock) core.useManualClock(1000);
    if (last && !asked) core.setPuzzle(last);
    core.init(s.w, s.h);
    surfaceMade = true;
    for (const name of BUNDLED) {
      const answer = JSON.parse(core.importPuzzle('/puzzles/' + name + '/caf.xml'));
      if (answer.id) remember('navora.bundled.' + name, answer.id);
    }
    if (asked) {
      openPuzzle(asked);
    } else if (!last || !api.state().open) {
      openPuzzle(BUNDLED[0]);
    }
    requestAnimationFrame((t) => frame(t, false));
  }

  start().catch((error) => {
    console.error(error);
    statusLine.textContent = 'The game could not start: ' + error;
  });
})();
