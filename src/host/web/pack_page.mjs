// Finishes the page folder after Emscripten has linked glance.js, glance.wasm
// and glance.data: the page and its modules (page/*.js), its service worker
// (with the build's version and every file to keep offline), manifest and
// icons beside them, and a gzip and a brotli copy of each file
// that compresses, for a server that sends precompressed files.
//
// node pack_page.mjs SOURCE_FOLDER ICON_FOLDER PAGE_FOLDER
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [source, icons, page] = process.argv.slice(2);
if (!page) {
  console.error('usage: node pack_page.mjs SOURCE_FOLDER ICON_FOLDER PAGE_FOLDER');
  process.exit(2);
}

copyFileSync(join(icons, 'glance-64.png'), join(page, 'favicon.png'));
for (const size of [128, 256]) copyFileSync(join(icons, `glance-${size}.png`), join(page, `glance-${size}.png`));
copyFileSync(join(source, 'manifest.webmanifest'), join(page, 'manifest.webmanifest'));

// The modules as they are in the source: a stale one of an older build goes.
rmSync(join(page, 'page'), { recursive: true, force: true });
mkdirSync(join(page, 'page'));
const modules = readdirSync(join(source, 'page'))
  .filter((name) => name.endsWith('.js'))
  .sort()
  .map((name) => `page/${name}`);
for (const name of modules) copyFileSync(join(source, name), join(page, name));

const built = ['glance.js', 'glance.wasm', 'glance.data'];
const hash = createHash('sha256');
for (const name of built) hash.update(readFileSync(join(page, name)));
for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...modules]) hash.update(name).update(readFileSync(join(source, name)));
const version = hash.digest('hex').slice(0, 16);

const sizes = {};
for (const name of ['glance.wasm', 'glance.data']) sizes[name] = readFileSync(join(page, name)).length;
const marker = "/*GLANCE_BUILD*/ { version: 'unpacked', sizes: {} }";
const html = readFileSync(join(source, 'index.html'), 'utf8');
if (!html.includes(marker)) throw new Error('index.html has no place for the build');
writeFileSync(join(page, 'index.html'), html.replace(marker, JSON.stringify({ version, sizes })));
const worker = readFileSync(join(source, 'sw.js'), 'utf8');
if (!worker.includes('/*GLANCE_MODULES*/')) throw new Error('sw.js has no place for the modules');
writeFileSync(join(page, 'sw.js'), worker.replace('%GLANCE_VERSION%', version).replace('/*GLANCE_MODULES*/', modules.map((name) => `'${name}'`).join(', ')));

for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', ...modules, ...built]) {
  const bytes = readFileSync(join(page, name));
  const text = !name.endsWith('.wasm') && !name.endsWith('.data');
  writeFileSync(join(page, name + '.gz'), gzipSync(bytes, { level: 9 }));
  writeFileSync(
    join(page, name + '.br'),
    brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_MODE]: text ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  );
}
console.log(`page ${version}: ${Object.entries(sizes).map(([n, s]) => `${n} ${s}`).join(', ')}`);
