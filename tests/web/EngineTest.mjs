// The game played the same way in each of the three browser engines phones use (Engines.mjs
// says how each is driven): the intro and the privacy notice, a 3x3 game against Hard to its
// result, a name typed, a reload that keeps the options, a 5x5 game to a win, and a save into
// full storage. The steps build on each other, so they run in order in one tab.
//
//   node EngineTest.mjs <chromium|firefox|webkit> <site folder> <work folder>
// The work folder gets a screenshot of every wait that timed out, and what the engine said.
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, near, serve } from './Browser.mjs';
import { openEngine } from './Engines.mjs';

const [engine, site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

// Colours of the game (as drawn, within a tolerance).
const gold = [0xf2, 0xb8, 0x4b];
const panel = [0x2b, 0x3a, 0x5e];
const panelLight = [0x3a, 0x4b, 0x75];
const teal = [[0x3c, 0xc8, 0xa0], [0x25, 0x96, 0x77]];
const coral = [[0xf0, 0x61, 0x6d]];
const cream = (c) => c[0] > 200 && c[1] > 200 && c[2] > 190;
const golden = (c) => near(c, gold, 60);
// Where the first name's text is, in design positions: centre, then size.
const firstName = [140, -40, 296, 76];
const result = [0, -407, 580, 60];

let serving;
let address;
let tab;
let game;

// The first name's field, and beside it the names' panel where a board would have a tile.
const optionsScreen = (p) => near(game.colourAt(p, 140, -40), panelLight) &&
                             near(game.colourAt(p, -200, 20), panel, 8);
const resultCard = (p) => near(game.colourAt(p, 280, -450), panel, 20);
// Two lines of the toast, on the banner's strip at the foot of the safe area.
const toastLines = () => [...game.aboveFoot(0, 158), 600, 60];
const toast = (p) => game.share(p, toastLines(), [panelLight]) > 0.5 &&
                     game.shareOf(p, toastLines(), cream) > 0.01;

const storedOptions = async () => {
  const value = await tab.evaluate(() => localStorage.getItem('tickrow/Options.txt'));
  assert.ok(value, 'the options are stored');
  return Buffer.from(value, 'base64');
};

async function untilStored(text) {
  for (const end = Date.now() + 10000; ;) {
    if ((await storedOptions()).includes(Buffer.from(text))) return;
    if (Date.now() > end) assert.fail(`the stored options never held ${text}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

before(async () => {
  ({ server: serving, address } = await serve(site));
  tab = await openEngine(engine, work);
  game = new Game(tab, work, await tab.viewport());
});

after(async () => {
  await tab?.close();
  serving?.kill();
});

test('the intro gives way to the start screen and the privacy notice, which closes', async () => {
  await tab.goto(address);
  await game.until('the intro', (p) => game.share(p, [0, 0, 600, 130], [[0xf4, 0xf1, 0xe8]]) > 0.05);
  await game.until('the privacy notice', (p) => game.notice(p), 15000);
  await game.tap(0, -310);  // Got it
  await game.until('the start screen without the notice', (p) => game.startScreen(p) && !game.notice(p));
});

test('a 3x3 game against Hard ends in the result card', async () => {
  await game.tap(0, -40);  // Play
  await game.until('the 3x3 board', (p) => near(game.colourAt(p, 0, -40), panelLight));
  await game.tap(220, -430);  // Hard
  await game.tap(0, -40);  // the centre cell
  const answered = await game.until('the computer\'s answer', (p) => game.share(p, [-198, 158, 150, 150], coral) > 0.03);
  assert.ok(game.share(answered, [0, -40, 150, 150], teal) > 0.05, 'a tick in the tapped cell');
  await game.tap(198, 158);  // top right
  await game.until('the block in the bottom left', (p) => game.share(p, [-198, -238, 150, 150], coral) > 0.03);
  await game.tap(0, -238);  // bottom middle; Hard wins down the left column
  const shown = await game.until('the result card', resultCard);
  await game.assertText(shown, result, 'Computer Won !', 42, true, cream);
});

test('a name typed and a switched option are saved', async () => {
  await game.tap(0, -515);  // Play again, which takes the result card away
  await game.until('the next game', (p) => !resultCard(p));
  // The computer opens it, and until its mark is down the gear is faded and takes no press.
  await game.until('the gear taking presses', (p) => near(game.colourAt(p, ...game.header(-282 - 40)), panel, 5));
  await game.tap(...game.header(-282));  // the options
  await game.until('the options screen', optionsScreen);
  await game.tap(140, -40);  // the first player's name
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'keyboard',
               'the tap gave the hidden field the focus, which brings up a phone\'s keyboard');
  for (let i = 0; i < 'Player'.length; i++) await tab.press('Backspace');
  await tab.type('Zoë');
  await game.untilText(firstName, 'Zoë', 32, false, cream);
  await tab.press('Enter');
  await game.tap(110, 150);  // sound off
  await game.tap(...game.header(-282));  // back, which saves
  await untilStored('Zoë');
});

test('after a reload the name and the option are still there and the notice stays away', async () => {
  await tab.reload();
  const start = await game.until('the start screen', (p) => game.startScreen(p), 15000);
  assert.ok(!game.notice(start), 'the notice does not come back');
  await game.tap(0, -190);  // the options
  const options = await game.until('the options screen', optionsScreen);
  await game.assertText(options, firstName, 'Zoë', 32, false, cream);
  await game.assertText(options, [240, 150, 120, 60], 'OFF', 32, true, golden);
});

test('a 5x5 game of two players ends with a win', async () => {
  await game.tap(110, 390);  // two players
  await game.tap(110, 270);  // 5x5
  await game.tap(...game.header(-282));  // back
  await game.until('the start screen', (p) => game.startScreen(p));
  await game.tap(0, -40);  // Play
  const cell = (r, c) => [(c - 2) * 130, -22 + (2 - r) * 130];
  await game.until('the 5x5 board', (p) => near(game.colourAt(p, ...cell(0, 0)), panelLight));
  for (const [r, c] of [[0, 0], [1, 0], [0, 1], [1, 1], [0, 2], [1, 2], [0, 3]]) await game.tap(...cell(r, c));
  const won = await game.until('the result card', resultCard);
  await game.assertText(won, result, 'Zoë Won !', 42, true, cream);
  // The won line's marks are green, brighter than a plain tick's teal (even under the shade),
  // once their pictures have come.
  const green = (c) => c[1] > 1.3 * c[2] && c[1] > 1.5 * c[0];
  const lit = await game.until('the won line lit', (p) => game.shareOf(p, [...cell(0, 0), 100, 100], green) > 0.05);
  assert.equal(game.shareOf(lit, [...cell(0, 4), 100, 100], green), 0, 'only the won line');
});

test('a save into full storage is reported and the game goes on', async () => {
  await tab.reload();
  await game.until('the start screen', (p) => game.startScreen(p), 15000);
  assert.ok(!toast(await game.shot()), 'no toast before');
  await tab.evaluate(() => {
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
  const before = await storedOptions();
  await game.tap(0, -190);  // the options
  await game.until('the options screen', optionsScreen);
  await game.tap(110, 150);  // the sound on again
  await game.tap(...game.header(-282));  // back, which cannot save
  await game.until('the start screen and the toast that tells why', (p) => game.startScreen(p) && toast(p));
  assert.deepEqual(await storedOptions(), before, 'the stored options are as they were');
  assert.deepEqual(await tab.evaluate(() => Object.keys(localStorage).filter((key) => key.endsWith('.tmp'))),
                   [], 'and no unfinished save is left');
  await tab.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('filler ')) localStorage.removeItem(key);
  });
});
