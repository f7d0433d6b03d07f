// The site's service worker: after the first visit over http or https the
// whole site is kept in the browser's cache and served from it, so that the
// pages work with no network. A new version of the site (another sw.js)
// fills a new cache and drops the old one.
"use strict";
const Prefix = "teaching-simulations-";
const Cache = Prefix + "@VERSION@";
const Files = @FILES@;

self.addEventListener("install", (event) => {
  // Every file, or none, from the server (not the browser's own cache of
  // the version before); the folder's own address (its index page) where the
  // server gives one.
  const fresh = (path) => new Request(path, { cache: "reload" });
  event.waitUntil(caches.open(Cache)
    .then((cache) => cache.addAll(Files.map(fresh)).then(() => cache.add(fresh("./")).catch(() => {})))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(Prefix) && k !== Cache).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache (a page with a link's parameters is
// its page), anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(Cache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
