// The page's server (src/host/web/serve.mjs) keeps to its folder, links
// followed: a link to a file or a folder outside it is refused, a link
// inside it is served, a compressed copy that is a link out is passed over
// for the plain file, and a pipe is not waited on. A file larger than the
// server's pieces arrives whole, and so does its compressed copy.
//
// node serve_test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../../src/host/web/serve.mjs';

const place = mkdtempSync(join(tmpdir(), 'glance-serve-'));
const folder = join(place, 'page');
const outside = join(place, 'private');
mkdirSync(folder);
mkdirSync(outside);
writeFileSync(join(outside, 'secret.txt'), 'not for the page\n');
writeFileSync(join(folder, 'index.html'), '<!doctype html>page\n');
const big = randomBytes(300 * 1024 + 7);
writeFileSync(join(folder, 'glance.wasm'), big);
symlinkSync(join(outside, 'secret.txt'), join(folder, 'secret.txt'));
symlinkSync(outside, join(folder, 'private'));
symlinkSync('/etc/passwd', join(folder, 'passwd'));
symlinkSync(join(folder, 'index.html'), join(folder, 'start.html'));
writeFileSync(join(folder, 'notes.txt'), 'the plain notes\n');
symlinkSync(join(outside, 'secret.txt'), join(folder, 'notes.txt.gz'));
execFileSync('mkfifo', [join(folder, 'pipe.txt')]);
// The compressed copy of the wasm is just bytes the server passes on.
const packed = randomBytes(200 * 1024 + 3);
writeFileSync(join(folder, 'glance.wasm.br'), packed);

// Raw requests: the path as written, no client-side normalising.
function get(server, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const url = new URL(server.url);
    const asked = request({ host: url.hostname, port: url.port, path, headers }, (response) => {
      const pieces = [];
      response.on('data', (piece) => pieces.push(piece));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(pieces) }));
    });
    asked.on('error', reject);
    asked.setTimeout(5000, () => asked.destroy(new Error(`no answer for ${path}`)));
    asked.end();
  });
}

const server = await serve(folder);
try {
  for (const [path, status] of [
    ['/secret.txt', 403],
    ['/private/secret.txt', 403],
    ['/passwd', 403],
    ['/../private/secret.txt', 403],
    ['/%2e%2e/private/secret.txt', 403],
    ['/pipe.txt', 404],
    ['/missing.txt', 404],
    ['/start.html', 200],
  ]) {
    const answer = await get(server, path, { 'Accept-Encoding': 'identity' });
    assert.equal(answer.status, status, path);
    assert.doesNotMatch(answer.body.toString('latin1'), /not for the page|root:/, path);
  }
  assert.equal((await get(server, '/start.html')).body.toString(), '<!doctype html>page\n');

  const notes = await get(server, '/notes.txt', { 'Accept-Encoding': 'gzip' });
  assert.equal(notes.headers['content-encoding'], undefined, 'the copy that leads out is passed over');
  assert.equal(notes.body.toString(), 'the plain notes\n');

  const plain = await get(server, '/glance.wasm', { 'Accept-Encoding': 'identity' });
  assert.equal(plain.status, 200);
  assert.equal(Number(plain.headers['content-length']), big.length);
  assert.ok(plain.body.equals(big), 'the file arrives whole');
  const brotli = await get(server, '/glance.wasm', { 'Accept-Encoding': 'br' });
  assert.equal(brotli.headers['content-encoding'], 'br');
  assert.ok(brotli.body.equals(packed), 'the compressed copy arrives whole');
} finally {
  await server.close();
  rmSync(place, { recursive: true, force: true });
}
console.log('the page server keeps to its folder and sends files whole');
