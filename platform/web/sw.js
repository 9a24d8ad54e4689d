// The page's service worker: at the first visit it keeps the page's files in a cache named
// for their contents, and from then on the page loads from there, also without a network.
// A new version of the files has a new name: its worker fills its own cache and removes
// the older ones. The build writes the name and the list of files in (platform/web/site.cmake).
'use strict';
const CacheName = '@CACHE_NAME@';
const SiteFiles = [@SITE_FILES@];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CacheName).then(cache => cache.addAll(SiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
                      .then(names => Promise.all(names.filter(name => name.startsWith('vgachess-') && name !== CacheName)
                                                     .map(name => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The page itself is one file whatever its answers in the address; the rest is what it was
// asked for, from the cache where it is there.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const kept = request.mode === 'navigate' ? caches.match('./', {cacheName: CacheName})
                                           : caches.match(request, {cacheName: CacheName, ignoreSearch: true});
  event.respondWith(kept.then(response => response || fetch(request)));
});
