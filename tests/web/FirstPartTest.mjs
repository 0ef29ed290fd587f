// The browser program comes in two parts, and the intro runs on the first alone: on a first
// visit, with the second part (and the later parts of the faces) held back by the server longer
// than the intro lasts, the intro's texts have their letters in the faces its first frame had,
// and taps and keys are taken without the game ever waiting for the second part (the page asks
// for it as the intro begins). Once the intro is over the game needs the second
// part: the page fetches it there and then, waits for it, and the game goes on to the privacy
// notice and the start screen. Run in each of the three engines phones use.
//
//   node FirstPartTest.mjs <chromium|firefox|webkit> <site folder> <work folder>
import { mkdirSync } from 'node:fs';
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, serve, sleep } from './Browser.mjs';
import { openEngine } from './Engines.mjs';

const [engine, site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

// Longer than the intro's five seconds, so that all of the intro runs before the second part
// can have come.
const kHeldSeconds = 9;
const secondPart = '/tickrow.deferred.wasm';
// The intro gives way to the start screen five seconds after it starts, which is just before
// its first frame.
const kIntro = 4500;
// How the page has fetched the second part, with when each request started in ms after the
// intro's first frame: 'fetch' for its own request, made as the intro begins, and
// 'xmlhttprequest' where the game needed the second part first and the page fetched it there
// and then (a browser may answer that from the request under way).
const fetchesOfSecondPart = (tab) => tab.evaluate((file) => {
  const firstFrame = performance.getEntriesByName('tickrow first frame')[0].startTime;
  return performance.getEntriesByType('resource').filter((entry) => new URL(entry.name).pathname === file)
    .map((entry) => ({ by: entry.initiatorType, at: entry.startTime - firstFrame }));
}, secondPart);

let serving;
let tab;

after(async () => {
  await tab?.close();
  serving?.kill();
});

test('the intro runs on the first part, and the game fetches the second when it needs it', async () => {
  let address;
  const held = [secondPart, ...['', '-Bold'].flatMap((weight) => ['English', 'Other']
    .map((part) => `/fonts/DejaVuSans${weight}-${part}.woff2`))];
  ({ server: serving, address } = await serve(site, ...held.flatMap((file) => ['--hold', `${file}=${kHeldSeconds}`])));
  tab = await openEngine(engine, work);
  const game = new Game(tab, work, await tab.viewport());
  await tab.goto(address);
  const drawn = () => tab.evaluate(() => performance.getEntriesByName('tickrow first frame').length > 0);
  for (const end = Date.now() + 30000; !(await drawn());) {
    if (Date.now() > end) assert.fail('the intro never drew its first frame');
    await sleep(50);
  }
  // A player taps, and presses keys, while the intro shows.
  await game.tap(0, 0);
  await game.tap(200, -400);
  await tab.press('Tab');
  await tab.press('Enter');
  // Its texts are drawn in the game's own face: the parts of the face that the page had by the
  // first frame (the others are held back too) have every letter of them.
  const loaded = await tab.evaluate(() => [...document.fonts]
    .filter((face) => face.family.replace(/"/g, '') === 'Tickrow Sans' && face.status === 'loaded')
    .map((face) => ({ bold: ['700', 'bold'].includes(String(face.weight)), range: face.unicodeRange })));
  const covers = (range, letter) => range.split(',').some((span) => {
    const [from, to = from] = span.trim().replace(/^U\+/i, '').split('-').map((hex) => parseInt(hex, 16));
    return letter >= from && letter <= to;
  });
  for (const [text, bold] of [['Tickrow', true], ['Noughts and crosses, four in a row', false],
                              ['by the Tickrow team', false]]) {
    const missing = [...text].filter((letter) => !loaded.some((face) => face.bold === bold &&
      covers(face.range, letter.codePointAt(0))));
    assert.deepEqual(missing, [], `the intro's "${text}" has all its letters in the faces its first frame had`);
  }

  await game.until('the privacy notice', (p) => game.notice(p), 30000);
  const fetches = await fetchesOfSecondPart(tab);
  const needed = fetches.filter((fetched) => fetched.by === 'xmlhttprequest');
  assert.ok(needed.length > 0, `once the intro was over, the game fetched the second part there and then ` +
            `(${JSON.stringify(fetches)})`);
  assert.ok(needed.every((fetched) => fetched.at >= kIntro),
            `the intro never needed the second part (${JSON.stringify(fetches)})`);
  await game.tap(0, -310);  // Got it
  await game.until('the start screen without the notice', (p) => game.startScreen(p) && !game.notice(p));
});
