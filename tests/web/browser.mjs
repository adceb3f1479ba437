// What the page test and the page benchmark share: the system's Chromium
// through playwright-core (nothing downloaded), a fresh profile each time,
// the page served on 127.0.0.1, and screens the headless host draws.
import { spawnSync } from 'node:child_process';
import { accessSync, constants, copyFileSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../../src/host/web/serve.mjs';

export function findChromium() {
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {}
    }
  }
  return null;
}

// A fresh profile and the page's server; `touch` makes it a phone or tablet
// (touch events, a coarse pointer, a mobile viewport); `hostName` serves it
// under that name too (http://NAME:PORT/, not a secure context, as a school's
// plain-HTTP server is): session.url is then that address.
export async function openPage(pageFolder, { width = 1024, height = 768, touch = false, hostName = null } = {}) {
  const { chromium } = await import('playwright-core');
  const server = await serve(pageFolder);
  const profile = mkdtempSync(join(tmpdir(), 'glance-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: !process.env.GLANCE_HEADED,  // GLANCE_HEADED=1: a window on $DISPLAY
    viewport: { width, height },
    ...(touch ? { hasTouch: true, isMobile: true, deviceScaleFactor: 2 } : {}),
    acceptDownloads: true,
    args: [
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--disable-quic',
      '--autoplay-policy=no-user-gesture-required',
      ...(hostName ? [`--host-resolver-rules=MAP ${hostName} 127.0.0.1`] : []),
    ],
  });
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' && !/favicon/.test(message.location().url)) problems.push(message.text());
  });
  return {
    server,
    url: hostName ? server.url.replace('127.0.0.1', hostName) : server.url,
    context,
    page,
    problems,
    profile,
    async close() {
      await context.close();
      await server.close();
    },
  };
}

// A play folder of the data files, with this setup.dat when given.
export function playFolder(dataFolder, setupBytes) {
  const folder = mkdtempSync(join(tmpdir(), 'glance-play-'));
  for (const name of readdirSync(dataFolder)) copyFileSync(join(dataFolder, name), join(folder, name));
  if (setupBytes) writeFileSync(join(folder, 'setup.dat'), setupBytes);
  return folder;
}

const egaAttributes = [0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3a, 0x3b, 0x3c, 0x3d, 0x3e, 0x3f];
const expandDac = (v) => Math.floor((v * 255 + 31) / 63);

// The screen the headless host shows after `script`, as width, height and
// RGB bytes (mode 13h: palette indices through the DAC; mode 12h: the 16
// colours through the VGA's default attribute registers).
export function headlessScreen(headless, folder, script) {
  writeFileSync(join(folder, 'script.txt'), script + 'dump screen.dump\n');
  const run = spawnSync(headless, ['script.txt'], { cwd: folder, encoding: 'utf8', timeout: 60000 });
  if (!/ok screen\.dump/.test(run.stdout || '')) throw new Error('the headless host made no dump: ' + run.stderr);
  const dump = readFileSync(join(folder, 'screen.dump'));
  const mode = dump[0];
  const dac = dump.subarray(1, 769);
  const [width, height] = mode === 0x13 ? [320, 200] : mode === 0x12 ? [640, 480] : [0, 0];
  if (!width) throw new Error('the headless host is in mode ' + mode);
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    const index = mode === 0x13 ? dump[769 + i] : egaAttributes[dump[769 + i] & 15];
    for (let c = 0; c < 3; ++c) rgb[i * 3 + c] = expandDac(dac[index * 3 + c]);
  }
  const colour = (index) => [0, 1, 2].map((c) => expandDac(dac[index * 3 + c]));
  return { width, height, rgb: rgb.toString('base64'), colour };
}

// Where the page's screen differs from `expected`: null when it is the same
// everywhere, else the box of the differing pixels (the pointer drawn over
// the picture is one such box) or a size mismatch.
export function screenDifference(page, { width, height, rgb }) {
  return page.evaluate((expected) => {
    const source = window.glance && window.glance.source;
    if (!source || source.width !== expected.width || source.height !== expected.height)
      return { size: source ? [source.width, source.height] : null };
    const shown = source.getContext('2d').getImageData(0, 0, source.width, source.height).data;
    const want = Uint8Array.from(atob(expected.rgb), (c) => c.charCodeAt(0));
    let box = null;
    for (let y = 0; y < expected.height; ++y)
      for (let x = 0; x < expected.width; ++x) {
        const i = y * expected.width + x;
        if (shown[i * 4] === want[i * 3] && shown[i * 4 + 1] === want[i * 3 + 1] && shown[i * 4 + 2] === want[i * 3 + 2]) continue;
        if (!box) box = { x0: x, y0: y, x1: x, y1: y };
        box.x0 = Math.min(box.x0, x);
        box.y0 = Math.min(box.y0, y);
        box.x1 = Math.max(box.x1, x);
        box.y1 = Math.max(box.y1, y);
      }
    return box;
  }, { width, height, rgb });
}

// The difference is at most the pointer: the arrow is 11 by 16 pixels.
export const onlyPointer = (difference) =>
  difference === null || (!difference.size && difference.x1 - difference.x0 < 11 && difference.y1 - difference.y0 < 16);

export async function waitForScreen(page, expected, what, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  let difference;
  while (Date.now() < until) {
    difference = await screenDifference(page, expected);
    if (onlyPointer(difference)) return;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: the page does not show it (difference ${JSON.stringify(difference)})`);
}
