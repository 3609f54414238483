// The site's service worker: it keeps every file of the site, so that the page opens and answers
// without a network once it has been opened. @FLAME_SITE_CACHE@ names this build's files; a new
// build gets a new name, and the files of old builds are let go.
"use strict";

const cacheName = "@FLAME_SITE_CACHE@";
const files = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's own files from the cache first (the address's question is after "#", which no
// request carries); anything else from the network.
self.addEventListener("fetch", (event) => {
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});
