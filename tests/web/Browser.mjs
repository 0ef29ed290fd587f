// What the browser tests and measurements share: the site served on this machine, Debian's
// Chromium, headless, with a tab as a phone has it, and the game's screen in that tab (taps
// at design positions, screenshots, waits for what they show).
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { decodePng } from './Png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves the site folder on a free port of this machine; `address` is where.
export async function serve(site, ...options) {
  const server = spawn('python3', [path.join(here, '..', '..', 'tools', 'serve_site.py'), site,
                                   '--port', '0', '--quiet', ...options],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = once(server, 'exit').then(([code]) => {
    throw new Error(`the site server stopped (exit code ${code}) before it served ${site}`);
  });
  const [line] = await Promise.race([once(server.stdout, 'data'), exited]);
  return { server, address: line.toString().trim() };
}

// Chromium's sandbox refuses to run as root, and some containers forbid what it needs for
// anyone (it then stops with "No usable sandbox"); there TICKROW_CHROMIUM_NO_SANDBOX=1 runs it
// without one. `options` go to puppeteer's launch (a profile folder of the test's own, say).
export async function launch(options = {}) {
  const root = process.getuid && process.getuid() === 0;
  const unsandboxed = root || process.env.TICKROW_CHROMIUM_NO_SANDBOX === '1';
  try {
    return await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: true,
      protocolTimeout: 30000,
      args: unsandboxed ? ['--no-sandbox'] : [],
      ...options,
    });
  } catch (error) {
    const hint = /sandbox/i.test(error.message) && !unsandboxed
      ? ' Its sandbox cannot start here; TICKROW_CHROMIUM_NO_SANDBOX=1 runs it without one.'
      : '';
    throw new Error(`Chromium (/usr/bin/chromium) did not start.${hint}\n${error.message}`);
  }
}

// A tab with a phone's screen, touch and user agent. `prepare` runs in every document before
// the page's own scripts (to count what the page does).
export async function openTab(browser, prepare) {
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await tab.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/120.0 Mobile Safari/537.36',
  });
  if (prepare) await tab.evaluateOnNewDocument(prepare);
  return tab;
}

// The design canvas (720 x 1280, origin in the middle, y up) letterboxed into an area of
// that many pixels.
export function fit(width, height) {
  const scale = Math.min(width / 720, height / 1280);
  return {
    scale,
    x: (x) => (width - 720 * scale) / 2 + (x + 360) * scale,
    y: (y) => (height - 1280 * scale) / 2 + (640 - y) * scale,
  };
}

export function near(colour, expected, tolerance = 36) {
  return colour && expected.every((value, i) => Math.abs(colour[i] - value) <= tolerance);
}

const gold = [0xf2, 0xb8, 0x4b];

// The game in a tab, in design positions. Every wait that times out leaves its screenshot in
// the work folder.
export class Game {
  constructor(tab, work, viewport = phone) {
    this.tab = tab;
    this.work = work;
    this.resize(viewport);
    this.lastShot = null;
  }

  // Where design positions are after the tab's viewport changed.
  resize(viewport) {
    this.onScreen = fit(viewport.width, viewport.height);
    this.inShot = fit(viewport.width * viewport.deviceScaleFactor,
                      viewport.height * viewport.deviceScaleFactor);
  }

  // Until the page has drawn its next animation frames, which is when the game's own
  // frame asked for before then has run.
  frames(count = 2) {
    return this.tab.evaluate((count) => new Promise((resolve) => {
      const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
      next(count);
    }), count);
  }

  // A tap as a finger makes it: held while the page draws, then lifted.
  async tap(x, y) {
    const touch = this.tab.touchscreen;
    await touch.touchStart(this.onScreen.x(x), this.onScreen.y(y));
    await this.frames();
    await touch.touchEnd();
  }

  async shot() {
    this.lastShot = Buffer.from(await this.tab.screenshot({ type: 'png' }));
    return decodePng(this.lastShot);
  }

  colourAt(picture, x, y) {
    return picture.at(this.inShot.x(x), this.inShot.y(y));
  }

  // Waits until a screenshot shows what `check` looks for, and returns that screenshot.
  async until(what, check, timeout = 15000) {
    const end = Date.now() + timeout;
    for (;;) {
      const picture = await this.shot();
      if (check(picture)) return picture;
      if (Date.now() > end) {
        const file = path.join(this.work, `waited-for-${what.replace(/\W+/g, '-')}.png`);
        writeFileSync(file, this.lastShot);
        assert.fail(`timed out waiting for ${what} (the screen is in ${file})`);
      }
      await sleep(200);
    }
  }

  // The share of a design rectangle's pixels (centre, then size) that pass a test.
  shareOf(picture, [cx, cy, w, h], passes) {
    const { inShot } = this;
    let hits = 0;
    let all = 0;
    for (let y = inShot.y(cy + h / 2); y < inShot.y(cy - h / 2); y += 2) {
      for (let x = inShot.x(cx - w / 2); x < inShot.x(cx + w / 2); x += 2) {
        all++;
        if (passes(picture.at(x, y))) hits++;
      }
    }
    return hits / all;
  }

  // The share of a design rectangle's pixels near one of the colours.
  share(picture, rect, colours) {
    return this.shareOf(picture, rect, (pixel) => colours.some((colour) => near(pixel, colour)));
  }

  // How wide the ink of a text is inside a design rectangle (centre, then size), in
  // screenshot pixels.
  inkWidth(picture, [cx, cy, w, h], isInk) {
    const { inShot } = this;
    let left = Infinity;
    let right = -Infinity;
    for (let y = inShot.y(cy + h / 2); y < inShot.y(cy - h / 2); y++) {
      for (let x = inShot.x(cx - w / 2); x < inShot.x(cx + w / 2); x++) {
        if (!isInk(picture.at(x, y))) continue;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
    return right >= left ? right - left + 1 : 0;
  }

  startScreen(picture) {
    return near(this.colourAt(picture, 180, -40), gold);  // Play
  }

  notice(picture) {
    return near(this.colourAt(picture, 180, -310), gold);  // "Got it"
  }
}
