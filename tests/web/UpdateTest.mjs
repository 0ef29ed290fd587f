// A new version of the site replaces the offline copy of the old one cleanly: while a tab of
// the old version is open it keeps running the old one, whole; once no tab of it is left, the
// next visit runs the new version and only its copy is kept. "Play again" on the closed page
// of the only tab of the game starts the new version at once (another page of the site open
// beside it is no such tab); with another tab of the old one open it starts the old one again.
//
//   node UpdateTest.mjs <site folder> <work folder>
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { Game, launch, openTab, serve, tabOf } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
const copy = path.join(work, 'site');
let serving;
let address;
let browser;

// What a new build changes: a file, and with it the service worker's version.
function release(version) {
  const index = path.join(copy, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace(/(<!-- version [^>]* -->\n)?<\/body>/,
                                                             `<!-- version ${version} -->\n</body>`));
  const worker = path.join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, `const VERSION = '${version}'`));
}

// The caches the page's origin holds, and the version the page itself was served from.
async function seen(page) {
  return page.evaluate(async () => ({
    caches: await caches.keys(),
    version: document.documentElement.outerHTML.match(/<!-- version (\S+) -->/)?.[1] ?? 'first',
  }));
}

const cacheOf = (version) => `tickrow ${address} ${version}`;

async function controlledVisit() {
  const page = await openTab(browser);
  await page.goto(address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => navigator.serviceWorker.controller))) await page.reload();
  return page;
}

// Has the open tab's worker find the new version, and waits until it is waiting.
async function foundWaiting(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let i = 0; i < 100 && !registration.waiting; i++) await new Promise((r) => setTimeout(r, 100));
    return registration.waiting !== null;
  });
}

// Waits until the site's newest worker has taken over: with the last tab of the old version
// just closed, the browser may not yet have let the old one go when the next visit starts, and
// that visit would then be one more tab of the old version. Watched from a blank tab, which is
// no page of the site.
async function untilTakenOver() {
  const blank = await browser.newPage();
  const session = await blank.createCDPSession();
  let waiting = true;
  const settled = new Promise((resolve) => {
    session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      waiting = versions.some((version) => version.status === 'installed');
      if (!waiting) resolve();
    });
  });
  await session.send('ServiceWorker.enable');
  await Promise.race([settled, new Promise((resolve) => setTimeout(resolve, 10000))]);
  await blank.close();
  assert.ok(!waiting, 'the new version took over once the old one\'s last tab closed');
}

// Quits the game in the tab (after its privacy notice, the first time) and presses "Play
// again" on the closed page; returns once the page has come again.
async function quitAndPlayAgain(page) {
  const game = new Game(tabOf(page), work);
  await game.until('the start screen', (p) => game.startScreen(p) || game.notice(p));
  if (game.notice(await game.shot())) {
    await game.tap(0, -310);  // Got it
    await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
  }
  await game.tap(0, -340);  // Quit
  await page.waitForSelector('#closed:not([hidden])', { timeout: 5000 });
  await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.tap('#again')]);
}

before(async () => {
  rmSync(work, { recursive: true, force: true });
  cpSync(site, copy, { recursive: true });
  ({ server: serving, address } = await serve(copy));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

test('a new version waits for the old one\'s tabs to close, then takes over alone', async () => {
  const old = await controlledVisit();
  const before = await seen(old);
  assert.equal(before.caches.length, 1, `one copy: ${before.caches}`);
  assert.ok(before.caches[0].startsWith(`tickrow ${address} `), `named for the site: ${before.caches}`);

  // Found while the old tab is open: it waits, and the old tab keeps its own copy.
  release('second');
  assert.ok(await foundWaiting(old), 'the new version waits');
  await old.reload();
  const during = await seen(old);
  assert.equal(during.version, 'first', 'a tab of the old version is still served the old one');
  assert.ok(during.caches.includes(before.caches[0]), 'the old copy is kept meanwhile');

  // No tab of the old version left: the next visit is of the new one, and its copy alone.
  await old.close();
  await untilTakenOver();
  const next = await controlledVisit();
  await next.reload();
  const afterwards = await seen(next);
  assert.equal(afterwards.version, 'second', 'the new version is served');
  assert.deepEqual(afterwards.caches, [cacheOf('second')], 'only the new copy is kept');
  await next.close();
});

test('"Play again" starts a waiting version only where no other tab of the old one is open', async () => {
  const first = await controlledVisit();
  const second = await controlledVisit();
  release('third');
  assert.ok(await foundWaiting(first), 'the new version waits');

  // Another tab of the old version is open: the game starts again as it was.
  await quitAndPlayAgain(first);
  assert.equal((await seen(first)).version, 'second', 'the old version, with another tab of it open');
  assert.ok(!(await second.evaluate(() => fetch('index.html').then((response) => response.text())))
    .includes('<!-- version third -->'), 'and the other tab is still served the old version');
  assert.ok(await second.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null),
            'the new version still waits');

  // The only tab of the game (the privacy policy open beside it is none): the new version
  // takes over before the page comes again, all of it new.
  await second.goto(address + 'privacy-policy.html');
  await quitAndPlayAgain(first);
  const now = await seen(first);
  assert.equal(now.version, 'third', 'the new version, started from the closed page');
  assert.deepEqual(now.caches, [cacheOf('third')], 'only its copy is kept');
  assert.equal(await first.evaluate(() => navigator.serviceWorker.controller?.state), 'activated');
});
