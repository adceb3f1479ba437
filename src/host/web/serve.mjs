// A small static server for the browser page, bound to 127.0.0.1 only.
// As a program: node serve.mjs FOLDER [PORT] prints the page's URL and serves
// until stopped. As a module: serve(folder, port) resolves to { url, close }.
//
// A file with a precompressed copy beside it (name.br, name.gz, made by the
// build) is sent compressed to a browser that takes that encoding. Every
// answer carries an ETag and Last-Modified and asks the browser to check
// back (no-cache), which then costs a 304 without the body; HEAD is answered.
// Only files inside the folder are served, links followed: a link that leads
// out of it is refused. A file is streamed, a little at a time as the asker
// takes it, so thousands of requests at once hold little memory.
import { constants, realpathSync } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { pipeline } from 'node:stream/promises';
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

// A regular file of the folder whose real path is `realRoot`, opened; null
// when there is none, 'outside' when its real path (every link followed)
// leaves the folder. The real path is opened without following a link, and
// without waiting on a pipe.
async function openInside(realRoot, path) {
  let real;
  try {
    real = await realpath(path);
  } catch {
    return null;
  }
  if (!real.startsWith(realRoot)) return 'outside';
  let handle;
  try {
    handle = await open(real, constants.O_RDONLY | constants.O_NOFOLLOW | constants.O_NONBLOCK);
  } catch {
    return null;
  }
  const info = await handle.stat().catch(() => null);
  if (info && info.isFile()) return { handle, info };
  await handle.close();
  return null;
}

// Each response reads the file this much at a time.
const pieceBytes = 16384;

// At most this many answers have files open at once; the others wait their
// turn, holding no file and no buffer, so memory and open files stay the
// same however many ask together.
const answersAtOnce = 64;

// Whether the asker's copy (by ETag, else by date) is still this one.
function stillFresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) <= Math.floor(since / 1000);
}

export function serve(folder, port = 0) {
  const root = normalize(folder + sep);
  const realRoot = join(realpathSync(folder), sep);
  let answering = 0;
  const waiting = [];
  const turn = () => (answering < answersAtOnce ? (++answering, Promise.resolve()) : new Promise((go) => waiting.push(go)));
  const turnDone = () => {
    const next = waiting.shift();
    if (next) next();
    else --answering;
  };

  const answer = async (request, response) => {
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
    await turn();
    try {
      await answerFile(request, response, file);
    } finally {
      turnDone();
    }
  };

  const answerFile = async (request, response, file) => {
    // An asker gone while it waited is answered no more.
    if (request.destroyed || response.destroyed) return;
    const plain = await openInside(realRoot, file);
    if (plain === 'outside') {
      response.writeHead(403).end();
      return;
    }
    if (!plain) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end(request.method === 'HEAD' ? undefined : 'not found\n');
      return;
    }
    let sent = plain;
    let encoding = null;
    for (const [name, suffix] of encodingsOf(request.headers['accept-encoding'])) {
      const packed = await openInside(realRoot, file + suffix);
      if (!packed || packed === 'outside') continue;
      // A copy older than the file is stale: the file goes plain.
      if (packed.info.mtimeMs >= plain.info.mtimeMs) {
        sent = packed;
        encoding = name;
        break;
      }
      await packed.handle.close();
    }
    if (sent !== plain) await plain.handle.close();
    const modified = plain.info.mtimeMs;
    const etag = `"${plain.info.size.toString(36)}-${Math.floor(modified).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const headers = {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(modified).toUTCString(),
      Vary: 'Accept-Encoding',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    if (stillFresh(request, etag, modified)) {
      await sent.handle.close();
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = sent.info.size;
    if (request.method === 'HEAD') {
      await sent.handle.close();
      response.writeHead(200, headers).end();
      return;
    }
    response.writeHead(200, headers);
    // An asker that goes away mid-file ends the stream, and the file is closed.
    await pipeline(sent.handle.createReadStream({ highWaterMark: pieceBytes }), response).catch(() => {});
  };
  // A failure of the server's own (a file that cannot be read after all)
  // ends that answer, not the server.
  const server = createServer((request, response) =>
    answer(request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500).end();
      else response.destroy();
    }),
  );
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
