// The browser page's CPU at the main menu: every process of the system's
// Chromium (browser, renderer, GPU, utility), user and system time over 20 s,
// beside the same browser holding an empty page; then in an answer wait. The first window at the menu
// still holds the browser's own after-load work (optimising the WebAssembly
// code in the background); the next one is the menu alone. Also the page's first-load
// size and the time from the start of loading to the title.
//
// node web_idle.mjs PAGE_FOLDER [SECONDS]
import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { openPage } from '../tests/web/browser.mjs';
import { cpuOver } from './web_cpu.mjs';

const pageFolder = resolve(process.argv[2] || 'build/web/page');
const seconds = Number(process.argv[3] || 20);
// The four files a first load fetches: as they are, and as brotli sends them.
const pageFiles = ['index.html', 'glance.js', 'glance.wasm', 'glance.data'];
const sizeOf = (name) => {
  try {
    return statSync(join(pageFolder, name)).size;
  } catch {
    return 0;
  }
};
const size = pageFiles.reduce((sum, name) => sum + sizeOf(name), 0);
const brotli = pageFiles.reduce((sum, name) => sum + (sizeOf(name + '.br') || sizeOf(name)), 0);
const files = pageFiles.map((name) => `${name} ${sizeOf(name)}`).join(', ');

const session = await openPage(pageFolder);
const { page } = session;
try {
  await page.goto('about:blank');
  await page.waitForTimeout(3000);
  const blank = await cpuOver(page, seconds);

  await page.goto(session.server.url);
  await page.waitForFunction(() => window.glance && window.glance.firstFrameMs !== null);
  const titleMs = await page.evaluate(() => window.glance.firstFrameMs);
  await page.waitForTimeout(5000);  // the title's 50 ticks, then the menu
  const menu = await cpuOver(page, seconds);
  const menuLater = await cpuOver(page, seconds);

  // After a key the audio context runs; a key the menu ignores.
  await page.keyboard.press('KeyX');
  await page.waitForTimeout(5000);  // the silent context is suspended after 3 s
  const menuAfterKey = await cpuOver(page, seconds);

  // Recognition Span: its first answer wait.
  await page.keyboard.press('Digit1');
  await page.waitForTimeout(3000);
  const answer = await cpuOver(page, seconds);

  console.log(`first-load size: ${size} bytes (${files}); ${brotli} bytes sent with brotli`);
  console.log(`title shown ${Math.round(titleMs)} ms after the page began to load`);
  console.log(`Chromium, all processes, ${seconds} s: empty page ${blank.toFixed(2)}% of a core`);
  console.log(`  at the menu: first ${seconds} s ${menu.toFixed(2)}%, next ${seconds} s ${menuLater.toFixed(2)}%`);
  console.log(`  at the menu after a key (the audio context started): ${menuAfterKey.toFixed(2)}%`);
  console.log(`  in an answer wait of Recognition Span: ${answer.toFixed(2)}%`);
} finally {
  await session.close();
}
