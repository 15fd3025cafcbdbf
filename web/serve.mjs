// Serves the web build's folder (build-web/game/site) over HTTP as the page needs it, the way any
// static host can be set up to:
//  - cross-origin isolation (the game's worker thread shares memory with the page, which
//    browsers allow only in isolated pages) and the wasm content type;
//  - the brotli (.br) or gzip (.gz) copy web/pack-site.mjs wrote beside a file, when the browser
//    takes that encoding;
//  - a long cache for the files whose names carry a hash of their contents (a new build is new
//    names), and none for the rest (index.html names the hashed files of the build), which an
//    ETag lets the browser ask for again at the cost of a 304.
//   node web/serve.mjs FOLDER [PORT] [HOST] [CERT.pem KEY.pem]   default port 8080, host 127.0.0.1
// Port 0 picks a free port. With a certificate and its key it serves HTTPS: a browser runs the page
// (shared memory, the service worker) only in a secure context, which is https or the machine's
// own localhost, so a phone on the network needs https and a certificate it trusts.
// The first line printed is "serving http://HOST:PORT/" (https with a certificate).
// Only files inside FOLDER are served; anything else is 404.

import { createServer } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { createReadStream, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

export const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
};

/// What every answer carries: the page's cross-origin isolation.
export const cIsolation = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

/// NAME.0123456789ab.EXT: web/pack-site.mjs's names, which change whenever the contents do.
export const cHashedName = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
const cEncodings = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

/// The encodings the request's Accept-Encoding allows ("br;q=0" refuses brotli).
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const quality = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(quality && Number(quality.slice(2)) === 0)) {
      accepted.add(name);
    }
  }
  return accepted;
}

function fileInfo(file) {
  try {
    const info = statSync(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

export function startServer(folder, port = 8080, host = '127.0.0.1', tls = null) {
  const root = resolve(folder);
  const answer = (request, response) => {
    const headers = { ...cIsolation, 'Cache-Control': 'no-cache' };
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400, headers).end('bad request\n');
      return;
    }
    if (path.endsWith('/')) {
      path += 'index.html';
    }
    const file = normalize(join(root, path));
    const info = file === root || file.startsWith(root + sep) ? fileInfo(file) : null;
    if (!info || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, headers).end('not found\n');
      return;
    }
    headers['Content-Type'] = types[extname(file)] || 'application/octet-stream';
    if (cHashedName.test(file)) {
      headers['Cache-Control'] = 'public, max-age=31536000, immutable';
    }
    headers['Vary'] = 'Accept-Encoding';
    let served = file;
    let size = info.size;
    const accepted = acceptedEncodings(request.headers['accept-encoding']);
    for (const [encoding, suffix] of cEncodings) {
      const copy = accepted.has(encoding) ? fileInfo(file + suffix) : null;
      if (copy) {
        headers['Content-Encoding'] = encoding;
        served = file + suffix;
        size = copy.size;
        break;
      }
    }
    // A page that is not cached for good is asked for again on every visit: unchanged, it
    // costs a 304 and no body.
    headers['ETag'] = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}-${headers['Content-Encoding'] || 'identity'}"`;
    if (request.headers['if-none-match'] === headers['ETag']) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(served).pipe(response);
  };
  const server = tls ? createSecureServer(tls, answer) : createServer(answer);
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8080', host = '127.0.0.1', cert, key] = process.argv.slice(2);
  if (!folder || (cert && !key)) {
    console.error('usage: node web/serve.mjs FOLDER [PORT] [HOST] [CERT.pem KEY.pem]');
    process.exit(2);
  }
  try {
    const tls = cert ? { cert: readFileSync(cert), key: readFileSync(key) } : null;
    const server = await startServer(folder, Number(port), host, tls);
    const address = server.address();
    console.log(`serving ${tls ? 'https' : 'http'}://${address.address}:${address.port}/ (Ctrl-C stops)`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  }
}
