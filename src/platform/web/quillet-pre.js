// Runs before the game starts: the data folder on IndexedDB, the settings served beside the page,
// the game's arguments, and window.quillet for the page's scripts.
(function () {
  'use strict';
  var DATA_DIR = '/data';
  var SETTINGS_FILE = '/settings/settings.json';
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');

  Module.arguments = Module.arguments || [];
  Module.arguments.push('--data-dir', DATA_DIR, '--assets', '/assets');
  if (query.has('automation')) {
    Module.arguments.push('--automation');
  }

  // The data folder lives in memory and is copied to IndexedDB after each durable write and when
  // the page goes out of sight. One copy runs at a time; writes during it get one more copy.
  var saving = false;
  var saveAgain = false;
  var saveQueued = false;
  function save() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        console.warn('Quillet: could not save the data folder to IndexedDB', error);
      }
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }
  // Several writes in one frame (a record and the coins it brings) make one copy.
  Module.quilletSaveData = function () {
    if (saveQueued) {
      return;
    }
    saveQueued = true;
    setTimeout(function () {
      saveQueued = false;
      save();
    }, 0);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('quillet-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('Quillet: could not load the data folder from IndexedDB', error);
      }
      removeRunDependency('quillet-data');
    });

    // settings.json beside the page holds addresses only; without one the settings are empty.
    addRunDependency('quillet-settings');
    fetch('settings.json', {cache: 'no-cache'})
      .then(function (response) { return response.ok ? response.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) {
          FS.mkdirTree('/settings');
          FS.writeFile(SETTINGS_FILE, text);
          ENV.QUILLET_SETTINGS = SETTINGS_FILE;
        } else {
          ENV.QUILLET_SETTINGS = '/settings/none.json';
        }
        removeRunDependency('quillet-settings');
      });
  });

  // SDL plays through one Web Audio context, which a browser lets run only after the player's
  // first tap or key (a touch's end, not its start, on phones).
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function resumeAudio() {
    var context = audioContext();
    if (context && context.state === 'suspended' && document.visibilityState === 'visible') {
      context.resume().catch(function () {});
    }
  }

  // Where the phone's notches and bars leave the page free (the CSS safe-area insets, measured on
  // an element of the page that is padded by them).
  function reportSafeArea() {
    var probe = document.getElementById('safe-area');
    var canvas = Module.canvas;
    if (!probe || !canvas || !Module.calledRun) {
      return;
    }
    var style = getComputedStyle(probe);
    var box = canvas.getBoundingClientRect();
    Module._quillet_page_safe_area(parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingTop) || 0,
                                   parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0,
                                   box.width, box.height);
  }

  // The browser's back gesture or key goes to the game as its back key: the page keeps one entry
  // of its own on the history, which the back gesture takes away and the page puts back. Browsers
  // skip entries a page added before the player touched it, so the first is added on the first
  // tap or key.
  function keepBackEntry() {
    if (Module.calledRun && (!history.state || !history.state.quillet)) {
      history.pushState({quillet: true}, '');
    }
  }
  function onPlayerInput() {
    resumeAudio();
    keepBackEntry();
  }

  // A sleeping game at rest runs a frame only now and then; input that SDL queues for the game
  // wakes it at once, so the next display frame takes it. (A page shown again wakes it through
  // quillet_page_hidden.)
  function wakeGame() {
    if (Module.calledRun) {
      Module._quillet_page_input();
    }
  }

  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (!Module.calledRun) {
        return;
      }
      var hidden = document.visibilityState === 'hidden';
      var context = audioContext();
      if (hidden) {
        save();
        if (context && context.state === 'running') {
          context.suspend().catch(function () {});
        }
      } else {
        resumeAudio();
      }
      Module._quillet_page_hidden(hidden ? 1 : 0);
    });
    window.addEventListener('pagehide', function () {
      if (Module.calledRun) {
        save();
      }
    });
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (name) {
      document.addEventListener(name, onPlayerInput, true);
    });
    ['pointerdown', 'pointermove', 'touchstart', 'wheel', 'keydown', 'focus', 'resize'].forEach(function (name) {
      window.addEventListener(name, wakeGame, {capture: true, passive: true});
    });
    window.addEventListener('resize', reportSafeArea);
    window.addEventListener('orientationchange', reportSafeArea);
    window.addEventListener('popstate', function () {
      if (Module.calledRun) {
        Module._quillet_page_back();
        keepBackEntry();
      }
    });
    Module.postRun = Module.postRun || [];
    Module.postRun.push(reportSafeArea);
  }

  // window.quillet.request(line) -> line: the automation driver's requests and answers
  // (docs/automation.md). The page must be opened with ?automation for the game to answer.
  if (typeof window !== 'undefined') {
    window.quillet = {
      ready: new Promise(function (resolve) {
        var previous = Module.onRuntimeInitialized;
        Module.onRuntimeInitialized = function () {
          if (previous) {
            previous();
          }
          resolve();
        };
      }),
      // Whether every durable write so far has reached IndexedDB.
      saved: function () {
        return !saveQueued && !saving && !saveAgain;
      },
      request: function (line) {
        return Module.ccall('quillet_page_request', 'string', ['string'], [String(line)]);
      },
      readFile: function (path) {
        return FS.readFile(path);
      },
    };
  }
})();
