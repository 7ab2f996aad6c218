// Keeps every file of the game so it starts with no network after the first visit. The build
// (scripts/web/package.py) writes the list and a version that is a hash of all of their
// bytes, so any change, the page's own included, installs a new copy and drops the old one.
'use strict';
const VERSION = '@BH_WEB_VERSION@';
const CACHE = 'blockhole-' + VERSION;
const FILES = [
  '@BH_WEB_FILES@'
];

self.addEventListener('install', function(event) {
  // The program's files have hashed names and year-long cache lives, so after the first
  // visit these requests are answered by the browser's own cache, not the network.
  event.waitUntil(caches.open(CACHE).then(function(c) { return c.addAll(FILES); })
                      .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(keys) {
    return Promise.all(keys.filter(function(k) { return k.startsWith('blockhole-') && k !== CACHE; })
                           .map(function(k) { return caches.delete(k); }));
  }).then(function() { return self.clients.claim(); }));
});

// The page itself comes from the network first, so a new build reaches a returning player
// at once; the kept copy answers when there is no network. Everything else (named by its
// hash, so never stale) comes from the kept copy first. The query string picks options, not
// a different file.
self.addEventListener('fetch', function(event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The kept page stays the one its install kept, so it always names files kept with it.
    event.respondWith(fetch(request).catch(function() {
      return caches.open(CACHE).then(function(c) {
        return c.match(request, { ignoreSearch: true }).then(function(hit) {
          return hit || c.match('index.html');
        });
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(c) {
    return c.match(request, { ignoreSearch: true }).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
