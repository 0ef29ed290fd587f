// Everything a pointer does in the game, done with the keyboard alone in a browser: Tab,
// Shift+Tab and the arrows move the game's focus (and the page's with it, onto the accessible
// mirror's element of what has it), Enter and Space press, typing goes into a name being edited,
// Escape is the back key. The privacy notice is read in full and closed, an option switched, a
// name typed, a difficulty chosen, a 3x3 move made, the board switched, five 5x5 games played to
// their results (the full-screen ad that comes after them closed by Escape), the game quit and
// started again from its closed page.
//
//   node KeyboardTest.mjs <chromium|firefox> <site folder> <work folder>
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { focused, said, shows, untilInPage } from './Accessible.mjs';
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

async function keys(...pressed) {
  for (const key of pressed) {
    if (key === 'Shift+Tab') {
      await tab.page.keyboard.down('Shift');
      await tab.page.keyboard.press('Tab');
      await tab.page.keyboard.up('Shift');
    } else {
      await tab.press(key);
    }
  }
}

// Tab until the page's focus is on the element of that role and name.
async function tabTo(role, name) {
  const wanted = `${role} "${name}"`;
  for (let presses = 0; presses < 40; presses++) {
    await keys('Tab');
    if (await focused(tab) === wanted) return;
  }
  assert.fail(`Tab never reached the ${wanted}; the focus is on ${await focused(tab)}`);
}

const lastSaid = async () => (await said(tab)).at(-1);

async function untilSaid(what, test) {
  return untilInPage(tab, what, (source) => {
    const lines = [...document.querySelectorAll('#access [role="log"] > *')].map((e) => e.textContent);
    return new RegExp(source).test(lines.at(-1)) && lines.at(-1);
  }, [test.source]);
}

test('the privacy notice: its policy opened, then closed', async () => {
  await untilInPage(tab, 'the notice', () => document.querySelector('#access [role="dialog"]') !== null);
  await tab.evaluate(() => {
    window.opened = [];
    window.open = (address) => {
      window.opened.push(address);
      return {};
    };
  });
  await tabTo('button', 'Read the policy');
  await keys('Enter');
  assert.deepEqual(await tab.evaluate(() => window.opened.map((address) => address.split('/').at(-1))),
                   ['privacy-policy.html']);
  await tabTo('button', 'Got it');
  await keys(' ');
  await untilInPage(tab, 'the start screen', () => !document.querySelector('#access [role="dialog"]'));
});

test('the options: the sound switched off and a name typed', async () => {
  await tabTo('button', 'Options');
  await keys('Enter');
  await tabTo('switch', 'Sound');
  await keys(' ');
  await untilInPage(tab, 'the sound off', () => document.querySelector('#access [aria-checked]') !== null &&
    [...document.querySelectorAll('#access [role="switch"]')].find((e) => e.textContent === 'Sound')
      .getAttribute('aria-checked') === 'false');
  await tabTo('textbox', 'First player');
  await keys('Enter');
  assert.equal(await focused(tab), 'input "First player"', 'the field typed in is named as the game\'s');
  await keys(...Array(6).fill('Backspace'));
  await tab.type('Zoë');
  await keys('Enter');
  await untilInPage(tab, 'the name in its field', () => [...document.querySelectorAll('#access [role="textbox"]')]
    .some((e) => e.getAttribute('aria-label') === 'First player' && e.textContent === 'Zoë'));
  await tabTo('button', 'Back');
  await keys('Enter');
  await untilInPage(tab, 'the start screen', () => document.querySelector('#access h1')?.textContent === 'Tickrow');
});

test('a 3x3 game: Hard chosen, and a move made with the arrows', async () => {
  await tabTo('button', 'Play');
  await keys('Enter');
  await tabTo('radio', 'Hard');
  await keys('Enter');
  await untilInPage(tab, 'Hard chosen', () => [...document.querySelectorAll('#access [role="radio"]')]
    .find((e) => e.textContent === 'Hard').getAttribute('aria-checked') === 'true');
  // From Hard, under the board's right column: up twice, then left, to the centre.
  await keys('ArrowUp');
  assert.equal(await focused(tab), 'button "row 3, column 3, empty"');
  await keys('ArrowUp', 'ArrowLeft', 'Enter');
  assert.equal(await focused(tab), 'gridcell "row 2, column 2, tick"');
  await untilSaid('the computer\'s reply', /^Computer puts a cross/);
  assert.ok((await said(tab)).includes('Zoë puts a tick in row 2, column 2.'));
});

test('the board switched, and five 5x5 games played to their results', async () => {
  await keys('Shift+Tab');
  await tabTo('button', 'Options');
  await keys('Enter');
  await tabTo('switch', 'Two players');
  await keys(' ');
  await tabTo('switch', '5x5 board');
  await keys(' ');
  await tabTo('button', 'Back');
  await keys('Enter');
  await untilInPage(tab, 'the 5x5 board', () => document.querySelectorAll('#access [role="gridcell"]').length === 25);
  for (let game = 1; game <= 5; game++) {
    // Whoever opens takes the top row, the other the row under it.
    await tabTo('button', 'row 1, column 1, empty');
    await keys('Enter', 'ArrowDown', 'Enter');
    for (let column = 2; column <= 4; column++) {
      await keys('ArrowUp', 'ArrowRight', 'Enter');
      if (column < 4) await keys('ArrowDown', 'Enter');
    }
    const result = await untilSaid('the result', / Won !$/);
    assert.equal(result, game % 2 === 1 ? 'Zoë Won !' : 'Computer Won !');
    await tabTo('button', 'Play again');
    await keys('Enter');
  }
});

test('the full-screen ad closed by Escape, and the game quit by it', async () => {
  await untilInPage(tab, 'the ad', () => document.querySelector('#access [role="dialog"]') !== null);
  assert.ok(await shows(tab, 'button', 'Close the ad'));
  assert.equal(await lastSaid(), 'Close the ad with the button at the top right, or the back key.');
  await keys('Escape');
  await untilInPage(tab, 'the game under the ad', () => !document.querySelector('#access [role="dialog"]'));
  assert.equal(await tab.evaluate(() => document.getElementById('closed').hidden), true);
  await keys('Escape');
  await untilInPage(tab, 'the closed page', () => !document.getElementById('closed').hidden);
});

test('the closed page: the game started again from its button', async () => {
  await keys('Tab');
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'again');
  await keys('Enter');
  await untilInPage(tab, 'the game again', () => document.querySelector('#access h1')?.textContent === 'Tickrow',
                    [], 20000);
});
