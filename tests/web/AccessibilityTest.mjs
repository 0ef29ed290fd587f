// What the game's screens say to screen readers in a browser: on the intro, the privacy notice,
// the start screen, the options, a 3x3 game, its result, the full-screen ad, a 5x5 game and the
// closed page, axe-core finds no violation of its rules, and Chromium's own accessibility tree
// holds what each shows, in reading order, with its states. The mirror's elements lie where
// the game draws theirs, the notice keeps the focus inside it, and the page's focus moved to a
// mirror element is the game's. The screens are reached as a screen reader reaches them, by
// pressing the mirror's elements by role and name.
//
//   node AccessibilityTest.mjs <chromium|firefox> <site folder> <work folder>
// Chromium's tree is read over its DevTools protocol, which Firefox's automation lacks; axe-core
// and the mirror are checked in both.
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { fit } from './Browser.mjs';
import { axeViolations, press, shows, treeLines, untilInPage } from './Accessible.mjs';
import { openSite } from './Engines.mjs';

const [engine, site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

let opened;
let tab;

before(async () => {
  opened = await openSite(engine, site, work);
  ({ tab } = opened);
});

after(() => opened?.close());

// The screen in view passes axe-core and, in Chromium, reads as `lines` up to the live region.
async function check(lines) {
  assert.deepEqual(await axeViolations(tab), []);
  if (engine !== 'chromium') return;
  const read = await treeLines(tab.page);
  assert.deepEqual(read.slice(0, read.indexOf('log')), lines);
}

// A quick game of two players that the opener wins along the top row, and the next one.
async function quickGame(rematch = true) {
  for (const cell of ['row 1, column 1', 'row 2, column 1', 'row 1, column 2', 'row 2, column 2',
                      'row 1, column 3'])
    await press(tab, 'button', `${cell}, empty`);
  if (rematch) await press(tab, 'button', 'Play again');
}

const cells = (n, word = () => 'empty') => Array.from({ length: n }, (_, r) => ['  row',
  ...Array.from({ length: n }, (_, c) => [
    `    gridcell "row ${r + 1}, column ${c + 1}, ${word(r, c)}"`,
    ...(word(r, c) === 'empty' ? [`      button "row ${r + 1}, column ${c + 1}, empty"`] : [])]).flat()]).flat();

const header = (title, second) => [
  'button "Options"', `heading "${title}" level 1`, 'button "Start over"', 'image "tick"',
  'paragraph "Player"', 'paragraph "vs"', `paragraph "${second}"`, 'image "cross"',
  'image "Player to move"', 'paragraph "wins 0"', 'paragraph "draws 0"', 'paragraph "wins 0"'];

test('the intro', async () => {
  await untilInPage(tab, 'the intro', () => document.querySelector('#access h1')?.textContent === 'Tickrow');
  await check(['heading "Tickrow" level 1', 'paragraph "Noughts and crosses, four in a row"']);
});

test('the privacy notice is a dialog that keeps the focus inside it', async () => {
  await untilInPage(tab, 'the notice', () => document.querySelector('#access [role="dialog"]') !== null);
  await check([
    'dialog "Your privacy" modal', '  heading "Your privacy" level 1',
    '  paragraph "Tickrow keeps your options, the players\' names and the chosen difficulty in two ' +
    'small files on this device, and nothing else. Nothing is sent anywhere: there are no accounts, ' +
    'no tracking and no analytics, and the ads are the game\'s own ads for its own modes."',
    '  button "Read the policy"', '  button "Got it"']);
  const seen = [];
  for (let i = 0; i < 4; i++) {
    await tab.press('Tab');
    seen.push(await untilInPage(tab, 'the focus inside the notice', () =>
      document.activeElement.closest('#access [role="dialog"]') !== null && document.activeElement.textContent));
  }
  assert.deepEqual(seen, ['Read the policy', 'Got it', 'Read the policy', 'Got it']);
});

test('the start screen, its buttons where the game draws them', async () => {
  await press(tab, 'button', 'Got it');
  await untilInPage(tab, 'the start screen', () => !document.querySelector('#access [role="dialog"]'));
  await check(['heading "Tickrow" level 1', 'button "Play"', 'button "Options"', 'button "Quit"']);
  const [drawn, placed] = await tab.evaluate(() => {
    const rect = document.getElementById('game').getBoundingClientRect();
    const play = [...document.querySelectorAll('#access [role="button"]')].find((e) => e.textContent === 'Play');
    const box = play.getBoundingClientRect();
    return [[rect.width, rect.height], [box.left, box.top, box.width, box.height]];
  });
  const design = fit(...drawn);  // the Play button: 440 x 110 at (0, -40)
  const expected = [design.x(-220), design.y(15), 440 * design.scale, 110 * design.scale];
  placed.forEach((value, i) => assert.ok(Math.abs(value - expected[i]) <= 1,
                                         `the Play button's place ${placed} is the drawn one's ${expected}`));
});

test('the options', async () => {
  await press(tab, 'button', 'Options');
  await untilInPage(tab, 'the options', () => document.querySelector('#access h1')?.textContent === 'Options');
  await check([
    'button "Back"', 'heading "Options" level 1', 'paragraph "Players"',
    'switch "Two players" unchecked', 'paragraph "1 P"', 'paragraph "Board"',
    'switch "5x5 board" unchecked', 'paragraph "3x3"', 'paragraph "Sound"', 'switch "Sound" checked',
    'paragraph "ON"', 'textbox "First player" = "Player"', 'textbox "Second player" = "Computer"',
    'button "Privacy policy"']);
  await press(tab, 'switch', 'Two players');
  await untilInPage(tab, 'two players on', () => [...document.querySelectorAll('#access [role="switch"]')]
    .find((e) => e.textContent === 'Two players').getAttribute('aria-checked') === 'true');
  await press(tab, 'button', 'Back');
});

test('a 3x3 game of two players', async () => {
  await press(tab, 'button', 'Play');
  await untilInPage(tab, 'the 3x3 board and its banner', () =>
    document.querySelectorAll('#access [role="gridcell"]').length === 9 &&
    [...document.querySelectorAll('#access p')].some((e) => e.textContent === 'Can you beat Hard?'));
  await check([...header('Noughts & Crosses', 'Computer'), 'grid "Board"', ...cells(3),
               'radiogroup "Difficulty"', '  radio "Easy" checked disabled',
               '  radio "Medium" unchecked disabled', '  radio "Hard" unchecked disabled',
               'paragraph "Ad"', 'paragraph "Can you beat Hard?"']);
});

test('a result, its won line said', async () => {
  await quickGame(false);
  await untilInPage(tab, 'the result', () => [...document.querySelectorAll('#access p')]
    .some((e) => e.textContent === 'Player Won !'));
  const words = { '0,0': 'tick in the winning line', '0,1': 'tick in the winning line',
                  '0,2': 'tick in the winning line', '1,0': 'cross', '1,1': 'cross' };
  await check([
    'button "Options" disabled', 'heading "Noughts & Crosses" level 1', 'button "Start over" disabled',
    'image "tick"', 'paragraph "Player"', 'paragraph "vs"', 'paragraph "Computer"', 'image "cross"',
    'paragraph "wins 0"', 'paragraph "draws 0"', 'paragraph "wins 0"', 'grid "Board"',
    ...cells(3, (r, c) => words[`${r},${c}`] ?? 'empty')
      .filter((line) => !line.includes('button')),
    'paragraph "Player Won !"', 'button "Play again"', 'paragraph "Ad"', 'paragraph "Can you beat Hard?"']);
  await press(tab, 'button', 'Play again');
});

test('the full-screen ad, a dialog with its close button', async () => {
  for (let game = 0; game < 4; game++) await quickGame();
  await untilInPage(tab, 'the ad', () => document.querySelector('#access [role="dialog"]') !== null);
  await check(['dialog "Ad" modal', '  paragraph "Ad"', '  button "Close the ad"',
               '  heading "Can you beat Hard?" level 1',
               '  paragraph "The computer never loses on Hard. Can you hold it to a draw?"']);
  await press(tab, 'button', 'Close the ad');
  await untilInPage(tab, 'the game again', () => !document.querySelector('#access [role="dialog"]'));
});

test('a 5x5 game, and the page\'s focus moved to the gear is the game\'s', async () => {
  await tab.evaluate(() => [...document.querySelectorAll('#access [role="button"]')]
    .find((e) => e.textContent === 'Options').focus());
  await tab.press('Enter');
  await untilInPage(tab, 'the options', () => document.querySelector('#access h1')?.textContent === 'Options');
  await press(tab, 'switch', '5x5 board');
  await press(tab, 'button', 'Back');
  await untilInPage(tab, 'the 5x5 board', () => document.querySelectorAll('#access [role="gridcell"]').length === 25);
  await check([...header('Four in a Row', 'Computer'), 'grid "Board"', ...cells(5),
               'paragraph "Four in a line wins"', 'paragraph "Ad"', 'paragraph "Can you beat Hard?"']);
  assert.equal(await shows(tab, 'button', 'row 5, column 5, empty'), true);
});

test('the closed page', async () => {
  await tab.press('Escape');
  await untilInPage(tab, 'the closed page', () => !document.getElementById('closed').hidden);
  assert.equal(await tab.evaluate(() => document.getElementById('access').hidden), true);
  assert.deepEqual(await axeViolations(tab), []);
});
