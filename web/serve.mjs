// Serves the web build's folder over HTTP with the headers the page needs: cross-origin
// isolation (the game's worker thread shares memory with the page, which browsers allow only
// in isolated pages) and the wasm content type.
//   node web/serve.mjs FOLDER [PORT] [HOST]     default port 8080, host 127.0.0.1
// Port 0 picks a free port. The first line printed is "serving http://HOST:PORT/".
// Only files inside FOLDER are served; anything else is 404.

import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

export function startServer(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-cache',
    };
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
    let info;
    try {
      info = file === root || file.startsWith(root + sep) ? statSync(file) : null;
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404, headers).end('not found\n');
      return;
    }
    headers['Content-Type'] = types[extname(file)] || 'application/octet-stream';
    headers['Content-Length'] = info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT] [HOST]');
    process.exit(2);
  }
  try {
    const server = await startServer(folder, Number(port), host);
    const address = server.address();
    console.log(`serving http://${address.address}:${address.port}/ (Ctrl-C stops)`);
  } catch (error) {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  }
}
