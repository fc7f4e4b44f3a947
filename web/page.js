// The page around the game: the loading bar, the store kept in IndexedDB, one tab at a time on
// it, audio woken by the first touch, and the figures the page's smoke test reads.
//
// Saves: the game's data directory is an IndexedDB-backed file system. It is read in whole before
// the game starts, and written back about every two seconds while a file in it changed, and at
// once when the tab is hidden or left (after the game's own pause save). Each write of it is one
// IndexedDB transaction, so what is stored is always the files as they stood at one moment.
//
// One tab at a time: two tabs would each hold a copy of the store in memory and write their
// copies over each other's. The first tab holds a Web Lock for as long as it lives; a second tab
// says so and waits, and starts with the first one's last save once that tab is closed.
var hearthold = {
  dataDirectory: '/data',
  syncMilliseconds: 2000,
  lockName: 'hearthold-store',
  firstFrameMs: null,
  frameTimes: [],
  syncs: 0,
  saveProblem: null,
};
Module['hearthold'] = hearthold;
Module['arguments'] = ['--data-dir', hearthold.dataDirectory];
Module['canvas'] = document.getElementById('canvas');

hearthold.show = function (id, text) {
  var element = document.getElementById(id);
  if (!element) return;
  if (text !== undefined) element.textContent = text;
  element.hidden = false;
};
hearthold.hide = function (id) {
  var element = document.getElementById(id);
  if (element) element.hidden = true;
};

// ---- loading bar ---------------------------------------------------------------------------------
Module['setStatus'] = function (text) {
  var progress = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
  var bar = document.getElementById('loading-bar');
  if (progress && bar) bar.style.width = (100 * Number(progress[1]) / Math.max(Number(progress[2]), 1)) + '%';
};

// ---- messages from the game -----------------------------------------------------------------------
hearthold.errors = [];
Module['printErr'] = function (text) {
  console.error(text);
  hearthold.errors.push(text);
  if (hearthold.errors.length > 20) hearthold.errors.shift();
};
Module['onExit'] = function (code) {
  if (code !== 0) {
    hearthold.hide('loading');
    hearthold.show('message', hearthold.errors.join('\n') || 'The game stopped (code ' + code + ').');
  }
};
Module['onAbort'] = function (what) {
  hearthold.hide('loading');
  hearthold.show('message', 'The game stopped: ' + what);
};

// ---- frames ----------------------------------------------------------------------------------------
// What one frame of the game costs in this tab, its drawing calls included; the smoke test reads
// these, and the loading screen goes once the first frame is drawn.
hearthold.frameStart = 0;
Module['preMainLoop'] = function () {
  hearthold.frameStart = performance.now();
};
Module['postMainLoop'] = function () {
  var now = performance.now();
  if (hearthold.firstFrameMs === null) {
    hearthold.firstFrameMs = now;
    hearthold.hide('loading');
  }
  hearthold.frameTimes.push(now - hearthold.frameStart);
  if (hearthold.frameTimes.length > 600) hearthold.frameTimes.shift();
};

// ---- the store -------------------------------------------------------------------------------------
// A summary of every file's size and time under the data directory: a change of it means a write.
hearthold.storeState = function () {
  var parts = [];
  var walk = function (path) {
    FS.readdir(path).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var child = path + '/' + name;
      var stat = FS.stat(child);
      if (FS.isDir(stat.mode)) {
        walk(child);
      } else {
        parts.push(child + ':' + stat.size + ':' + stat.mtime.getTime());
      }
    });
  };
  walk(hearthold.dataDirectory);
  return parts.join('|');
};

