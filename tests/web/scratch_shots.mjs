import { openPage } from './browser.mjs';
const [pageFolder] = process.argv.slice(2);
for (const [w, h, touch] of [[390, 844, true], [820, 1180, true], [1366, 768, false]]) {
  const session = await openPage(pageFolder, { width: w, height: h, touch });
  const { page, context } = session;
  await page.goto(session.server.url);
  await page.waitForFunction(() => window.glance && window.glance.started && window.glance.firstFrameMs !== null);
  await page.waitForTimeout(3500);
  await page.keyboard.press('Digit5');
  await page.waitForTimeout(800);
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height * 14 / 200);
  await page.waitForTimeout(800);
  await page.evaluate(() => window.glance.storage.fail(new DOMException('x', 'QuotaExceededError')));
  await page.screenshot({ path: `/tmp/webshots/guide-${w}x${h}.png` });
  const b = await context.newPage();
  await b.goto(session.server.url);
  await b.waitForSelector('#elsewhere', { state: 'visible' });
  await b.screenshot({ path: `/tmp/webshots/elsewhere-${w}x${h}.png` });
  await b.click('#take-over');
  await page.waitForFunction(() => window.glance.ended);
  await page.screenshot({ path: `/tmp/webshots/ended-${w}x${h}.png` });
  console.log(session.problems);
  await session.close();
}
