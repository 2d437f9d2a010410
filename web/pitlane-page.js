// The page around the game: starts pitlane.js with the options in the address, mounts
// the browser's storage as the game's data folder, shows the loading cover, and installs
// the service worker that keeps the game playable offline.
//
// The address passes options as the desktop's command line takes them, without the
// dashes: index.html?autoplay&races=1&seed=3 runs `pitlane --autoplay --races 1 --seed 3`.
//
// window.pitlane is the hook the browser tests read (documented in README.md):
//   pitlane.probe()   the running game as JSON (frames, scene, cars, the player's car
//                     and stats; see src/game/RaceReport.cpp), or null before it starts
//   pitlane.saves     how many times the data folder reached IndexedDB
//   pitlane.started / pitlane.stopped / pitlane.errors
//   pitlane.firstFrameMs   page start to the game's first frame (performance.now())
//   pitlane.intervals()    the last 1200 times between two game frames, milliseconds
//   pitlane.memoryBytes()  the wasm memory's size (it only grows: the peak)
"use strict";
(function () {
  var cover = document.getElementById("cover");
  var fill = document.getElementById("fill");
  var statusLine = document.getElementById("status");

  var hook = { started: false, stopped: false, saves: 0, errors: [], storage: "pending" };
  hook.firstFrameMs = null;
  var intervals = [];
  var lastFrames = 0;
  var lastAt = 0;
  function watchFrames(at) {
    var frames = Module._pitlane_frames ? Module._pitlane_frames() : 0;
    if (frames > lastFrames) {
      if (hook.firstFrameMs === null) hook.firstFrameMs = performance.now();
      else intervals.push(at - lastAt);
      if (intervals.length > 1200) intervals.shift();
      lastFrames = frames;
      lastAt = at;
    }
    if (!hook.stopped) requestAnimationFrame(watchFrames);
  }
  hook.intervals = function () { return intervals.slice(); };
  hook.memoryBytes = function () { return Module.HEAP8 ? Module.HEAP8.length : 0; };
  hook.probe = function () {
    if (!hook.started || !Module._pitlane_probe) return null;
    var text = Module.UTF8ToString(Module._pitlane_probe());
    return text ? JSON.parse(text) : null;
  };
  window.pitlane = hook;

  function fail(message) {
    hook.errors.push(message);
    cover.classList.remove("gone");
    cover.classList.add("failed");
    statusLine.textContent = message;
  }

  function argumentsFromAddress() {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      if (!/^[a-z][a-z0-9-]*$/.test(key)) return;
      args.push("--" + key);
      if (value !== "") args.push(value);
    });
    return args;
  }

  // Every file the game writes in full is copied to IndexedDB at once; writes that come
  // while one copy is under way are folded into one more copy after it.
  var syncing = false;
  var syncAgain = false;
  function syncStorage() {
    if (hook.storage !== "ready") return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("pitlane: saving to the browser's storage failed: " + err);
      else hook.saves++;
      if (syncAgain) { syncAgain = false; syncStorage(); }
    });
  }

  function mountStorage() {
    Module.FS.mkdir("/data");
    Module.FS.mount(IDBFS, {}, "/data");
    Module.addRunDependency("pitlane-storage");
    Module.FS.syncfs(true, function (err) {
      if (err) {
        // Private browsing, say: the game plays, and keeps its progress for this visit.
        hook.storage = "unavailable";
        console.warn("pitlane: the browser's storage cannot be read (" + err +
                     "); progress lasts only while this page is open");
      } else {
        hook.storage = "ready";
      }
      Module.removeRunDependency("pitlane-storage");
    });
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: argumentsFromAddress(),
    preRun: [mountStorage],
    print: function (text) { console.log(text); },
    printErr: function (text) {
      // The game reports a content or file error as one "pitlane: ..." line.
      if (/^pitlane: /.test(text)) { console.error(text); fail(text.replace(/^pitlane: /, "")); }
      else console.warn(text);
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) fill.style.width = Math.round(100 * m[1] / Math.max(m[2], 1)) + "%";
    },
    onRuntimeInitialized: function () {
      hook.started = true;
      fill.style.width = "100%";
      requestAnimationFrame(watchFrames);
      // The cover goes once the game has drawn its first frames.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { if (!hook.errors.length) cover.classList.add("gone"); });
      });
    },
    onAbort: function (what) { fail("The game stopped: " + what + ". Reload the page to play again."); },
    pitlaneSync: syncStorage,
    pitlaneStopped: function () { hook.stopped = true; syncStorage(); },
  };

  window.addEventListener("error", function (e) { fail("The game could not start: " + e.message); });
  if (!window.WebAssembly || !document.createElement("canvas").getContext("webgl2")) {
    fail("This browser cannot run pitlane: it needs WebAssembly and WebGL 2.");
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (err) {
        console.warn("pitlane: no offline play (" + err + ")");
      });
    });
  }
})();
