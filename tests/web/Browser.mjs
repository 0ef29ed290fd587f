// What the browser tests and measurements share: the site served on this machine, Debian's
// Chromium, headless, with a tab as a phone has it, and the game's screen in a tab of any
// engine (taps at design positions, screenshots, waits for what they show). Engines.mjs
// opens the other engines' tabs.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { accessSync, constants, writeFileSync } from 'node:fs';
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

// The program a setting names, or else the first of `names` on PATH, or else the first of
// `elsewhere` there is; nothing when none is.
export function findProgram(setting, names, elsewhere = []) {
  if (process.env[setting]) return process.env[setting];
  const folders = (process.env.PATH ?? '').split(path.delimiter).filter(Boolean);
  const candidates = [...names.flatMap((name) => folders.map((folder) => path.join(folder, name))),
                      ...elsewhere];
  return candidates.find((candidate) => {
    try {
      accessSync(candidate, constants.X_OK);
      return true;
    } catch {
      return false;
    }
  }) ?? null;
}

// A browser that is not there is named with the setting that finds it and the package that has
// it.
export function requireProgram(what, setting, names, debianPackage, elsewhere = []) {
  const found = findProgram(setting, names, elsewhere);
  if (!found) {
    throw new Error(`${what} was found neither on PATH (${names.join(', ')}: Debian's ${debianPackage}, ` +
                    `which scripts/deps.sh browser installs) nor through ${setting}`);
  }
  return found;
}

