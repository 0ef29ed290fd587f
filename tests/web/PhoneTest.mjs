// The browser build played as a phone would play it: Debian's Chromium, headless, driven over
// its DevTools protocol, with a portrait phone screen, touch and a device pixel ratio of 3.
// The steps build on each other (the settings of one are what the next one finds), so they
// run in order in one browser.
//
//   node PhoneTest.mjs <site folder> <work folder>
// The work folder gets a screenshot of every wait that timed out.
import { once } from 'node:events';
import { mkdirSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, openTab, phone, serve } from './Browser.mjs';
import { decodePng } from './Png.mjs';

const site = process.argv[2];
const work = process.argv[3];
mkdirSync(work, { recursive: true });

// Colours of the game (as drawn, within a tolerance).
const gold = [0xf2, 0xb8, 0x4b];
const panel = [0x2b, 0x3a, 0x5e];
const teal = [[0x3c, 0xc8, 0xa0], [0x25, 0x96, 0x77]];
const coral = [[0xf0, 0x61, 0x6d]];
const cream = (c) => c[0] > 200 && c[1] > 200 && c[2] > 190;

let serving;
let address;
let browser;
let page;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The design canvas (720 x 1280, origin in the middle, y up) letterboxed into the screen.
function fit(width, height) {
  const scale = Math.min(width / 720, height / 1280);
  return {
    scale,
    x: (x) => (width - 720 * scale) / 2 + (x + 360) * scale,
    y: (y) => (height - 1280 * scale) / 2 + (640 - y) * scale,
  };
}
const onScreen = fit(phone.width, phone.height);
const inShot = fit(phone.width * phone.deviceScaleFactor, phone.height * phone.deviceScaleFactor);

async function tap(x, y) {
  await page.touchscreen.tap(onScreen.x(x), onScreen.y(y));
  await sleep(120);
}

let lastShot = null;
async function shot() {
  lastShot = Buffer.from(await page.screenshot({ type: 'png' }));
  return decodePng(lastShot);
}

function near(colour, expected, tolerance = 36) {
  return colour && expected.every((value, i) => Math.abs(colour[i] - value) <= tolerance);
}

function colourAt(picture, x, y) {
  return picture.at(inShot.x(x), inShot.y(y));
}

// The share of a design rectangle's pixels that pass a test.
function shareOf(picture, [cx, cy, w, h], passes) {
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
function share(picture, rect, colours) {
  return shareOf(picture, rect, (pixel) => colours.some((colour) => near(pixel, colour)));
}

// How wide the ink of a text is inside a design rectangle, in screenshot pixels.
function inkWidth(picture, [cx, cy, w, h], isInk) {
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
function textWidth(text, size, bold) {
  const pixels = Math.round(size * inShot.scale);
  return page.evaluate((text, font) => {
    const context = document.createElement('canvas').getContext('2d');
    context.font = font;
    return context.measureText(text).width;
  }, text, `${bold ? 'bold ' : ''}${pixels}px "Tickrow Sans"`);
}

async function assertText(picture, rect, text, size, bold, isInk) {
  const expected = await textWidth(text, size, bold);
  const drawn = inkWidth(picture, rect, isInk);
  assert.ok(Math.abs(drawn - expected) <= 4 + 0.05 * expected,
            `"${text}" should be ${expected.toFixed(0)} pixels wide; the ink is ${drawn}`);
}

// Waits until a screenshot shows what `check` looks for, and returns that screenshot.
async function until(what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const picture = await shot();
    if (check(picture)) return picture;
    if (Date.now() > end) {
      const file = path.join(work, `waited-for-${what.replace(/\W+/g, '-')}.png`);
      writeFileSync(file, lastShot);
      assert.fail(`timed out waiting for ${what} (the screen is in ${file})`);
    }
    await sleep(200);
  }
}

const startScreen = (picture) => near(colourAt(picture, 180, -40), gold);  // Play
const notice = (picture) => near(colourAt(picture, 180, -310), gold);  // "Got it"

async function storedOptions() {
  const value = await page.evaluate(() => localStorage.getItem('tickrow/Options.txt'));
  assert.ok(value, 'the options are stored');
  return Buffer.from(value, 'base64');
}

// Counts the sounds the game starts through Web Audio.
function countSounds() {
  window.soundsStarted = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted++;
    return start.apply(this, args);
  };
}

