// The page's service worker: the page's files cached at install and served
// from the cache first, so the page starts offline after one visit. Each
// build has a cache of its own (the build writes its version here); a new
// build's worker waits until the page, loading again, asks it to take over.
'use strict';
const version = '%GLANCE_VERSION%';
const cacheName = 'glance-' + version;
const files = ['./', 'index.html', 'glance.js', 'glance.wasm', 'glance.data', 'manifest.webmanifest', 'favicon.png', 'glance-128.png', 'glance-256.png', /*GLANCE_MODULES*/];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names.filter((name) => name.startsWith('glance-') && name !== cacheName).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))),
  );
});
