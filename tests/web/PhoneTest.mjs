// The browser build played as a phone would play it: Debian's Chromium, headless, driven over
// its DevTools protocol, with a portrait phone screen, touch and a device pixel ratio of 3.
// The steps build on each other (the settings of one are what the next one finds), so they
// run in order in one browser.
//
//   node PhoneTest.mjs <site folder> <work folder>
// The work folder gets a screenshot of every wait that timed out.
import { once } from 'node:events';
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, launch, near, openTab, phone, serve, tabOf } from './Browser.mjs';

const site = process.argv[2];
const work = process.argv[3];
mkdirSync(work, { recursive: true });
// Every request the site's server answers, one a line: method, path and status.
const requests = path.join(work, 'requests.txt');
rmSync(requests, { force: true });

// Colours of the game (as drawn, within a tolerance).
const gold = [0xf2, 0xb8, 0x4b];
const night = [0x14, 0x1d, 0x33];  // the page's own background
const navy = [0x1e, 0x2a, 0x47];  // the screens' background
const panel = [0x2b, 0x3a, 0x5e];
const panelLight = [0x3a, 0x4b, 0x75];
const teal = [[0x3c, 0xc8, 0xa0], [0x25, 0x96, 0x77]];
const coral = [[0xf0, 0x61, 0x6d]];
const cream = (c) => c[0] > 200 && c[1] > 200 && c[2] > 190;
// An empty name field's placeholder: white, faint, on the field's panel.
const placeholderInk = (c) => c[0] > 110 && c[0] < 190 && c[2] > 140;
// Where the names' text is, in design positions: centre, then size.
const firstName = [140, -40, 296, 76];
const secondName = [140, -180, 296, 76];

let serving;
let address;
let browser;
let page;
let game;

const optionsScreen = (p) => near(game.colourAt(p, 140, -40), panelLight);
const resultCard = (p) => near(game.colourAt(p, 280, -450), panel, 20);

async function storedOptions() {
  const value = await page.evaluate(() => localStorage.getItem('tickrow/Options.txt'));
  assert.ok(value, 'the options are stored');
  return Buffer.from(value, 'base64');
}

