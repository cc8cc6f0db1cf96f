// The page around the game: checks for WebGL 2, shows loading progress until the game's first
// frame, starts sound on the first touch, and keeps the browser's own gestures (scroll, zoom,
// long-press menus) off the game.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var statusLine = document.getElementById('loading-status');
  var message = document.getElementById('message');

  function showMessage(text) {
    loading.classList.add('done');
    message.textContent = text;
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

  // The engine's log: "[Error] ..." lines are errors, "[Warning] ..." warnings.
  function logLine(text) {
    if (text.indexOf('[Error]') === 0) console.error(text);
    else if (text.indexOf('[Warning]') === 0) console.warn(text);
    else console.log(text);
  }

  var started = false;
  window.Module = {
    canvas: canvas,
    print: logLine,
    printErr: logLine,
    // "Downloading data... (loaded/total)" while the packed assets arrive.
    setStatus: function (text) {
      if (started || !text) return;
      var m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) {
        var total = Number(m[2]);
        setProgress(total > 0 ? 0.1 + 0.75 * Number(m[1]) / total : 0.1, 'Loading the harbour…');
      } else {
        setProgress(0.9, 'Starting…');
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) setProgress(0.9, 'Starting…');
    },
    onFirstFrame: function () {
      started = true;
      window.hwFirstFrameMs = performance.now();  // from navigation (budgets, tests)
      setProgress(1, '');
      loading.classList.add('done');
      document.body.dataset.state = 'playing';
    },
    onNoGraphics: function () {
      showMessage('Harborworks could not start its graphics (WebGL 2). ' +
                  'Please check that hardware acceleration is turned on.');
    },
    onAbort: function (what) {
      showMessage('Harborworks stopped because of an error. Please reload the page.');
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

  setProgress(0.05, 'Loading…');
  var script = document.createElement('script');
  script.src = 'harborworks.js';
  script.onerror = function () {
    showMessage('Harborworks could not be loaded. Please check the connection and reload.');
  };
  document.body.appendChild(script);
}());
