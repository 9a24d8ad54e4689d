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

// Only the site's own files come from the cache, the page whatever answers its address
// carries; anything else below the scope (the benchmark's page in bench/) goes to the network.
const SiteAddresses = new Set(SiteFiles.map(file => new URL(file, self.registration.scope).href));

self.addEventListener('fetch', event => {
  const request = event.request;
  const address = new URL(request.url);
  address.search = '';
  address.hash = '';
  if (request.method !== 'GET' || !SiteAddresses.has(address.href)) return;
  event.respondWith(caches.match(address.href, {cacheName: CacheName}).then(response => response || fetch(request)));
});