// Waits until the stored options hold every one of the texts.
async function untilStored(...texts) {
  const end = Date.now() + 10000;
  for (;;) {
    const stored = await storedOptions();
    if (texts.every((text) => stored.includes(Buffer.from(text)))) return stored;
    if (Date.now() > end) assert.fail(`the stored options never held ${texts.join(', ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function untilStoredChanges(before) {
  await page.waitForFunction((before) => localStorage.getItem('tickrow/Options.txt') !== before,
                             { timeout: 10000 }, before.toString('base64'));
}

const editing = () => page.evaluate(() => document.getElementById('keyboard').dataset.editing === 'yes');

// Runs in every document before the page's own scripts: counts what the page does, and notes
// the event being handled whenever it focuses a field or opens a tab (a phone shows its
// keyboard, and lets a page open a tab, only while the player's own touch is handled).
function watchThePage() {
  window.soundsStarted = 0;
  // Whether the game's first frame had been drawn when each audio context was made.
  window.audioMadeAfterFirstFrame = [];
  const Audio = window.AudioContext;
  window.AudioContext = function (...args) {
    window.audioMadeAfterFirstFrame.push(performance.getEntriesByName('tickrow first frame').length > 0);
    return new Audio(...args);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.soundsStarted++;
    return start.apply(this, args);
  };
  const during = () => (window.event ? window.event.type : 'no event');
  window.focusedDuring = [];
  const focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function (...args) {
    window.focusedDuring.push(during());
    return focus.apply(this, args);
  };
  window.openedDuring = [];
  const open = window.open;
  window.open = function (...args) {
    window.openedDuring.push(during());
    return open.apply(this, args);
  };
  window.keepAsked = 0;
  const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = function (...args) {
    window.keepAsked++;
    return persist.apply(this, args);
  };
  addEventListener('pageshow', (event) => {
    if (event.persisted && document.getElementById('game')) {
      sessionStorage.restored = Number(sessionStorage.restored || 0) + 1;
    }
  });
}

before(async () => {
  ({ server: serving, address } = await serve(site, '--log', requests));
  browser = await launch();
  page = await openTab(browser, watchThePage);
  page.on('console', (message) => console.log(`page says: ${message.text()}`));
  game = new Game(tabOf(page), work);
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

test('the intro gives way to the start screen and the privacy notice, which closes', async () => {
  // A page before the game, for the back gesture to return to at the end.
  await page.goto(address + 'privacy-policy.html');
  await page.goto(address);
  const intro = await game.until('the intro', (p) => game.share(p, [0, 0, 600, 130], [[0xf4, 0xf1, 0xe8]]) > 0.05);
  assert.ok(!game.notice(intro) && !game.startScreen(intro), 'the intro shows no start screen yet');
  await game.until('the privacy notice', (p) => game.notice(p), 10000);
  // Making it takes a slow phone a tenth of a second, which the first frame does not wait for.
  assert.deepEqual(await page.evaluate(() => window.audioMadeAfterFirstFrame), [true],
                   'one audio context, made after the first frame');
  // A browser's back button skips a history entry made before the player touched the page;
  // the game's entry for the back gesture comes with the first touch.
  const entries = await page.evaluate(() => [history.length, history.state?.tickrow]);
  assert.equal(entries[1], 'base', 'no entry of the game\'s own before a touch');
  await game.tap(0, -310);  // Got it
  await game.until('the start screen without the notice', (p) => game.startScreen(p) && !game.notice(p));
  assert.deepEqual(await page.evaluate(() => [history.length, history.state?.tickrow]),
                   [entries[0] + 1, 'game'], 'the touch made the game\'s entry');
});

test('the canvas fills the screen at its device pixels, turned and at another pixel ratio', async () => {
  const turned = { ...phone, width: phone.height, height: phone.width };
  const another = { ...phone, width: 412, height: 915, deviceScaleFactor: 2.625 };
  for (const viewport of [turned, another]) {
    await page.setViewport(viewport);
    game.resize(viewport);
    const what = `${viewport.width}x${viewport.height} at ${viewport.deviceScaleFactor}`;
    const shown = await game.until(`the start screen at ${what}`, (p) => game.startScreen(p));
    const canvas = await page.$eval('#game', (canvas) => [canvas.width, canvas.height]);
    assert.deepEqual(canvas, [shown.width, shown.height], `at ${what} the canvas has the screen's pixels`);
    // The canvas fills the screen: its background reaches the edges where a bar stood beside
    // the design size, turned at the left and on the narrower screen at the top.
    const corner = viewport === turned ? [-600, 320] : [-340, 600];
    assert.ok(near(game.colourAt(shown, ...corner), navy, 12), `the screen's corner at ${what}`);
    const edge = viewport === turned ? [2, shown.height / 2] : [shown.width / 2, 2];
    assert.ok(near(shown.at(...edge), navy, 12), `the background at the screen's edge at ${what}`);
  }
  await page.setViewport(phone);
  game.resize(phone);
  await game.until('the start screen upright again', (p) => game.startScreen(p));
});

test('a 3x3 game against Hard, played with taps, ends in the result card', async () => {
  await game.tap(0, -40);  // Play
  await game.until('the 3x3 board', (p) => near(game.colourAt(p, 0, -40), panelLight));
  await game.tap(220, -430);  // Hard
  await game.tap(0, -40);  // the centre cell
  const answered = await game.until('the computer\'s answer', (p) => game.share(p, [-198, 158, 150, 150], coral) > 0.03);
  assert.ok(game.share(answered, [0, -40, 150, 150], teal) > 0.05, 'a tick in the tapped cell');
  assert.equal(game.share(answered, [198, 158, 150, 150], teal), 0, 'nothing in a cell not tapped');
  assert.ok(await page.evaluate(() => window.soundsStarted) >= 1, 'the move was heard');

  await game.tap(198, 158);  // top right
  await game.until('the block in the bottom left', (p) => game.share(p, [-198, -238, 150, 150], coral) > 0.03);
  await game.tap(0, -238);  // bottom middle; Hard wins down the left column
  const result = await game.until('the result card', resultCard);
  await game.assertText(result, [0, -407, 580, 60], 'Computer Won !', 42, true, cream);
});

