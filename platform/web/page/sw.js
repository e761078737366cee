// Keeps the game's files, so that the page plays offline after its first visit. The cache's
// name changes with the files, and a new build replaces the old cache whole.
const Cache = '@CACHE@';
const Files = @FILES@;

self.addEventListener('install', Event => {
    Event.waitUntil(caches.open(Cache).then(Store => Store.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', Event => {
    Event.waitUntil(caches.keys()
        .then(Names => Promise.all(Names.filter(Name => Name !== Cache).map(Name => caches.delete(Name))))
        .then(() => self.clients.claim()));
});

// The cache first, for it holds just what this build wrote; the network for anything else.
self.addEventListener('fetch', Event => {
    if (Event.request.method !== 'GET')
        return;
    Event.respondWith(caches.open(Cache)
        .then(Store => Store.match(Event.request, {ignoreSearch: true}))
        .then(Found => Found || fetch(Event.request)));
});
