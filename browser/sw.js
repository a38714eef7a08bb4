// Keeps the game playable offline: every file the page fetched is kept, and
// served from here when the network is gone. The network comes first, so a
// rebuilt game is never mixed with an old cached half.
'use strict';

const CACHE = 'nocta';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(fetch(e.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((c) => c.put(e.request, copy));
    }
    return response;
  }, () => caches.match(e.request, {ignoreSearch: true})));
});
