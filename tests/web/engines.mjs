// The page's three browser engines behind one small driver, for the tests
// that walk the same path in each: Chromium through playwright-core, Firefox
// ESR through puppeteer-core over WebDriver BiDi, WebKitGTK through
// selenium-webdriver and WebKitWebDriver (under an Xvfb display of its own
// when there is no display). A tab offers what the tests use of
// playwright's page: evaluate(fn, arg), waitForFunction(fn, arg),
// waitForTimeout(ms), keyboard.press(code), click(selector), reload(), close().
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { findChromium } from './browser.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const profile = (name) => mkdtempSync(join(tmpdir(), `glance-${name}-`));
const runnable = (path) => {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
};

// Polls `test` (in the tab) until it is true.
async function pollUntil(tab, fn, arg, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    if (await tab.evaluate(fn, arg).catch(() => false)) return;
    if (Date.now() > until) {
      const seen = await tab.evaluate(() => JSON.stringify({ glance: window.glance, loading: (document.getElementById('load-text') || {}).textContent, title: document.title })).catch((error) => String(error));
      throw new Error(`timed out waiting for ${String(fn).slice(0, 120)}; the page: ${seen}`);
    }
    await sleep(100);
  }
}

// A browser whose pages speak playwright's tongue (playwright's own, and
// puppeteer's): its first page is the first tab, each later one a new page;
// `waits(page)` gives the two waits, which the drivers do differently.
function pagesBrowser(first, newPage, waits, shutdown) {
  const wrap = (page) => ({
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    ...waits(page),
    keyboard: { press: (code) => page.keyboard.press(code) },
    click: (selector) => page.click(selector),
    reload: () => page.reload(),
    close: () => page.close({ runBeforeUnload: true }),
  });
  return {
    async open(url) {
      const page = first || (await newPage());
      first = null;
      await page.goto(url);
      return wrap(page);
    },
    close: shutdown,
  };
}

async function chromium() {
  const path = findChromium();
  if (!path) return { skip: 'Chromium is not installed (apt-get install chromium)' };
  const { chromium } = await import('playwright-core');
  const folder = profile('chromium');
  const context = await chromium.launchPersistentContext(folder, {
    executablePath: path,
    headless: true,
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update'],
  });
  return pagesBrowser(
    context.pages()[0],
    () => context.newPage(),
    (page) => ({
      waitForFunction: (fn, arg) => page.waitForFunction(fn, arg, { timeout: 30000 }),
      waitForTimeout: (ms) => page.waitForTimeout(ms),
    }),
    async () => {
      await context.close();
      rmSync(folder, { recursive: true, force: true });
    },
  );
}

async function firefox() {
  const path = ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find(runnable);
  if (!path) return { skip: 'Firefox ESR is not installed (apt-get install firefox-esr)' };
  const { default: puppeteer } = await import('puppeteer-core');
  const folder = profile('firefox');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: path, headless: true, userDataDir: folder, protocol: 'webDriverBiDi' });
  return pagesBrowser(
    (await browser.pages())[0],
    () => browser.newPage(),
    (page) => ({
      waitForFunction: (fn, arg) => pollUntil({ evaluate: (f, a) => page.evaluate(f, a) }, fn, arg),
      waitForTimeout: sleep,
    }),
    async () => {
      await browser.close();
      rmSync(folder, { recursive: true, force: true });
    },
  );
}

// The display WebKitGTK draws on: the one there is, or an Xvfb of our own.
async function display() {
  if (process.env.DISPLAY) return { name: process.env.DISPLAY, stop() {} };
  if (!runnable('/usr/bin/Xvfb')) return null;
  const xvfb = spawn('/usr/bin/Xvfb', ['-displayfd', '1', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'], { stdio: ['ignore', 'pipe', 'ignore'] });
  const number = await Promise.race([new Promise((resolve) => xvfb.stdout.once('data', (d) => resolve(String(d).trim()))), sleep(10000).then(() => null)]);
  if (!number) {
    xvfb.kill();
    return null;
  }
  return { name: ':' + number, stop: () => xvfb.kill() };
}

const seleniumKeys = async () => {
  const { Key } = await import('selenium-webdriver');
  return (code) => {
    if (code.startsWith('Digit')) return code.slice(5);
    if (code.startsWith('Key')) return code.slice(3).toLowerCase();
    return { Escape: Key.ESCAPE, PageDown: Key.PAGE_DOWN, Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Space: ' ' }[code] || code;
  };
};

async function webkit() {
  const miniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/libexec/webkit2gtk-4.1/MiniBrowser'].find(runnable);
  if (!runnable('/usr/bin/WebKitWebDriver') || !miniBrowser) return { skip: 'WebKitWebDriver is not installed (apt-get install webkit2gtk-driver)' };
  const screen = await display();
  if (!screen) return { skip: 'WebKitGTK needs a display, and Xvfb could not give one (apt-get install xvfb)' };
  const port = 20000 + Math.floor(Math.random() * 20000);
  const driver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env: { ...process.env, DISPLAY: screen.name }, stdio: 'ignore' });
  const { Builder } = await import('selenium-webdriver');
  let session = null;
  for (let i = 0; i < 50 && !session; ++i) {
    await sleep(200);
    session = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } })
      .build()
      .catch(() => null);
  }
  if (!session) {
    driver.kill();
    screen.stop();
    return { skip: 'WebKitWebDriver did not start a browser' };
  }
  const keyOf = await seleniumKeys();
  const wrap = (handle) => {
    const here = () => session.switchTo().window(handle);
    const tab = {
      async evaluate(fn, arg) {
        await here();
        return session.executeScript(`return (${fn})(arguments[0]);`, arg === undefined ? null : arg);
      },
      waitForFunction: (fn, arg) => pollUntil(tab, fn, arg),
      waitForTimeout: sleep,
      keyboard: {
        async press(code) {
          await here();
          const key = keyOf(code);
          await session.actions().keyDown(key).keyUp(key).perform();
        },
      },
      async click(selector) {
        await here();
        const { By } = await import('selenium-webdriver');
        await session.findElement(By.css(selector)).click();
      },
      async reload() {
        await here();
        await session.navigate().refresh();
      },
      async close() {
        await here();
        await session.close();
      },
    };
    return tab;
  };
  let first = true;
  return {
    async open(url) {
      // A window of its own: a tab behind another draws no frames.
      if (!first) await session.switchTo().newWindow('window');
      first = false;
      await session.get(url);
      return wrap(await session.getWindowHandle());
    },
    async close() {
      await session.quit().catch(() => {});
      driver.kill();
      screen.stop();
    },
  };
}

// Each engine: { name, launch } where launch resolves to a browser ({ open,
// close }) or to { skip: why } when the engine cannot start here.
export const engines = [
  { name: 'Chromium', launch: chromium },
  { name: 'Firefox ESR', launch: firefox },
  { name: 'WebKitGTK', launch: webkit },
];
