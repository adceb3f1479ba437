// The page server's memory under many requests at once: the server
// (src/host/web/serve.mjs) runs as a program of its own, COUNT requests for
// FILE start together, each asker holds its answer unread for a second
// before reading it all, and the server's resident memory is read before
// and at its peak (VmHWM). Streaming keeps the peak near flat however large
// the file; reading each file whole per request made it grow with
// COUNT x the file's size.
//
// node web_serve.mjs PAGE_FOLDER [COUNT] [FILE]
import { spawn } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { Agent, get } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [folder, countText = '5000', file = 'glance.wasm'] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node web_serve.mjs PAGE_FOLDER [COUNT] [FILE]');
  process.exit(2);
}
const count = Number(countText);
const serveScript = join(dirname(fileURLToPath(import.meta.url)), '../src/host/web/serve.mjs');
const server = spawn(process.execPath, [serveScript, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  server.stdout.on('data', (text) => {
    const found = String(text).match(/http:\/\/\S+\//);
    if (found) resolve(found[0]);
  });
  server.once('exit', () => reject(new Error('the server ended')));
});
const memory = () => {
  const status = readFileSync(`/proc/${server.pid}/status`, 'utf8');
  const kib = (name) => Number(status.match(new RegExp(`${name}:\\s+(\\d+)`))[1]);
  return { rss: kib('VmRSS') / 1024, peak: kib('VmHWM') / 1024 };
};

const agent = new Agent({ keepAlive: false, maxSockets: Infinity });
const size = statSync(join(folder, file)).size;
const before = memory();
const started = performance.now();
let bytes = 0;
let failed = 0;
await Promise.all(
  Array.from(
    { length: count },
    () =>
      new Promise((resolve) => {
        const asked = get(`${url}${file}`, { agent, headers: { 'Accept-Encoding': 'identity' } }, (response) => {
          response.pause();
          setTimeout(() => {
            response.on('data', (piece) => (bytes += piece.length));
            response.on('end', resolve);
            response.resume();
          }, 1000);
        });
        asked.on('error', () => {
          ++failed;
          resolve();
        });
      }),
  ),
);
const seconds = (performance.now() - started) / 1000;
const after = memory();
server.kill();
const mb = (n) => n.toFixed(1) + ' MB';
console.log(`${count} requests at once for ${file} (${(size / 1024).toFixed(0)} KiB): ${failed} failed, ${(bytes / 1e6).toFixed(0)} MB sent in ${seconds.toFixed(1)} s`);
console.log(`server memory: ${mb(before.rss)} before, peak ${mb(after.peak)} (${mb(after.peak - before.rss)} for the requests; the file read whole per request would be ${mb((count * size) / 1048576)})`);
