// The browser page's CPU at the main menu: every process of the system's
// Chromium (browser, renderer, GPU, utility), user and system time over 20 s,
// beside the same browser holding an empty page; then in an answer wait. The first window at the menu
// still holds the browser's own after-load work (optimising the WebAssembly
// code in the background); the next one is the menu alone. Also the page's first-load
// size and the time from the start of loading to the title.
//
// node web_idle.mjs PAGE_FOLDER [SECONDS]
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { openPage } from '../tests/web/browser.mjs';

const pageFolder = resolve(process.argv[2] || 'build/web/page');
const seconds = Number(process.argv[3] || 20);
const clockTicks = 100;  // USER_HZ

function descendants(root) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {}
  }
  const found = new Map();
  const walk = (pid) => {
    for (const [child, info] of parents)
      if (info.parent === pid && !found.has(child)) {
        found.set(child, info.ticks);
        walk(child);
      }
  };
  walk(root);
  return found;
}

// CPU of the browser's processes over `seconds`, as a percent of one core.
async function cpuOver(page, seconds) {
  const before = descendants(process.pid);
  const start = process.hrtime.bigint();
  await page.waitForTimeout(seconds * 1000);
  const after = descendants(process.pid);
  const wallSeconds = Number(process.hrtime.bigint() - start) / 1e9;
  let ticks = 0;
  for (const [pid, t] of after) ticks += t - (before.get(pid) || 0);
  return (100 * ticks) / clockTicks / wallSeconds;
}

const size = readdirSync(pageFolder).reduce((sum, name) => sum + statSync(join(pageFolder, name)).size, 0);
const files = readdirSync(pageFolder).map((name) => `${name} ${statSync(join(pageFolder, name)).size}`).join(', ');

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

  console.log(`first-load size: ${size} bytes (${files})`);
  console.log(`title shown ${Math.round(titleMs)} ms after the page began to load`);
  console.log(`Chromium, all processes, ${seconds} s: empty page ${blank.toFixed(2)}% of a core`);
  console.log(`  at the menu: first ${seconds} s ${menu.toFixed(2)}%, next ${seconds} s ${menuLater.toFixed(2)}%`);
  console.log(`  at the menu after a key (the audio context started): ${menuAfterKey.toFixed(2)}%`);
  console.log(`  in an answer wait of Recognition Span: ${answer.toFixed(2)}%`);
} finally {
  await session.close();
}