before(async () => {
  ({ server: serving, address } = await serve(site));
  browser = await launch();
  page = await openTab(browser, countSounds);
  page.on('console', (message) => console.log(`page says: ${message.text()}`));
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

test('the intro gives way to the start screen and the privacy notice, which closes', async () => {
  // A page before the game, for the back gesture to return to at the end.
  await page.goto(address + 'privacy-policy.html');
  await page.goto(address);
  const intro = await until('the intro', (p) => share(p, [0, 0, 600, 130], [[0xf4, 0xf1, 0xe8]]) > 0.05);
  assert.ok(!notice(intro) && !startScreen(intro), 'the intro shows no start screen yet');
  await until('the privacy notice', notice, 10000);
  await tap(0, -310);  // Got it
  await until('the start screen without the notice', (p) => startScreen(p) && !notice(p));
});

test('a 3x3 game against Hard, played with taps, ends in the result card', async () => {
  await tap(0, -40);  // Play
  await until('the 3x3 board', (p) => near(colourAt(p, 0, -40), [0x3a, 0x4b, 0x75]));
  await tap(220, -430);  // Hard
  await tap(0, -40);  // the centre cell
  const answered = await until('the computer\'s answer', (p) => share(p, [-198, 158, 150, 150], coral) > 0.03);
  assert.ok(share(answered, [0, -40, 150, 150], teal) > 0.05, 'a tick in the tapped cell');
  assert.equal(share(answered, [198, 158, 150, 150], teal), 0, 'nothing in a cell not tapped');
  assert.ok(await page.evaluate(() => window.soundsStarted) >= 1, 'the move was heard');

  await tap(198, 158);  // top right
  await until('the block in the bottom left', (p) => share(p, [-198, -238, 150, 150], coral) > 0.03);
  await tap(0, -238);  // bottom middle; Hard wins down the left column
  const result = await until('the result card', (p) => near(colourAt(p, 280, -450), panel, 20));
  await assertText(result, [0, -407, 580, 60], 'Computer Won !', 42, true, cream);
});

test('a name typed on the phone\'s keyboard and a switched option are saved', async () => {
  await tap(0, -515);  // Play again, which takes the result card away
  await until('the next game', (p) => !near(colourAt(p, 280, -450), panel, 20));
  await tap(-290, 560);  // the options
  await until('the options screen', (p) => near(colourAt(p, 140, -40), [0x3a, 0x4b, 0x75]));
  await tap(140, -40);  // the first player's name
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard',
               'the tap gave the hidden field the focus, which opens the phone\'s keyboard');
  for (let i = 0; i < 'Player'.length; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Zoë', { delay: 30 });
  // The back gesture ends the edit and closes the keyboard, as the game's back key does while
  // a name is edited; the page stays.
  await page.evaluate(() => history.back());
  await sleep(300);
  assert.notEqual(await page.evaluate(() => document.activeElement.id), 'keyboard',
                  'the back gesture ended the edit and closed the keyboard');
  assert.equal(page.url(), address);
  const typed = await shot();
  await assertText(typed, [140, -40, 296, 76], 'Zoë', 32, false, cream);

  // The second name with an accent composed the way a phone's keyboard composes it.
  await tap(140, -180);
  for (let i = 0; i < 'Computer'.length; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Ren');
  const keyboard = await page.createCDPSession();
  await keyboard.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
  await keyboard.send('Input.imeSetComposition', { text: 'é', selectionStart: 1, selectionEnd: 1 });
  await keyboard.send('Input.insertText', { text: 'é' });
  await page.keyboard.type('e');
  await page.keyboard.press('Enter');
  await sleep(200);
  await assertText(await shot(), [140, -180, 296, 76], 'Renée', 32, false, cream);
  // The privacy link opens the policy that ships with the game, in a new tab.
  const [policy] = await Promise.all([
    browser.waitForTarget((target) => target.url() === address + 'privacy-policy.html', { timeout: 5000 }),
    tap(0, -400),
  ]);
  await (await policy.page())?.close();
  await page.bringToFront();

  await tap(110, 150);  // sound off
  await tap(-290, 560);  // back, which saves
  await sleep(300);
  const stored = await storedOptions();
  assert.ok(stored.includes(Buffer.from('Zoë')), 'the new name is in the stored options');
  assert.ok(stored.includes(Buffer.from('Renée')), 'and the composed one');
});

test('after a reload the name and options are still there and the notice stays away', async () => {
  await page.reload();
  const start = await until('the start screen', startScreen, 10000);
  assert.ok(!notice(start), 'the notice does not come back');
  await tap(0, -190);  // the options
  const options = await until('the options screen', (p) => near(colourAt(p, 140, -40), [0x3a, 0x4b, 0x75]));
  await assertText(options, [140, -40, 296, 76], 'Zoë', 32, false, cream);
  await assertText(options, [240, 150, 120, 60], 'OFF', 32, true, (c) => near(c, gold, 60));
});

test('a 5x5 game of two players ends with a win', async () => {
  await tap(110, 390);  // two players
  await tap(110, 270);  // 5x5
  await tap(-290, 560);  // back
  await until('the start screen', startScreen);
  await tap(0, -40);  // Play
  const cell = (r, c) => [(c - 2) * 124, -40 + (2 - r) * 124];
  await until('the 5x5 board', (p) => near(colourAt(p, ...cell(0, 0)), [0x3a, 0x4b, 0x75]));
  for (const [r, c] of [[0, 0], [1, 0], [0, 1], [1, 1], [0, 2], [1, 2], [0, 3]]) await tap(...cell(r, c));
  const won = await until('the result card', (p) => near(colourAt(p, 280, -450), panel, 20));
  await assertText(won, [0, -407, 580, 60], 'Zoë Won !', 42, true, cream);
  // The won line's marks are green, brighter than a plain tick's teal (even under the shade).
  const green = (c) => c[1] > 1.3 * c[2] && c[1] > 1.5 * c[0];
  const greenShare = (rect) => shareOf(won, rect, green);
  assert.ok(greenShare([...cell(0, 0), 100, 100]) > 0.05, 'the won line lights up');
  assert.equal(greenShare([...cell(0, 4), 100, 100]), 0, 'only the won line');
});

test('the back gesture reaches the game: its back key quits and the page is left', async () => {
  await page.evaluate(() => history.back());
  const end = Date.now() + 10000;
  while (!page.url().endsWith('privacy-policy.html')) {
    if (Date.now() > end) assert.fail(`still on ${page.url()}`);
    await sleep(100);
  }
  const stored = await storedOptions();
  assert.ok(stored.includes(Buffer.from('Zoë')), 'the options are kept');
});

test('Quit shows the closed page, and the game starts again from it', async () => {
  await page.goto(address);
  await until('the start screen', startScreen, 10000);
  await tap(0, -340);  // Quit
  await page.waitForSelector('#closed:not([hidden])', { timeout: 5000 });
  assert.equal(await page.$eval('#game', (canvas) => canvas.hidden), true);
  await Promise.all([page.waitForNavigation(), page.tap('#again')]);
  await until('the start screen again', startScreen, 10000);
});

test('leaving the page with the options open keeps the change', async () => {
  await tap(0, -190);  // the options
  await until('the options screen', (p) => near(colourAt(p, 140, -40), [0x3a, 0x4b, 0x75]));
  const before = await storedOptions();
  await tap(110, 150);  // the sound back on
  await page.goto(address + 'privacy-policy.html');
  const after = await storedOptions();
  assert.notDeepEqual(after, before, 'the options were saved as the page went');
  await page.goto(address);
  await until('the start screen', startScreen, 10000);
});

test('full storage is reported and the game goes on', async () => {
  await page.evaluate(() => {
    // Every byte the browser lets the site keep, taken.
    for (let size = 1 << 20, n = 0; size >= 1; size >>= 1) {
      for (;;) {
        try {
          localStorage.setItem(`filler ${n++}`, 'x'.repeat(size));
        } catch {
          break;
        }
      }
    }
  });
  const said = [];
  const listen = (message) => said.push(message.text());
  page.on('console', listen);
  await tap(0, -190);  // the options
  await until('the options screen', (p) => near(colourAt(p, 140, -40), [0x3a, 0x4b, 0x75]));
  await tap(110, 150);  // the sound off again
  await tap(-290, 560);  // back, which cannot save
  await until('the start screen', startScreen);
  page.off('console', listen);
  assert.ok(said.some((text) => text.includes('could not be saved') && text.includes('full')),
            `the player is told why: ${said.join(' | ')}`);
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('filler ')) localStorage.removeItem(key);
  });
});

test('with no network the game still starts, from its offline copy', async () => {
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  });
  assert.ok(controlled, 'the page is served by the service worker');
  serving.kill();
  await once(serving, 'exit');
  await page.setOfflineMode(true);
  await page.reload();
  await until('the start screen, offline', startScreen, 10000);
});
