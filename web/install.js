// The page as an installed app: it registers the service worker (sw.js, written by
// web/pack-site.mjs) that keeps the build for playing offline, says when a new build is ready to
// take over (with a button that reloads into it) and, after a few minutes of play, asks the
// browser to keep the page's storage for good (a phone may clear an unasked site's storage
// when it runs short of space).
// It reads the game through window.railyardState, as the shell defines it, and the texts from the
// game's catalogues in the page's file system (/game/data/text/LANG.json), else its own.
// For tests and the curious: window.railyardInstall() tells what it did.
'use strict';

(function () {
  var cCheckEveryMs = 30 * 60 * 1000; // asks the host for a new build while the page stays open
  var cPollMs = 2000;
  // Seconds of play (game time, in the game scene) before the storage is asked to persist;
  // "?persist-after=SECONDS" in the address changes it (tests).
  var parameters = new URLSearchParams(location.search);
  var persistAfter = Number(parameters.get('persist-after'));
  if (!(persistAfter >= 1 && persistAfter <= 86400)) { persistAfter = 180; }

  var report = {
    worker: 'none', // none, unsupported, registering, ready, failed: LINE
    updateReady: false, // the page shows the new build's notice
    persist: { asked: false, frame: null, granted: null, playedFrames: 0 },
  };
  window.railyardInstall = function () { return JSON.parse(JSON.stringify(report)); };

  // The game's language, as the program picks it (web/main.cpp).
  var language = String(parameters.get('lang') || navigator.language || 'en').indexOf('ja') === 0 ? 'ja' : 'en';
  var ownTexts = {
    en: { 'app.update_ready': 'A new version is ready', 'app.update_reload': 'Reload' },
    ja: { 'app.update_ready': '新しいバージョンの準備ができました', 'app.update_reload': '再読み込み' },
  };
  /// The text of `key` in the game's catalogue once the page's files are there, else the page's own.
  function pageText(key) {
    try {
      if (window.FS && FS.analyzePath('/game/data/text/' + language + '.json').exists) {
        var catalogue = JSON.parse(FS.readFile('/game/data/text/' + language + '.json', { encoding: 'utf8' }));
        if (typeof catalogue[key] === 'string') { return catalogue[key]; }
      }
    } catch (error) {
      // the page's own text below
    }
    return ownTexts[language][key];
  }

  // The new build's notice: a bar over the top of the game with a reload button.
  var waitingWorker = null;
  var reloading = false;
  function showUpdate(worker) {
    waitingWorker = worker;
    if (document.getElementById('update')) { return; }
    var bar = document.createElement('div');
    bar.id = 'update';
    bar.setAttribute('role', 'status');
    bar.style.cssText = 'position:fixed;left:0;right:0;top:0;z-index:10;display:flex;gap:12px;align-items:center;' +
      'justify-content:center;padding:calc(env(safe-area-inset-top) + 8px) 12px 8px;background:rgba(20,40,80,.94);' +
      'color:#fff;font:600 16px/1.3 system-ui,sans-serif;touch-action:manipulation';
    var line = document.createElement('span');
    line.id = 'update-text';
    line.textContent = pageText('app.update_ready');
    var button = document.createElement('button');
    button.id = 'update-reload';
    button.type = 'button';
    button.textContent = pageText('app.update_reload');
    button.style.cssText = 'flex:none;white-space:nowrap;font:inherit;padding:6px 14px;border:0;border-radius:16px;background:#f2c23e;color:#3b2a08';
    button.addEventListener('click', function () {
      reloading = true;
      button.disabled = true;
      if (!waitingWorker) { location.reload(); return; } // another tab let the new build in
      // The waiting build takes over; the page reloads into it when it has (controllerchange).
      waitingWorker.postMessage('railyard-activate');
    });
    bar.appendChild(line);
    bar.appendChild(button);
    document.body.appendChild(bar);
    report.updateReady = true;
  }

  function watch(registration) {
    // A worker installed while another controls the page is a new build waiting to take over.
    var track = function (worker) {
      if (!worker) { return; }
      var settled = function () {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) { showUpdate(worker); }
      };
      worker.addEventListener('statechange', settled);
      settled();
    };
    track(registration.waiting);
    track(registration.installing);
    registration.addEventListener('updatefound', function () { track(registration.installing); });
  }

  // Registered once the game runs: the worker's first filling of its cache then does not
  // compete with the page's own start.
  function register() {
    if (!('serviceWorker' in navigator)) {
      report.worker = 'unsupported';
      return;
    }
    report.worker = 'registering';
    var hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      // This page asked for the new build: it reloads into it. A page that was not controlled (a
      // first visit) is taken over by the build it came with and goes on. Another tab's choice
      // leaves this one on its build, running, with the notice.
      if (reloading) {
        location.reload();
      } else if (hadController) {
        showUpdate(null);
      }
      hadController = true;
    });
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      report.worker = 'ready';
      watch(registration);
      setInterval(function () { if (!document.hidden) { registration.update().catch(function () {}); } }, cCheckEveryMs);
    }).catch(function (error) {
      report.worker = 'failed: ' + error;
      console.info('[info] the service worker was not registered: ' + error);
    });
  }
  var started = setInterval(function () {
    if (window.railyardState && window.railyardState()) {
      clearInterval(started);
      register();
    }
  }, 250);

  // Asking to persist, once, after persistAfter seconds of play: never on the first screen, and
  // only of a player who stays (browsers grant it more readily to a site in use).
  var lastFrame = null;
  var poll = setInterval(function () {
    var state = window.railyardState && window.railyardState();
    if (!state || document.hidden) { lastFrame = null; return; }
    if (state.scene !== 'SampleScene') { lastFrame = null; return; }
    if (lastFrame !== null && state.frame > lastFrame) { report.persist.playedFrames += state.frame - lastFrame; }
    lastFrame = state.frame;
    if (report.persist.playedFrames < persistAfter * 60) { return; }
    clearInterval(poll);
    if (!navigator.storage || !navigator.storage.persist) { report.persist.granted = 'unsupported'; return; }
    report.persist.asked = true;
    report.persist.frame = state.frame;
    navigator.storage.persist().then(function (granted) {
      report.persist.granted = granted;
      console.info('[info] persistent storage ' + (granted ? 'granted' : 'refused'));
    });
  }, cPollMs);
})();
