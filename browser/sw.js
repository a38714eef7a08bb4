// Keeps the game playable offline. Each build's service worker carries the
// build's stamp (scripts/web-build.sh writes it: a hash of the site's files)
// and, when it installs, stores that build's files in a cache of its own,
// all of them or none; the caches of older builds go once it takes over.
// The network still comes first, and only a whole build is ever served
// from the cache, so an update cut short never mixes two builds.
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'nocta-' + BUILD;
const FILES = ['./', 'index.html', 'loader.js', 'style.css', 'nocta.js', 'nocta.wasm',
               'nocta-data.js', 'nocta.data'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
                  .then((names) => Promise.all(names.filter((n) => n !== CACHE)
                                                   .map((n) => caches.delete(n))))
                  .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  e.respondWith(fetch(e.request).catch(
      () => caches.open(CACHE).then((c) => c.match(e.request, {ignoreSearch: true}))
                .then((r) => r || Response.error())));
});
