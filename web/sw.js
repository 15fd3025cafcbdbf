// The page's service worker: it keeps one build of the game (the page, its program, its data,
// its manifest and icons) in a cache named after that build, and answers the page from it, so
// that a second visit plays without a network and a page never mixes two builds' files.
// web/pack-site.mjs writes the site's sw.js as this file behind one line naming the build:
//   const cBuild = { version, shell: [the build's files], fonts: [the faces fetched on first use] };
// A new build is a new sw.js. The browser installs it beside the running one and it waits there,
// its cache filled, until the page (web/install.js) tells it to take over, after the player chose
// to reload: only then is the old build's cache deleted.
/* global cBuild */
'use strict';

const cShellCache = `railyard-shell-${cBuild.version}`;
// The faces are named after their contents, so one cache serves every build that ships them.
const cFontCache = 'railyard-fonts';
const cScope = new URL(self.registration.scope);
const address = (relative) => new URL(relative, cScope).href;
const cShell = new Set(cBuild.shell.map(address));
const cFonts = new Set(cBuild.fonts.map(address));
const cPage = address('index.html');

self.addEventListener('install', (event) => {
  // Every file anew from the host: the page and the manifest bypass the browser's HTTP cache
  // (a host may keep them for a while); the hashed files may come from it, they never change.
  event.waitUntil(
    caches.open(cShellCache).then((cache) =>
      cache.addAll(
        cBuild.shell.map((relative) => new Request(address(relative), { cache: /\.[0-9a-f]{12}\./.test(relative) ? 'default' : 'no-cache' })),
      ),
    ),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('railyard-shell-') && name !== cShellCache) {
          await caches.delete(name);
        }
      }
      const fonts = await caches.open(cFontCache);
      for (const request of await fonts.keys()) {
        if (!cFonts.has(request.url)) {
          await fonts.delete(request);
        }
      }
      // A first visit's page is this build's: it is answered from here from now on (the faces it
      // fetches later are kept).
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'railyard-activate') {
    self.skipWaiting();
  }
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const plain = url.href;
  if (request.mode === 'navigate' && (plain === cScope.href || plain === cPage)) {
    event.respondWith(fromCache(cShellCache, cPage, request));
  } else if (cShell.has(plain)) {
    event.respondWith(fromCache(cShellCache, plain, request));
  } else if (cFonts.has(plain)) {
    event.respondWith(keptFont(plain, request));
  }
  // Anything else goes to the network as it would without this worker.
});

/// The cached copy of `key`, else the network's answer.
async function fromCache(cacheName, key, request) {
  const cached = await (await caches.open(cacheName)).match(key);
  return cached || fetch(request);
}

/// A face from the cache, else fetched and kept for the next time (also offline). The page fetches
/// them synchronously, which Chromium sends past the worker (to its HTTP cache, which keeps them
/// as well); this is for the browsers that bring such requests here.
async function keptFont(key, request) {
  const cache = await caches.open(cFontCache);
  const cached = await cache.match(key);
  if (cached) {
    return cached;
  }
  const response = await fetch(request);
  if (response.ok) {
    await cache.put(key, response.clone());
  }
  return response;
}
