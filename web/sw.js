// Keeps the game's files so that it plays offline once loaded. The version changes with the
// files (tools/web/site.py writes it), and a new version replaces the old cache whole.
const VERSION = '@VERSION@';
// The page's files and the game's own pages (the privacy policy in each language, its style).
const FILES = '@FILES@';

self.addEventListener('install', event => {
  event.waitUntil(caches.open(VERSION).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(keys => Promise.all(keys.filter(key => key != VERSION).map(key => caches.delete(key))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache (whatever the address's query), anything else from the
// network.
self.addEventListener('fetch', event => {
  if (event.request.method != 'GET') return;
  event.respondWith(caches.open(VERSION)
      .then(cache => cache.match(event.request, {ignoreSearch: true})
          .then(kept => kept || (event.request.mode == 'navigate' ? cache.match('index.html') : null)))
      .then(kept => kept || fetch(event.request)));
});