hearthold.syncing = false;
hearthold.syncAgain = false;
hearthold.storedState = null;
// Writes the data directory back to IndexedDB when something in it changed since the last write.
hearthold.sync = function () {
  if (hearthold.storedState === null) return;  // not loaded (or not ours): never write over the store
  if (hearthold.syncing) {
    hearthold.syncAgain = true;
    return;
  }
  var state = hearthold.storeState();
  if (state === hearthold.storedState) return;
  hearthold.syncing = true;
  FS.syncfs(false, function (error) {
    hearthold.syncing = false;
    if (error) {
      if (!hearthold.saveProblem) console.error('hearthold: the browser refused to store the game: ' + error);
      hearthold.saveProblem = String(error);
    } else {
      hearthold.storedState = state;
      hearthold.saveProblem = null;
      hearthold.syncs++;
    }
    if (hearthold.syncAgain) {
      hearthold.syncAgain = false;
      hearthold.sync();
    }
  });
};

// The tab goes away or to the background: the game saves, then the page stores it.
hearthold.leave = function () {
  if (typeof Module['_hearthold_page_hidden'] === 'function' && runtimeInitialized) Module['_hearthold_page_hidden']();
  hearthold.sync();
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') {
    hearthold.leave();
  } else if (typeof Module['_hearthold_page_shown'] === 'function' && runtimeInitialized) {
    Module['_hearthold_page_shown']();
  }
});
window.addEventListener('pagehide', hearthold.leave);

// Holds the store for this tab's whole life, then calls `granted`; a second tab waits its turn.
hearthold.takeStore = function (granted) {
  if (!navigator.locks) {
    granted();  // a browser without Web Locks runs unguarded rather than not at all
    return;
  }
  var hold = function () {
    granted();
    return new Promise(function () {});
  };
  navigator.locks.request(hearthold.lockName, {ifAvailable: true}, function (lock) {
    if (lock) return hold();
    hearthold.show('message', 'Hearthold is already open in another tab. It starts here when that tab is closed.');
    navigator.locks.request(hearthold.lockName, function () {
      hearthold.hide('message');
      return hold();
    });
    return null;
  });
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('hearthold-store');
  hearthold.takeStore(function () {
    FS.mkdir(hearthold.dataDirectory);
    FS.mount(IDBFS, {}, hearthold.dataDirectory);
    FS.syncfs(true, function (error) {
      if (error) {
        // The stored game cannot be read: play, but never write over what is there.
        hearthold.saveProblem = String(error);
        console.error('hearthold: the stored game cannot be read, progress will not be kept: ' + error);
      } else {
        hearthold.storedState = hearthold.storeState();
        setInterval(hearthold.sync, hearthold.syncMilliseconds);
      }
      removeRunDependency('hearthold-store');
    });
  });
  // Asked once; a browser may keep the site's storage through a clean-up only when it agreed.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persisted().then(function (persisted) {
      if (!persisted) navigator.storage.persist();
    });
  }
});

// ---- audio -----------------------------------------------------------------------------------------
// A browser starts sound only from a player's gesture. The audio context the game's sound opens is
// woken by the first touch, click or key after it exists (touchstart alone does not count).
hearthold.wakeAudio = function () {
  var sdl = Module['SDL2'];
  var context = sdl && sdl.audioContext;
  if (!context) {
    // A touch before the game's sound opened: make the context now, while the gesture lasts.
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    Module['SDL2'] = sdl = sdl || {};
    sdl.audioContext = context = new Context();
  }
  if (context.state === 'suspended') context.resume();
  if (context.state === 'running') {
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
      window.removeEventListener(type, hearthold.wakeAudio, true);
    });
  }
};
['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
  window.addEventListener(type, hearthold.wakeAudio, true);
});

// ---- the page holds still under the fingers ---------------------------------------------------------
// No pinch-zoom, double-tap zoom, pull-to-refresh or scrolling: every touch is the game's.
['touchmove', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
  document.addEventListener(type, function (event) { event.preventDefault(); }, {passive: false});
});
Module['canvas'].addEventListener('webglcontextlost', function (event) {
  event.preventDefault();
  hearthold.show('message', 'The graphics were lost. Reload the page to go on: your game is kept.');
  hearthold.leave();
});
