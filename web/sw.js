// Keeps the game playable offline: every file of the build is cached when the service
// worker installs, and served from that cache first. tools/website.py writes the build's
// version and file list below, so a new build installs a new worker, which fetches the
// new files and drops the old cache once it takes over.
"use strict";
const VERSION = "@VERSION@";
const FILES = ["./", @FILES@];
const CACHE = "pitlane-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith("pitlane-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The options in the address do not change the page: one cached copy serves all.
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
