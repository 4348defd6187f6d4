// The page side of the web build: download progress, the canvas's size and safe area, pointer
// input (one active pointer), saving when the page is hidden, the service worker, and the small
// window.ferryline hook that browser tests read the game through.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('bar-fill');
  const statusLine = document.getElementById('status');
  const safeArea = document.getElementById('safe-area');
  const marks = {};
  // The game's exports exist as stubs before the wasm is ready; calling one then throws.
  let ready = false;

  function mark(name) {
    if (!(name in marks)) marks[name] = performance.now();
  }

  // Download progress: the wasm and the packed content, counted in bytes together.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const loaded = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    const fraction = total > 0 ? Math.min(1, loaded / total) : 0;
    fill.style.width = (fraction * 100).toFixed(1) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    if (total > 0) {
      statusLine.textContent = 'Loading… ' + (loaded / 1048576).toFixed(1) + ' / ' + (total / 1048576).toFixed(1) + ' MB';
    }
  }
  function fail(text) {
    loading.classList.remove('done');
    loading.classList.add('failed');
    statusLine.textContent = text;
  }

  // Fetches the wasm counting its bytes (the packer reports the content's progress itself).
  function instantiateWasm(imports, receive) {
    fetch('ferryline.wasm', { credentials: 'same-origin' })
      .then(async (response) => {
        if (!response.ok) throw new Error('ferryline.wasm: HTTP ' + response.status);
        progress.wasm[1] = Number(response.headers.get('content-length')) || 0;
        const reader = response.body.getReader();
        const chunks = [];
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          progress.wasm[0] += value.length;
          if (progress.wasm[1] < progress.wasm[0]) progress.wasm[1] = progress.wasm[0];
          showProgress();
        }
        const bytes = new Uint8Array(progress.wasm[0]);
        let at = 0;
        for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
        return WebAssembly.instantiate(bytes, imports);
      })
      .then((result) => receive(result.instance, result.module))
      .catch((error) => { console.error('The game could not be loaded: ' + error); fail('The game could not be loaded. Check the connection and reload.'); });
    return {};
  }

  // The canvas in device pixels and the safe-area insets, also in device pixels.
  function layout() {
    if (!ready) return;
    const ratio = window.devicePixelRatio || 1;
    const rect = canvas.getBoundingClientRect();
    const inset = getComputedStyle(safeArea);
    const px = (value) => (parseFloat(value) || 0) * ratio;
    Module._fl_web_layout(Math.max(1, Math.round(rect.width * ratio)), Math.max(1, Math.round(rect.height * ratio)),
      px(inset.paddingTop), px(inset.paddingRight), px(inset.paddingBottom), px(inset.paddingLeft));
  }
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layout);
  // A window dragged to a screen of another pixel ratio fires no resize.
  (function watchRatio() {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => { layout(); watchRatio(); }, { once: true });
  })();

  // Pointer input: the first finger (or the mouse) down is the pointer until it lifts; other
  // fingers meanwhile are ignored, so a second finger never starts a second path.
  let active = null;
  function devicePoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [(event.clientX - rect.left) * canvas.width / rect.width, (event.clientY - rect.top) * canvas.height / rect.height];
  }
  function send(action, event) {
    if (!ready) return;
    const [x, y] = devicePoint(event);
    Module._fl_web_pointer(action, x, y);
  }
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (active !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
    active = event.pointerId;
    try { canvas.setPointerCapture(event.pointerId); } catch (e) { /* not capturable: still ours */ }
    send(0, event);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId !== active) return;
    event.preventDefault();
    // Moves the browser merged into one event are replayed, so a fast drag keeps every tile.
    const moves = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    if (moves.length > 1) for (const move of moves) send(1, move);
    else send(1, event);
  });
  function release(event) {
    if (event.pointerId !== active) return;
    event.preventDefault();
    active = null;
    send(2, event);
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('lostpointercapture', release);

  // No scrolling, pinch zoom, double-tap zoom or long-press menu while playing.
  const stop = (event) => event.preventDefault();
  document.addEventListener('touchstart', stop, { passive: false });
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('dblclick', stop);
  document.addEventListener('gesturestart', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) event.preventDefault(); }, { passive: false });

  // The game is saved whenever the page goes out of sight: a phone may close it from there.
  function save() {
    if (ready) Module._fl_web_save();
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') save(); });
  window.addEventListener('pagehide', save);

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('Offline play is not available: ' + error));
    });
  }

  function text(pointer) { return pointer ? Module.UTF8ToString(pointer) : 'null'; }
  // Device pixels from the canvas's top-left to CSS pixels of the page.
  function cssPoint(answer) {
    const point = JSON.parse(answer);
    if (!point) return null;
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left + point[0] * rect.width / canvas.width, y: rect.top + point[1] * rect.height / canvas.height };
  }

  window.ferryline = {
    marks,
    started: null,
    state: () => (ready ? JSON.parse(text(Module._fl_web_state())) : null),
    tileCenter: (column, row) => cssPoint(text(Module._fl_web_tile_center(column, row))),
    buttonCenter: (windowName, field) =>
      cssPoint(Module.ccall('fl_web_button_center', 'string', ['string', 'string'], [windowName, field])),
    // How many times the game's trace has seen an event, optionally with one field's value.
    count: (event, field, value) =>
      Module.ccall('fl_web_count', 'number', ['string', 'string', 'string'], [event, field || '', value || '']),
    save,
    // Runs the game's connection check (a fetch of its host) with a time-out in milliseconds.
    checkConnection: (timeoutMs) => Module._fl_web_check_connection(timeoutMs),
  };

  window.Module = {
    canvas,
    instantiateWasm,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (line) => {
      // The packer reports "Downloading data... (loaded/total)".
      const bytes = /\((\d+)\/(\d+)\)/.exec(line || '');
      if (bytes) {
        progress.data = [Number(bytes[1]), Number(bytes[2])];
        showProgress();
      } else if (line) {
        statusLine.textContent = 'Starting…';
      }
    },
    onRuntimeInitialized: () => { ready = true; },
    // Called by the game just before it starts, so it starts at the page's real size.
    flLayout: layout,
    flStarted: (ok) => {
      window.ferryline.started = ok;
      mark('started');
      if (!ok) { fail('The game could not start. See the browser console.'); return; }
      layout();
    },
    flEvent: (name) => {
      mark(name);
      if (name === 'first-frame') loading.classList.add('done');
    },
    onAbort: (what) => fail('The game stopped: ' + what),
  };
  mark('page');
})();