test('a name typed on the phone\'s keyboard and a switched option are saved', async () => {
  await game.tap(0, -515);  // Play again, which takes the result card away
  await game.until('the next game', (p) => !resultCard(p));
  await game.tap(...game.header(-282));  // the options
  await game.until('the options screen', optionsScreen);
  // Each tap is held while the page draws, as a finger is: the edit starts while the finger
  // is down, and the field is focused only once it is lifted, inside the touch's handler.
  await game.tap(140, -40);  // the first player's name
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard',
               'the tap gave the hidden field the focus, which opens the phone\'s keyboard');
  assert.deepEqual(await page.evaluate(() => window.focusedDuring), ['touchend'],
                   'focused inside the touch\'s handler, where a phone opens its keyboard');
  // The field lies over the name field being edited, where an input method shows its words.
  const place = await page.$eval('#keyboard', (field) => {
    const { left, top, width, height } = field.getBoundingClientRect();
    return { left, top, width, height };
  });
  const { onScreen } = game;
  for (const [what, found, wanted] of [
    ['left', place.left, onScreen.x(140 - 160)], ['top', place.top, onScreen.y(-40 + 38)],
    ['width', place.width, 320 * onScreen.scale], ['height', place.height, 76 * onScreen.scale]]) {
    assert.ok(Math.abs(found - wanted) <= 2, `the hidden field's ${what} is ${found}, not ${wanted}`);
  }
  for (let i = 0; i < 'Player'.length; i++) await page.keyboard.press('Backspace');
  await page.keyboard.type('Zo', { delay: 30 });
  // The last letter is still being composed, as a phone's keyboard composes every word, when
  // the player taps the second name. The first name keeps what was composed; the second keeps
  // its own text, and the word the keyboard commits after the tap is typed after it, since
  // that is the field now edited.
  const keyboard = await page.createCDPSession();
  await keyboard.send('Input.imeSetComposition', { text: 'ë', selectionStart: 1, selectionEnd: 1 });
  await game.untilText(firstName, 'Zoë', 32, false, cream, 5000);
  await game.tap(140, -180);  // the second name
  await keyboard.send('Input.insertText', { text: 'ë' });
  const moved = await game.untilText(secondName, 'Computerë', 32, false, cream);
  await game.assertText(moved, firstName, 'Zoë', 32, false, cream);

  // The back gesture ends the edit and closes the keyboard, as the game's back key does while
  // a name is edited; the page stays.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => document.activeElement.id !== 'keyboard', { timeout: 5000 });
  assert.equal(page.url(), address);

  // A tap on the field being edited focuses it anew, which brings back a keyboard the player
  // put away; a keyboard's "Done", which takes the focus from the field, ends the edit: the
  // emptied name shows its placeholder, which a field being edited never does.
  await game.tap(140, -180);  // the second name
  await game.tap(140, -180);  // the second name
  assert.deepEqual(await page.evaluate(() => window.focusedDuring), ['touchend', 'touchend', 'touchend', 'touchend']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
  for (let i = 0; i < 'Computerë'.length; i++) await page.keyboard.press('Backspace');
  await page.evaluate(() => document.getElementById('keyboard').blur());
  await page.waitForFunction(() => document.getElementById('keyboard').dataset.editing === 'no', { timeout: 5000 });
  await game.untilText(secondName, 'Type a name', 32, false, placeholderInk);

  // Typed in again, with an accent composed the way a phone's keyboard composes: the letters
  // show while the word is still being composed. Safari sends the Enter that picks the word
  // as the input method's key (code 229), which leaves the edit going on.
  await game.tap(140, -180);  // the second name
  await page.keyboard.type('Ren');
  await keyboard.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
  await game.untilText(secondName, 'Rene', 32, false, cream, 5000);
  await keyboard.send('Input.imeSetComposition', { text: 'é', selectionStart: 1, selectionEnd: 1 });
  await game.untilText(secondName, 'René', 32, false, cream, 5000);
  await keyboard.send('Input.dispatchKeyEvent',
                      { type: 'rawKeyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 229 });
  assert.equal(await editing(), true, 'the input method\'s Enter left the edit going on');
  await keyboard.send('Input.insertText', { text: 'é' });
  await page.keyboard.type('e');
  await page.keyboard.press('Enter');
  await game.untilText(secondName, 'Renée', 32, false, cream);
  assert.equal(await editing(), false, 'Enter ended the edit');

  // The privacy link opens the policy that ships with the game, in a new tab, from inside
  // the touch's handler (where a phone's browser lets a page open one).
  const [policy] = await Promise.all([
    browser.waitForTarget((target) => target.url() === address + 'privacy-policy.html', { timeout: 5000 }),
    game.tap(0, -400),
  ]);
  await (await policy.page())?.close();
  await page.bringToFront();
  assert.deepEqual(await page.evaluate(() => window.openedDuring), ['touchend']);

  await game.tap(110, 150);  // sound off
  await game.tap(...game.header(-282));  // back, which saves
  await untilStored('Zoë', 'Renée');
  assert.equal(await page.evaluate(() => window.keepAsked), 1,
               'the browser was asked once to keep the site\'s storage');
});

test('a twelfth character that is an emoji with a skin tone stays whole', async () => {
  await game.tap(...game.header(-282));  // the options
  await game.until('the options screen', optionsScreen);
  await game.tap(140, -180);  // the second name
  for (let i = 0; i < 10; i++) await page.keyboard.press('Backspace');
  // Eleven letters, then the thumb and its skin tone, which the keyboard sends one after the
  // other, then one more letter, which the full name refuses.
  await page.keyboard.type('Abcdefghijk\u{1F44D}\u{1F3FD}x');
  await page.keyboard.press('Enter');
  await game.tap(...game.header(-282));  // back, which saves
  const stored = await untilStored('Abcdefghijk\u{1F44D}\u{1F3FD}');
  assert.ok(!stored.includes(Buffer.from('\u{1F3FD}x')), 'nothing after the twelfth character');
});

test('after a reload the name and options are still there and the notice stays away', async () => {
  await page.reload();
  const start = await game.until('the start screen', (p) => game.startScreen(p), 10000);
  assert.ok(!game.notice(start), 'the notice does not come back');
  await game.tap(0, -190);  // the options
  const options = await game.until('the options screen', optionsScreen);
  await game.assertText(options, firstName, 'Zoë', 32, false, cream);
  await game.assertText(options, [240, 150, 120, 60], 'OFF', 32, true, (c) => near(c, gold, 60));
});

test('an option changed just before the page is hidden is kept', async () => {
  const before = await storedOptions();
  await game.tap(110, 150);  // the sound back on, not saved yet
  const other = await browser.newPage();
  await other.bringToFront();  // the game's tab goes to the background
  await untilStoredChanges(before);
  await other.close();
  await page.bringToFront();
  await game.until('the options screen, still', optionsScreen);
  await game.tap(110, 150);  // and off again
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
  await game.assertText(won, [0, -407, 580, 60], 'Zoë Won !', 42, true, cream);
  // The won line's marks are green, brighter than a plain tick's teal (even under the shade).
  const green = (c) => c[1] > 1.3 * c[2] && c[1] > 1.5 * c[0];
  const greenShare = (rect) => game.shareOf(won, rect, green);
  assert.ok(greenShare([...cell(0, 0), 100, 100]) > 0.05, 'the won line lights up');
  assert.equal(greenShare([...cell(0, 4), 100, 100]), 0, 'only the won line');
});

test('the back gesture reaches the game: its back key quits and the page is left', async () => {
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => location.pathname.endsWith('privacy-policy.html'), { timeout: 10000 });
  const stored = await storedOptions();
  assert.ok(stored.includes(Buffer.from('Zoë')), 'the options are kept');
  // Forward again, to the page the browser kept of the game that had closed: it starts
  // afresh instead of showing the closed game.
  await page.goForward();
  await page.waitForFunction(() => performance.getEntriesByType('navigation')[0]?.type === 'reload' &&
                                   performance.getEntriesByName('tickrow first frame').length > 0,
                             { timeout: 10000 });
  assert.equal(await page.evaluate(() => sessionStorage.restored), '1', 'the page came from the browser\'s cache');
  await game.until('the start screen, started afresh', (p) => game.startScreen(p), 10000);
});

test('Quit shows the closed page, and the game starts again from it', async () => {
  await game.tap(0, -340);  // Quit
  await page.waitForSelector('#closed:not([hidden])', { timeout: 5000 });
  assert.equal(await page.$eval('#game', (canvas) => canvas.hidden), true);
  // The closed page stands alone: the game's last frame is gone from under it.
  assert.equal(await page.$eval('#game', (canvas) => getComputedStyle(canvas).display), 'none');
  const closed = await game.shot();
  for (const [x, y] of [[0, 560], [-300, -560], [300, 300]]) {
    assert.ok(near(game.colourAt(closed, x, y), night, 6),
              `only the closed page's own background at (${x}, ${y}), not the game's screen`);
  }
  await Promise.all([page.waitForNavigation(), page.tap('#again')]);
  await game.until('the start screen again', (p) => game.startScreen(p), 10000);
});

test('leaving the page with the options open keeps the change, and coming back goes on', async () => {
  await game.tap(0, -190);  // the options
  await game.until('the options screen', optionsScreen);
  const before = await storedOptions();
  await game.tap(110, 150);  // the sound back on
  await page.goto(address + 'privacy-policy.html');
  const after = await storedOptions();
  assert.notDeepEqual(after, before, 'the options were saved as the page went');
  await page.goBack();
  await game.until('the options screen, as it was left', optionsScreen, 10000);
  assert.equal(await page.evaluate(() => sessionStorage.restored), '2', 'the page came from the browser\'s cache');
  await game.tap(...game.header(-282));  // back
  await game.until('the start screen', (p) => game.startScreen(p));
});

test('full storage is reported and the game goes on', async () => {
  const toast = (p) => game.share(p, [0, -621, 600, 60], [panelLight]) > 0.5 && game.shareOf(p, [0, -621, 600, 60], cream) > 0.01;
  assert.ok(!toast(await game.shot()), 'no toast before');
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
  const before = await storedOptions();
  await game.tap(0, -190);  // the options
  await game.until('the options screen', optionsScreen);
  await game.tap(110, 150);  // the sound off again
  await game.tap(...game.header(-282));  // back, which cannot save
  await game.until('the start screen and the toast that tells why', (p) => game.startScreen(p) && toast(p));
  assert.deepEqual(await storedOptions(), before, 'the stored options are as they were');
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((key) => key.endsWith('.tmp'))),
                   [], 'and no unfinished save is left');
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('filler ')) localStorage.removeItem(key);
  });
});

test('no page of the site asks for a file it does not have', async () => {
  const answered = readFileSync(requests, 'utf8').split('\n').filter(Boolean);
  assert.ok(answered.some((line) => line.startsWith('GET /privacy-policy.html ')), 'the policy was served');
  assert.deepEqual(answered.filter((line) => Number(line.split(' ')[2]) >= 400), [],
                   'every request found its file');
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
  await game.until('the start screen, offline', (p) => game.startScreen(p), 10000);
});
