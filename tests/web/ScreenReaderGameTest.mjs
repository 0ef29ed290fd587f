// Both games played the way a blind player plays them with a phone's screen reader, in
// Chromium: every control is found in the browser's own accessibility tree by its role and name
// (never by where it is), pressed as a screen reader presses it (the browser's click of the
// element, which no pointer made), and what happened is read from the tree: the cells' names,
// the switches' states, and the polite live region that says each move and the result. A 3x3
// game against Hard, which never loses, then, with a name typed into its labelled field, a 5x5
// game of two players that the first wins.
//
//   node ScreenReaderGameTest.mjs <site folder> <work folder>
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openTab, serve, sleep } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

let serving;
let browser;
let page;

before(async () => {
  let address;
  ({ server: serving, address } = await serve(site));
  browser = await launch();
  page = await openTab(browser);
  await page.goto(address);
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

const query = (role, name) =>
  `::-p-aria(${name === undefined ? '' : `[name="${name.replace(/"/g, '\\"')}"]`}[role="${role}"])`;

// The node of that role and name in the accessibility tree, once there is one.
function find(role, name, timeout = 15000) {
  return page.waitForSelector(query(role, name), { timeout });
}

// What the tree says of a node and all it holds, as a screen reader is told it.
async function read(role, name) {
  const handle = await find(role, name);
  const node = await page.accessibility.snapshot({ root: handle, interestingOnly: false });
  await handle.dispose();
  return node;
}

function nodes(node, role) {
  return [...(node.role === role ? [node] : []), ...(node.children ?? []).flatMap((child) => nodes(child, role))];
}

// A screen reader's press, once the control takes one (a control the game has switched off
// says so in the tree).
async function press(role, name) {
  await until(`the ${role} "${name}" to take a press`, async () => !(await read(role, name)).disabled);
  const handle = await find(role, name);
  await handle.evaluate((element) => element.click());
  await handle.dispose();
}

// What the live region has said, oldest first.
async function heard() {
  return nodes(await read('log'), 'paragraph').map((line) => line.children.map((text) => text.name).join(''));
}

async function until(what, check, timeout = 15000) {
  for (const end = Date.now() + timeout; ;) {
    const found = await check();
    if (found) return found;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

async function checked(role, name) {
  return (await read(role, name)).checked === true;
}

// The names of the board's cells, row by row.
async function cells() {
  return nodes(await read('grid', 'Board'), 'gridcell').map((cell) => cell.name);
}

const results = /^(.+ Won !|It's a Tie !)$/;

test('a 3x3 game against Hard, to its result', async () => {
  await press('button', 'Got it');
  await press('button', 'Play');
  await press('radio', 'Hard');
  await until('Hard chosen', () => checked('radio', 'Hard'));
  assert.equal(await checked('radio', 'Easy'), false);
  const played = [];
  // The centre, then the corners, then the edges: whatever is still empty.
  const order = [[2, 2], [1, 1], [1, 3], [3, 1], [3, 3], [1, 2], [2, 1], [2, 3], [3, 2]];
  for (;;) {
    const board = await cells();
    const [row, column] = order.find(([r, c]) => board.includes(`row ${r}, column ${c}, empty`));
    await press('button', `row ${row}, column ${column}, empty`);
    played.push(`Player puts a tick in row ${row}, column ${column}.`);
    const after = await until('the computer\'s reply or the result', async () => {
      const lines = await heard();
      const last = lines[lines.length - 1];
      return (last.startsWith('Computer puts') || results.test(last)) && lines;
    });
    if (results.test(after[after.length - 1])) break;
  }
  const lines = await heard();
  const result = lines[lines.length - 1];
  assert.match(result, /^(Computer Won !|It's a Tie !)$/, 'Hard never loses');
  for (const move of played.slice(-2)) assert.ok(lines.includes(move), `"${move}" was said`);
  assert.ok(lines.includes('Computer is thinking'));
  assert.ok(nodes(await read('grid', 'Board'), 'button').length === 0, 'no cell takes a press now');
});

test('a 5x5 game of two players, a name typed in its field, won by the first', async () => {
  await press('button', 'Play again');
  await press('button', 'Options');
  for (const option of ['Two players', '5x5 board']) {
    await press('switch', option);
    await until(`${option} on`, () => checked('switch', option));
  }
  await press('textbox', 'First player');
  // The field being edited is the one the phone's keyboard types in, named as the game's field.
  await until('the field to type in', async () => {
    const focused = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
    return focused === 'First player';
  });
  for (let i = 0; i < 'Player'.length; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Zoë', { delay: 20 });
  await page.keyboard.press('Enter');
  await until('the name in its field', async () => (await read('textbox', 'First player')).value === 'Zoë');
  await press('button', 'Back');
  await until('the 5x5 board', async () => (await cells()).length === 25);
  for (const [row, column] of [[1, 1], [2, 1], [1, 2], [2, 2], [1, 3], [2, 3], [1, 4]])
    await press('button', `row ${row}, column ${column}, empty`);
  const lines = await until('the result', async () => {
    const said = await heard();
    return results.test(said[said.length - 1]) && said;
  });
  assert.equal(lines[lines.length - 1], 'Zoë Won !');
  assert.equal(lines[lines.length - 2], 'Zoë puts a tick in row 1, column 4.');
  assert.ok((await cells()).includes('row 1, column 1, tick in the winning line'));
});
