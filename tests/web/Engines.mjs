// The three browser engines phones use, each in a tab the tests drive the same way whatever
// the engine and its protocol:
//   - chromium: Debian's Chromium, headless, through puppeteer-core over its DevTools
//     protocol, as a phone (touch, a portrait screen at three device pixels to a CSS pixel);
//   - firefox: Debian's Firefox ESR, headless, through puppeteer-core over WebDriver BiDi, with
//     touch events on as a phone's Firefox has them and the same screen;
//   - webkit: WebKitGTK's MiniBrowser under a virtual display of the test's own, through
//     WebKitWebDriver over the W3C WebDriver protocol (plain HTTP). Its automation has no
//     touch: a tap there is the mouse's press and release, which the game takes the same way.
//
// Every tab answers what Browser.mjs's tabOf says a tab does.
//
// Each browser is found on PATH or where its setting says: TICKROW_CHROMIUM, TICKROW_FIREFOX,
// TICKROW_WEBKIT_DRIVER and TICKROW_MINIBROWSER (which is looked for beside WebKitGTK's
// library otherwise, where Debian puts it).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { openSync, readdirSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { launch, openTab, phone, requireProgram, serve, sleep, tabOf } from './Browser.mjs';

export const engines = ['chromium', 'firefox', 'webkit'];

async function chromium() {
  return tabOf(await openTab(await launch()));
}

async function firefox() {
  const executablePath = requireProgram('Firefox', 'TICKROW_FIREFOX', ['firefox-esr', 'firefox'],
                                        'firefox-esr');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath,
    headless: true,
    protocolTimeout: 30000,
    // A phone's Firefox has touch events; a desktop's has them only with a touch screen.
    extraPrefsFirefox: { 'dom.w3c_touch_events.enabled': 1 },
  });
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport({ width: phone.width, height: phone.height, deviceScaleFactor: phone.deviceScaleFactor });
  // A finger over WebDriver BiDi, given its angles whole: puppeteer's own touch gives only one
  // of the two, which this Firefox refuses.
  const finger = (actions) => page.mainFrame().browsingContext.performActions(
    [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions }]);
  return tabOf(page, {
    down: (x, y) => finger([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y) },
                            { type: 'pointerDown', button: 0 }]),
    up: () => finger([{ type: 'pointerUp', button: 0 }]),
  });
}

// A free port of this machine, for a server that must be told one.
async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  return port;
}

// The keys WebDriver names by code points of its own.
const webDriverKeys = { Backspace: '\uE003', Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004' };

async function webkit(work) {
  const driverProgram = requireProgram('WebKitWebDriver', 'TICKROW_WEBKIT_DRIVER', ['WebKitWebDriver'],
                                       'webkit2gtk-driver');
  const libraries = readdirSync('/usr/lib', { withFileTypes: true }).filter((entry) => entry.isDirectory())
    .map((entry) => path.join('/usr/lib', entry.name, 'webkit2gtk-4.1', 'MiniBrowser'));
  const miniBrowser = requireProgram('MiniBrowser', 'TICKROW_MINIBROWSER', ['MiniBrowser'],
                                     'libwebkit2gtk-4.1-0', libraries);
  const log = openSync(path.join(work, 'webkit.log'), 'a');
  const children = [];
  const stop = () => {
    for (const child of children.reverse()) if (child.exitCode === null) child.kill();
  };
  try {
    // The test's own virtual display, on a number the server picks and tells.
    const xvfb = spawn(requireProgram('Xvfb', 'TICKROW_XVFB', ['Xvfb'], 'xvfb'),
                       ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', log, log, 'pipe'] });
    children.push(xvfb);
    const [number] = await Promise.race([
      once(xvfb.stdio[3], 'data'),
      once(xvfb, 'exit').then(() => { throw new Error('Xvfb did not start (see webkit.log)'); })]);
    const port = await freePort();
    const driver = spawn(driverProgram, [`--port=${port}`],
                         { env: { ...process.env, DISPLAY: `:${number.toString().trim()}` },
                           stdio: ['ignore', log, log] });
    children.push(driver);
    const base = `http://127.0.0.1:${port}`;
    const call = async (method, where, body) => {
      const response = await fetch(base + where, {
        method,
        headers: { 'content-type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const answer = await response.json();
      if (!response.ok) throw new Error(`WebKitWebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
      return answer.value;
    };
    for (let tries = 0; ; tries++) {
      try {
        if ((await call('GET', '/status')).ready) break;
      } catch (error) {
        if (tries > 100 || driver.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${error.message}`);
      }
      await sleep(100);
    }
    const { sessionId } = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] } } },
    });
    const session = (where) => `/session/${sessionId}${where}`;
    // As narrow and tall as the browser's window goes, as a phone held upright.
    await call('POST', session('/window/rect'), { width: phone.width, height: phone.height });
    const run = (script, args) => call('POST', session('/execute/sync'), { script, args });
    const evaluate = (fn, ...args) =>
      run(`return (async () => (${fn}).apply(null, arguments[0]))()`, [args]).then((value) => value ?? undefined);
    const keys = (text) => call('POST', session('/actions'), {
      actions: [{ type: 'key', id: 'keyboard', actions: [...text].flatMap((value) => [
        { type: 'keyDown', value }, { type: 'keyUp', value }]) }],
    });
    const pointer = (actions) => call('POST', session('/actions'), {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
    });
    return {
      goto: (url) => call('POST', session('/url'), { url }),
      reload: () => call('POST', session('/refresh'), {}),
      evaluate,
      screenshot: async () => Buffer.from(await call('GET', session('/screenshot')), 'base64'),
      viewport: async () => {
        const [width, height, deviceScaleFactor] = await run('return [innerWidth, innerHeight, devicePixelRatio]', []);
        return { width, height, deviceScaleFactor };
      },
      down: (x, y) => pointer([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), duration: 0 },
                               { type: 'pointerDown', button: 0 }]),
      up: () => pointer([{ type: 'pointerUp', button: 0 }]),
      type: (text) => keys(text),
      press: (key) => keys(webDriverKeys[key] ?? key),
      close: async () => {
        await call('DELETE', session('')).catch(() => {});
        stop();
      },
    };
  } catch (error) {
    stop();
    throw error;
  }
}

// A tab of the engine, on a fresh profile; `work` gets what the engine says of itself.
export async function openEngine(engine, work) {
  switch (engine) {
    case 'chromium': return chromium();
    case 'firefox': return firefox();
    case 'webkit': return webkit(work);
    default: throw new Error(`no browser engine "${engine}": one of ${engines.join(', ')}`);
  }
}

// The site served and a tab of the engine opened at its address, for a test file whose tests all
// play in that one tab; close() ends both.
export async function openSite(engine, site, work) {
  const { server, address } = await serve(site);
  try {
    const tab = await openEngine(engine, work);
    await tab.goto(address);
    return { tab, close: async () => { await tab.close(); server.kill(); } };
  } catch (error) {
    server.kill();
    throw error;
  }
}
