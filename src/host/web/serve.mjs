// A small static server for the browser page, bound to 127.0.0.1 only.
// As a program: node serve.mjs FOLDER [PORT] prints the page's URL and serves
// until stopped. As a module: serve(folder, port) resolves to { url, close }.
//
// A file with a precompressed copy beside it (name.br, name.gz, made by the
// build) is sent compressed to a browser that takes that encoding. Every
// answer carries an ETag and Last-Modified and asks the browser to check
// back (no-cache), which then costs a 304 without the body; HEAD is answered.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.csv': 'text/csv',
};

// The encodings the asker takes, best first among those the build makes.
function encodingsOf(header) {
  const taken = new Map();
  for (const part of String(header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    taken.set(name, q ? Number(q.slice(2)) : 1);
  }
  const star = taken.get('*');
  return [
    ['br', '.br'],
    ['gzip', '.gz'],
  ].filter(([name]) => (taken.has(name) ? taken.get(name) > 0 : star > 0));
}

async function fileStat(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Whether the asker's copy (by ETag, else by date) is still this one.
function stillFresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) <= Math.floor(since / 1000);
}

export function serve(folder, port = 0) {
  const root = normalize(folder + sep);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      // A malformed escape is the asker's fault; the server goes on.
      response.writeHead(400).end();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root) || file.includes('\0')) {
      response.writeHead(403).end();
      return;
    }
    const plain = await fileStat(file);
    if (!plain) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end(request.method === 'HEAD' ? undefined : 'not found\n');
      return;
    }
    let sent = file;
    let info = plain;
    let encoding = null;
    for (const [name, suffix] of encodingsOf(request.headers['accept-encoding'])) {
      const packed = await fileStat(file + suffix);
      // A copy older than the file is stale: the file goes plain.
      if (packed && packed.mtimeMs >= plain.mtimeMs) {
        sent = file + suffix;
        info = packed;
        encoding = name;
        break;
      }
    }
    const etag = `"${plain.size.toString(36)}-${Math.floor(plain.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(plain.mtimeMs).toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (stillFresh(request, etag, plain.mtimeMs)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = info.size;
    if (request.method === 'HEAD') {
      response.writeHead(200, headers).end();
      return;
    }
    try {
      const body = await readFile(sent);
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers).end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => {
          const closed = new Promise((done) => server.close(done));
          server.closeAllConnections();
          return closed;
        },
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port || 8080));
  console.log(`Glance is served at ${url} (Ctrl+C stops it)`);
}