// Debian's Chromium, found on PATH or through TICKROW_CHROMIUM. Its sandbox refuses to run as
// root, and some containers forbid what it needs for anyone (it then stops with "No usable
// sandbox"); there TICKROW_CHROMIUM_NO_SANDBOX=1 runs it without one. `options` go to
// puppeteer's launch (a profile folder of the test's own, say).
export async function launch(options = {}) {
  const executablePath = requireProgram('Chromium', 'TICKROW_CHROMIUM', ['chromium', 'chromium-browser'],
                                        'chromium');
  const root = process.getuid?.() === 0;
  const unsandboxed = root || process.env.TICKROW_CHROMIUM_NO_SANDBOX === '1';
  try {
    return await puppeteer.launch({
      executablePath,
      headless: true,
      protocolTimeout: 30000,
      args: unsandboxed ? ['--no-sandbox'] : [],
      ...options,
    });
  } catch (error) {
    const hint = /sandbox/i.test(error.message) && !unsandboxed
      ? ' Its sandbox cannot start here; TICKROW_CHROMIUM_NO_SANDBOX=1 runs it without one.'
      : '';
    throw new Error(`Chromium (${executablePath}) did not start.${hint}\n${error.message}`);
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

// What the game's tests ask of a tab, whichever engine and protocol drive it: goto(url),
// reload(), evaluate(fn, ...args) (fn runs in the page), screenshot() (a PNG), viewport()
// ({width, height} in CSS pixels and the screenshot's deviceScaleFactor), down(x, y) and up()
// (a finger, or where an engine's automation has none the mouse's button, at CSS pixels),
// type(text), press(key) and close(). This is a puppeteer page's; `finger` is how a finger
// touches there (the page's own touchscreen unless given).
export function tabOf(page, finger = {
  down: (x, y) => page.touchscreen.touchStart(x, y),
  up: () => page.touchscreen.touchEnd(),
}) {
  return {
    page,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    viewport: async () => ({ ...phone, ...page.viewport() }),
    down: finger.down,
    up: finger.up,
    type: (text) => page.keyboard.type(text, { delay: 20 }),
    press: (key) => page.keyboard.press(key),
    close: () => page.browser().close(),
  };
}

// The game's world (origin in the middle, y up) on a screen of that many pixels with the
// insets its screen keeps: the design size (720 x 1280 units, turned where the safe area is
// wider than tall) as large as it fits the safe area, the canvas taking the whole screen.
// `safe` is the middle of the safe area in the world, `top` and `bottom` the world heights of
// its top and bottom edges.
export function fit(width, height, insets = {}) {
  const { top = 0, right = 0, bottom = 0, left = 0 } = insets;
  const [safeWidth, safeHeight] = [width - left - right, height - top - bottom];
  const scale = safeWidth > safeHeight ? Math.min(safeWidth / 1280, safeHeight / 720)
                                       : Math.min(safeWidth / 720, safeHeight / 1280);
  return {
    scale,
    landscape: safeWidth > safeHeight,
    safe: [(left - right) / 2 / scale, (bottom - top) / 2 / scale],
    top: (height / 2 - top) / scale,
    bottom: (bottom - height / 2) / scale,
    x: (x) => width / 2 + x * scale,
    y: (y) => height / 2 - y * scale,
  };
}

export function near(colour, expected, tolerance = 36) {
  return colour && expected.every((value, i) => Math.abs(colour[i] - value) <= tolerance);
}

const gold = [0xf2, 0xb8, 0x4b];

// How close a text's ink must be to the width the game's font gives it, in screenshot pixels.
const fits = (drawn, expected) => Math.abs(drawn - expected) <= 4 + 0.05 * expected;

// The game in a tab (see tabOf), in design positions. Every wait that times out leaves its
// screenshot in the work folder.
export class Game {
  constructor(tab, work, viewport = phone, insets = {}) {
    this.tab = tab;
    this.work = work;
    this.resize(viewport, insets);
    this.lastShot = null;
  }

  // Where design positions are after the tab's viewport (or its insets) changed.
  resize(viewport, insets = {}) {
    const scaled = Object.fromEntries(Object.entries(insets).map(([side, inset]) =>
      [side, inset * viewport.deviceScaleFactor]));
    this.onScreen = fit(viewport.width, viewport.height, insets);
    this.inShot = fit(viewport.width * viewport.deviceScaleFactor,
                      viewport.height * viewport.deviceScaleFactor, scaled);
    this.landscape = this.onScreen.landscape;
  }

  // The world position `at` from the middle of the safe area, where the screens lay out their
  // parts that keep to the middle.
  safeAt([x, y]) {
    return [this.onScreen.safe[0] + x, this.onScreen.safe[1] + y];
  }

  // The world position `x` along the header, which keeps to the top of the safe area (the
  // options button and the back button are at -282).
  header(x) {
    return [x, this.onScreen.top - 72];
  }

  // The world position `y` above the foot of the safe area, where the banner and the toast keep.
  aboveFoot(x, y) {
    return [x, this.onScreen.bottom + y];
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
    await this.tab.down(this.onScreen.x(x), this.onScreen.y(y));
    await this.frames();
    await this.tab.up();
  }

  async shot() {
    this.lastShot = await this.tab.screenshot();
    return decodePng(this.lastShot);
  }

  colourAt(picture, x, y) {
    return picture.at(this.inShot.x(x), this.inShot.y(y));
  }

  // Waits until a screenshot shows what `check` looks for with the game at rest, and returns
  // that screenshot: it has to look the same as the one before it, so that nothing that moves
  // only in the drawing (a change of screens fading, a mark being set down) is caught half way.
  async until(what, check, timeout = 15000) {
    const end = Date.now() + timeout;
    let seen = null;  // the screenshot before, when it showed what `check` looks for
    for (;;) {
      const picture = await this.shot();
      const shows = check(picture);
      if (shows && seen && seen.equals(this.lastShot)) return picture;
      seen = shows ? this.lastShot : null;
      if (Date.now() > end) {
        const file = path.join(this.work, `waited-for-${what.replace(/\W+/g, '-')}.png`);
        writeFileSync(file, this.lastShot);
        assert.fail(`timed out waiting for ${what}${shows ? ' at rest' : ''} (the screen is in ${file})`);
      }
      if (!seen) await sleep(200);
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

  // How wide the game's font draws a text at a design size, in screenshot pixels.
  textWidth(text, size, bold) {
    const pixels = Math.round(size * this.inShot.scale);
    return this.tab.evaluate((text, font) => {
      const context = document.createElement('canvas').getContext('2d');
      context.font = font;
      return context.measureText(text).width;
    }, text, `${bold ? 'bold ' : ''}${pixels}px "Tickrow Sans"`);
  }

  // Waits until the text is drawn in the design rectangle: its ink as wide as the game's
  // font draws it. Returns that screenshot.
  async untilText(rect, text, size, bold, isInk, timeout) {
    const expected = await this.textWidth(text, size, bold);
    return this.until(`"${text}" drawn ${expected.toFixed(0)} pixels wide`,
                      (picture) => fits(this.inkWidth(picture, rect, isInk), expected), timeout);
  }

  async assertText(picture, rect, text, size, bold, isInk) {
    const expected = await this.textWidth(text, size, bold);
    const drawn = this.inkWidth(picture, rect, isInk);
    assert.ok(fits(drawn, expected),
              `"${text}" should be ${expected.toFixed(0)} pixels wide; the ink is ${drawn}`);
  }

  // Play beside its label, in the column upright and at the right turned.
  startScreen(picture) {
    return near(this.colourAt(picture, ...this.safeAt(this.landscape ? [480, 150] : [180, -40])),
                gold);
  }

  // "Got it" beside its label, at the foot of the notice's card.
  notice(picture) {
    return near(this.colourAt(picture, ...this.safeAt(this.landscape ? [380, -210] : [180, -310])),
                gold);
  }
}
