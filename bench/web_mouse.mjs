// The browser page's CPU while the mouse moves over it: the same moves (a
// circle over the picture at 60 a second) over the main menu and over an
// empty page, side by side in one run, every process of the system's
// Chromium (user and system time), and the frames the page drew meanwhile.
// The page's cost should stay within 1.6 times the empty page's.
//
// node web_mouse.mjs PAGE_FOLDER [SECONDS] [WIDTHxHEIGHT...]
import { resolve } from 'node:path';

import { openPage } from '../tests/web/browser.mjs';
import { cpuDuring } from './web_cpu.mjs';

const pageFolder = resolve(process.argv[2] || 'build/web/page');
const seconds = Number(process.argv[3] || 15);
const sizes = (process.argv.length > 4 ? process.argv.slice(4) : ['1366x768', '1920x1080']).map((s) => s.split('x').map(Number));
const rate = 60;

// Moves the mouse round a circle in the middle of the viewport, `rate` a
// second for `seconds`: the number of moves made.
async function circle(page, width, height) {
  const count = Math.round(seconds * rate);
  const start = Date.now();
  for (let i = 0; i < count; ++i) {
    const angle = (i / rate) * Math.PI;
    await page.mouse.move(width / 2 + Math.cos(angle) * width * 0.3, height / 2 + Math.sin(angle) * height * 0.3);
    const due = start + ((i + 1) * 1000) / rate;
    const wait = due - Date.now();
    if (wait > 0) await new Promise((done) => setTimeout(done, wait));
  }
  return count;
}

for (const [width, height] of sizes) {
  const session = await openPage(pageFolder, { width, height });
  const { page } = session;
  try {
    await page.goto('about:blank');
    await page.waitForTimeout(2000);
    const blank = await cpuDuring(() => circle(page, width, height));

    await page.goto(session.server.url);
    await page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
    await page.waitForTimeout(8000);  // the title, the menu, the browser's own after-load work
    const framesBefore = await page.evaluate(() => window.glance.framesDrawn);
    const menu = await cpuDuring(() => circle(page, width, height));
    const frames = (await page.evaluate(() => window.glance.framesDrawn)) - framesBefore;
    const cursor = await page.evaluate(() => window.glance.cursor);

    console.log(`${width}x${height}, ${blank.result} moves in ${seconds} s (Chromium, all processes, % of a core):`);
    console.log(`  empty page ${blank.percent.toFixed(1)}%, main menu ${menu.percent.toFixed(1)}%: ${(menu.percent / blank.percent).toFixed(2)}x`);
    console.log(`  frames drawn during the moves: ${frames}; the page's pointer: ${cursor}`);
  } finally {
    await session.close();
  }
}
