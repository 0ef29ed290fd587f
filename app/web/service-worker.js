// The game's offline copy. On the first visit every file of the game is put in a cache of
// this version; from then on the game is served from there, with or without a network. A
// new version (any file changed, so this file changed) fills a cache of its own, takes over
// when no tab of the old one is open any more, and removes the old cache. The caches are
// named for the site's address, so that another copy of the game elsewhere on the same host
// keeps its own.

//
// A language's texts (locale/CODE.mo) and its manifest (manifest.CODE.webmanifest) are
// fetched only by a player who reads that language, so they are no part of the first visit:
// each is kept once fetched, and a new version fetches again those the old one kept.

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'tickrow ' + self.registration.scope + ' ';
const CACHE = PREFIX + VERSION;
const KEPT_ONCE_FETCHED = /\/(locale\/[^/]+\.mo|manifest\.[^/]+\.webmanifest)$/;

// The languages' texts that older versions of this copy kept.
function keptBefore() {
  return caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.open(name).then((old) => old.keys()))))
    .then((lists) => [...new Set(lists.flat().map((request) => request.url)
      .filter((url) => KEPT_ONCE_FETCHED.test(new URL(url).pathname)))]);
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      // Checked with the server, so the copy is of this version and no older one; a file the
      // page has just loaded is not sent a second time.
      cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))
        // Without a network now, a language's texts are fetched again when next used.
        .then(() => keptBefore())
        .then((urls) => cache.addAll(urls.map((url) => new Request(url, { cache: 'no-cache' })))
          .catch(() => undefined))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(PREFIX) && name !== CACHE)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true })
    .then((cached) => cached || fetch(event.request).then((response) => {
      if (response.ok && KEPT_ONCE_FETCHED.test(new URL(event.request.url).pathname))
        cache.put(event.request, response.clone());
      return response;
    }))));
});

// Asked by a page that starts the game again: this version takes over at once if that page
// is the only tab of the game, since taking over would change the version under any other;
// otherwise the page is told to start the version it has. Other pages of the site (the
// privacy policy) run no game and do not count.
const GAME_PAGES = [self.registration.scope, new URL('index.html', self.registration.scope).href];

function showsTheGame(client) {
  const url = new URL(client.url);
  return GAME_PAGES.includes(url.origin + url.pathname);
}

self.addEventListener('message', (event) => {
  if (event.data !== 'update') return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true })
    .then((open) => {
      if (open.filter(showsTheGame).length <= 1) return self.skipWaiting();
      event.source.postMessage('later');
      return undefined;
    }));
});
