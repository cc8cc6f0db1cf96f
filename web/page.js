// The page around the game: checks for WebGL 2, downloads the game's files and shows one
// loading bar until play starts (a failed download can be tried again), starts sound on the first touch, keeps the browser's own gestures (scroll, zoom,
// long-press menus) off the game, and lets one tab at a time play the game of this browser.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var statusLine = document.getElementById('loading-status');
  var message = document.getElementById('message');
  var messageText = document.getElementById('message-text');
  var messageAction = document.getElementById('message-action');

  // A message instead of the game, with a button when there is something to do.
  function showMessage(text, actionLabel, action) {
    loading.classList.add('done');
    messageText.textContent = text;
    messageAction.hidden = !actionLabel;
    messageAction.textContent = actionLabel || '';
    messageAction.onclick = action ? function () { action(); } : null;
    message.hidden = false;
  }

  function setProgress(fraction, text) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text) statusLine.textContent = text;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage('Harborworks needs WebGL 2, which this browser does not offer. ' +
                'Please open it in a recent Chrome, Firefox, Safari or Edge, ' +
                'with hardware acceleration turned on.');
    return;
  }

  // The browser's gestures stay off the game: no pinch zoom, no double-tap zoom, no pull to
  // refresh, no long-press menu.
  function block(e) { e.preventDefault(); }
  document.addEventListener('touchmove', block, { passive: false });
  document.addEventListener('gesturestart', block, { passive: false });
  document.addEventListener('dblclick', block, { passive: false });
  document.addEventListener('contextmenu', block);

  // Browsers start sound only after the player touched the page.
  function resumeAudio() {
    var sdl = window.Module && window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });

  // The safe-area insets (notch, rounded corners, home strip) in CSS pixels, for the game's
  // layout (window.hwSafeInsets: left, top, right, bottom), measured from a hidden element
  // padded by them; read again on every resize and every half second (a browser's bars).
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
    'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
  document.body.appendChild(probe);
  function measureInsets() {
    var s = getComputedStyle(probe);
    window.hwSafeInsets = [parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingTop) || 0,
                           parseFloat(s.paddingRight) || 0, parseFloat(s.paddingBottom) || 0];
  }
  measureInsets();
  window.addEventListener('resize', measureInsets);
  setInterval(measureInsets, 500);

  // Once the player has played (a tap on the running game), the browser is asked to keep the
  // site's storage rather than clear it when space runs low (once per launch; browsers that
  // remember the answer do not ask the player again).
  var persistAsked = false;
  function askToKeepStorage() {
    if (persistAsked || !started || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then(function (kept) {
      if (!kept) return navigator.storage.persist();
      return kept;
    }).catch(function () {});
  }
  ['touchend', 'pointerup'].forEach(function (type) {
    canvas.addEventListener(type, askToKeepStorage, { passive: true });
  });

  // The engine's log: "[Error] ..." lines are errors, "[Warning] ..." warnings.
  function logLine(text) {
    if (text.indexOf('[Error]') === 0) console.error(text);
    else if (text.indexOf('[Warning]') === 0) console.warn(text);
    else console.log(text);
  }

  var started = false;   // the game's first frame is drawn
  window.Module = {
    canvas: canvas,
    print: logLine,
    printErr: logLine,
    // The files come from the page's own downloads (below); emscripten's status lines and
    // run dependencies say nothing the bar does not show already.
    setStatus: function () {},
    onFirstFrame: function () {
      started = true;
      window.hwFirstFrameMs = performance.now();  // from navigation (budgets, tests)
    },
    // The game's own loading (tables, managers) fills the last part of the same bar.
    onGameLoading: function (fraction) {
      setProgress(DOWNLOAD_SHARE + (1 - DOWNLOAD_SHARE) * fraction, 'Opening the harbour…');
    },
    onPlaying: function () {
      window.hwPlayingMs = performance.now();
      setProgress(1, '');
      loading.classList.add('done');
      document.body.dataset.state = 'playing';
    },
    onNoGraphics: function () {
      showMessage('Harborworks could not start its graphics (WebGL 2). ' +
                  'Please check that hardware acceleration is turned on.');
    },
    onAbort: function (what) {
      showMessage('Harborworks stopped because of an error. Please reload the page.',
                  'Reload', function () { location.reload(); });
      console.error('harborworks: aborted: ' + what);
    }
  };

  // The queued analytics events as JSON lines, oldest first (what `harborworks events` prints
  // on the desktop); harborworksEvents(true) then removes exactly those from the queue.
  window.harborworksEvents = function (clear) {
    var M = window.Module;
    if (!M || !M.calledRun) return [];
    var text = M.UTF8ToString(M._hw_events_export(clear ? 1 : 0));
    return text.split('\n').filter(function (line) { return line.length > 0; });
  };

  // ---- One game per browser: the tab that plays holds a lock (Web Locks) and marks the saved
  // game as its own (OWNER_KEY); the game writes only while the mark is still this tab's (the
  // engine asks hwMayWrite before every write). A second tab offers to move the game there:
  // the playing tab saves, stops and lets the lock go, and only then does the new tab load the
  // saved game. A tab that does not answer (frozen in the background) loses the lock anyway,
  // after a few seconds, and finds the mark changed before it could write again.
  var LOCK = 'harborworks.game';
  var OWNER_KEY = 'harborworks.owner';
  var TAKEOVER_KEY = 'harborworks.takeover';  // sessionStorage: this tab asked to play here
  var tabId = Date.now().toString(36) + Math.random().toString(36).slice(2);
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('harborworks') : null;
  var releaseLock = null;
  var playing = false;
  var ownerMarked = false;  // false when the storage refused the mark: nothing to check then
  var lost = null;          // why this tab stopped: 'elsewhere' or 'cleared'

  function markOwner() {
    try {
      localStorage.setItem(OWNER_KEY, tabId);
      ownerMarked = true;
    } catch (e) {
      ownerMarked = false;
    }
  }

  var stopped = false;
  function stopGame(why) {
    if (stopped) return;
    stopped = true;
    playing = false;
    // The game saves as on leaving (while this tab still keeps it), then stops for good.
    if (window.Module && Module._hw_page_stop) Module._hw_page_stop();
    lost = why;
    if (releaseLock) releaseLock();
    document.body.dataset.state = why;
    if (why === 'cleared') {
      showMessage('The saved game was cleared from this browser, so this tab stopped playing. ' +
                  'Reload to start a new game.', 'Start a new game', function () { location.reload(); });
    } else {
      showMessage('Harborworks is now open in another tab. This tab stopped, so that your ' +
                  'progress is kept in one place.', 'Play here', playHereAfterReload);
    }
  }

  // Asked by the engine before every write to the browser's storage.
  window.Module.hwMayWrite = function () {
    if (lost) return 0;
    if (!ownerMarked) return 1;
    var owner;
    try {
      owner = localStorage.getItem(OWNER_KEY);
    } catch (e) {
      return 1;
    }
    if (owner === tabId) return 1;
    // Not from inside the engine's write: the page stops the game once it has returned.
    var why = owner === null ? 'cleared' : 'elsewhere';
    setTimeout(function () { stopGame(why); }, 0);
    lost = why;
    return 0;
  };

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === 'takeover' && e.data.from !== tabId && playing) {
        stopGame('elsewhere');  // saves, stops, lets the lock go
      }
    };
  }

  // ---- Downloads: the page fetches the game's files itself, side by side, so that one bar
  // shows all of them and a failed one can be fetched again on its own (a phone that lost its
  // connection for a moment) with the others kept. harborworks-files.json gives their sizes.
  var DOWNLOAD_SHARE = 0.85;  // of the bar; the game's own loading fills the rest
  var FILES = ['harborworks.wasm', 'harborworks.data'];
  var fetched = {};   // file -> ArrayBuffer
  var received = {};  // file -> bytes so far
  var sizes = null;

  function showDownloadProgress() {
    var total = 0;
    var got = 0;
    FILES.forEach(function (f) {
      var size = sizes && sizes[f] ? sizes[f].size : 0;
      total += size;
      got += Math.min(received[f] || 0, size);
    });
    setProgress(total > 0 ? 0.05 + (DOWNLOAD_SHARE - 0.05) * got / total : 0.05, 'Loading the harbour…');
  }

  function download(file) {
    if (fetched[file]) return Promise.resolve(fetched[file]);
    received[file] = 0;
    return fetch(file).then(function (response) {
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return null;
          chunks.push(step.value);
          received[file] += step.value.length;
          showDownloadProgress();
          return next();
        });
      }
      return next().then(function () {
        var out = new Uint8Array(received[file]);
        var at = 0;
        chunks.forEach(function (c) { out.set(c, at); at += c.length; });
        return out.buffer;
      });
    }).then(function (buffer) {
      fetched[file] = buffer;
      return buffer;
    });
  }

  function downloadFailed(what) {
    console.warn('harborworks: download failed: ' + what);
    document.body.dataset.state = 'offline';
    showMessage('Harborworks could not be downloaded. Please check the connection.',
                'Try again', function () { startDownloads(); });
  }

  function startScript() {
    window.Module.wasmBinary = fetched['harborworks.wasm'];
    window.Module.getPreloadedPackage = function (name) {
      return /harborworks\.data$/.test(name) ? fetched['harborworks.data'] : null;
    };
    var script = document.createElement('script');
    script.src = 'harborworks.js';
    script.onerror = function () {
      script.remove();
      downloadFailed('harborworks.js');
    };
    document.body.appendChild(script);
  }

  function startDownloads() {
    message.hidden = true;
    loading.classList.remove('done');
    document.body.dataset.state = 'loading';
    var list = sizes ? Promise.resolve(sizes) : fetch('harborworks-files.json', { cache: 'no-cache' })
      .then(function (r) { return r.ok ? r.json() : null; })
      .catch(function () { return null; });  // without it the bar fills by files alone
    list.then(function (s) {
      sizes = s;
      showDownloadProgress();
      return Promise.all(FILES.map(download));
    }).then(startScript, function (e) { downloadFailed(String(e && e.message || e)); });
  }

  function loadGame() {
    playing = true;
    markOwner();
    setProgress(0.05, 'Loading…');
    startDownloads();
  }

  // Holds the lock for as long as this tab plays.
  function holdLockAndPlay() {
    loadGame();
    return new Promise(function (resolve) { releaseLock = resolve; });
  }

  function lockLost(e) {
    if (e && e.name === 'AbortError' && playing) stopGame('elsewhere');  // taken by another tab
  }

  function showElsewhere() {
    document.body.dataset.state = 'elsewhere';
    showMessage('Harborworks is open in another tab.', 'Play here', playHere);
  }

  // Moves the game to this tab.
  function playHere() {
    showMessage('Moving the game here…');
    if (channel) channel.postMessage({ type: 'takeover', from: tabId });
    var waiting = new AbortController();
    var granted = false;
    navigator.locks.request(LOCK, { signal: waiting.signal }, function () {
      granted = true;
      return holdLockAndPlay();
    }).catch(lockLost);
    // The other tab did not let go (a frozen background tab): take the lock from it.
    setTimeout(function () {
      if (granted) return;
      waiting.abort();
      navigator.locks.request(LOCK, { steal: true }, holdLockAndPlay).catch(lockLost);
    }, 3000);
  }

  // A stopped tab's game is out of date: it plays here again from the saved game, reloaded.
  function playHereAfterReload() {
    try {
      sessionStorage.setItem(TAKEOVER_KEY, '1');
    } catch (e) {
      // without sessionStorage the reloaded page offers its button again
    }
    location.reload();
  }

  function begin() {
    if (!navigator.locks) {
      loadGame();  // a browser without Web Locks: no guard between tabs
      return;
    }
    var takeover = false;
    try {
      takeover = sessionStorage.getItem(TAKEOVER_KEY) === '1';
      sessionStorage.removeItem(TAKEOVER_KEY);
    } catch (e) {
      takeover = false;
    }
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return holdLockAndPlay();
      if (takeover) playHere();
      else showElsewhere();
      return undefined;
    }).catch(lockLost);
  }

  // After a first visit the game starts offline (sw.js keeps this version's files).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('harborworks: no offline copy: ' + e);
      });
    });
  }

  begin();
}());
