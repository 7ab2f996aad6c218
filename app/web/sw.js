// Keeps the page, the wasm and the packed content so the game starts with no network after
// the first visit. A new build changes VERSION (the build writes it), which replaces the copy.
'use strict';
const VERSION = '@BH_WEB_VERSION@';
const CACHE = 'blockhole-' + VERSION;
const FILES = ['./', 'index.html', 'blockhole.js', 'blockhole.wasm', 'blockhole.data',
               'manifest.webmanifest', 'icon.png'];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(c) { return c.addAll(FILES); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.startsWith('blockhole-') && k !== CACHE; })
                           .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

// Cached files first (the query string picks options, not a different file); the network
// for anything else.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(c) {
    return c.match(event.request, { ignoreSearch: true }).then(function(hit) {
      return hit || fetch(event.request);
    });
  }));
});
