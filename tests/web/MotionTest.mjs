// Reduced motion in the browser, as the player's system asks for it through the browser's
// prefers-reduced-motion: read as the page starts, and followed when it changes. Opening and
// closing the options over the start screen fades where motion is not reduced, a dozen frames
// or so; where it is, the page paints the change in a frame or two and rests.
//
//   node MotionTest.mjs <site folder> <work folder>
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, launch, near, openTab, serve, sleep, tabOf } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const panelLight = [0x3a, 0x4b, 0x75];

// Counts the page's tasks that painted the canvas: each frame of the game paints in one.
function countPaintedFrames() {
  window.paintedFrames = 0;
  let counted = false;
  const context = CanvasRenderingContext2D.prototype;
  for (const name of ['fillRect', 'clearRect', 'fill', 'stroke', 'drawImage', 'fillText']) {
    const paint = context[name];
    context[name] = function (...args) {
      if (!counted) {
        counted = true;
        window.paintedFrames += 1;
        setTimeout(() => { counted = false; }, 0);
      }
      return paint.apply(this, args);
    };
  }
}

let serving;
let address;
let browser;
let page;
let game;

const reduce = (wanted) =>
  page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: wanted ? 'reduce' : 'no-preference' }]);

// The frames painted from a tap's lift until the page has rested well past any fade.
async function framesPaintedBy(x, y, what, shows) {
  await game.tab.down(game.onScreen.x(x), game.onScreen.y(y));
  await game.frames(12);  // the pressed tint has settled
  await page.evaluate(() => { window.paintedFrames = 0; });
  await game.tab.up();
  await sleep(1000);
  const painted = await page.evaluate(() => window.paintedFrames);
  await game.until(what, shows);
  return painted;
}

const optionsShown = (p) => near(game.colourAt(p, 140, -40), panelLight);
const openOptions = () => framesPaintedBy(0, -190, 'the options', optionsShown);
const closeOptions = () => framesPaintedBy(...game.header(-282), 'the start screen', (p) => game.startScreen(p));

before(async () => {
  ({ server: serving, address } = await serve(site));
  browser = await launch();
  page = await openTab(browser, countPaintedFrames);
  game = new Game(tabOf(page), work);
  await reduce(true);
  await page.goto(address);
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

// Closing the options is the plainest change to count: its back button goes with them, so no
// tint moves meanwhile (opening them, the gear's tint still eases back under them).
test('with reduced motion asked for from the start, screens change without a fade', async () => {
  await game.until('the privacy notice', (p) => game.notice(p), 20000);
  await game.tap(0, -310);  // Got it
  await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
  await openOptions();
  const closed = await closeOptions();
  assert.ok(closed <= 3, `painted ${closed} frames`);
});

test('once the player no longer asks, they fade; asked again, they no longer do', async () => {
  await reduce(false);
  const opened = await openOptions();
  const closed = await closeOptions();
  // 200 ms of fading at 60 frames a second, give or take a frame the browser drops.
  assert.ok(opened >= 8 && closed >= 8, `painted ${opened} and ${closed} frames`);
  await reduce(true);
  await openOptions();
  const again = await closeOptions();
  assert.ok(again <= 3, `painted ${again} frames`);
});
