// A new version of the site replaces the offline copy of the old one cleanly: while a tab of
// the old version is open it keeps running the old one, whole; once no tab of it is left, the
// next visit runs the new version and only its copy is kept.
//
//   node UpdateTest.mjs <site folder> <work folder>
import { cpSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { launch, openTab, serve } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
const copy = path.join(work, 'site');
let serving;
let address;
let browser;

// The caches the page's origin holds, and the version the page itself was served from.
async function seen(page) {
  return page.evaluate(async () => ({
    caches: await caches.keys(),
    marked: document.documentElement.outerHTML.includes('the newer version'),
  }));
}

async function controlledVisit(address) {
  const page = await openTab(browser);
  await page.goto(address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => navigator.serviceWorker.controller))) await page.reload();
  return page;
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
  const old = await controlledVisit(address);
  const before = await seen(old);
  assert.equal(before.caches.length, 1, `one copy: ${before.caches}`);

  // What a new build changes: a file, and with it the service worker's version.
  const index = path.join(copy, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- the newer version -->\n</body>'));
  const worker = path.join(copy, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'newer'"));

  // Found while the old tab is open: it waits, and the old tab keeps its own copy.
  const waiting = await old.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let i = 0; i < 100 && !registration.waiting; i++) await new Promise((r) => setTimeout(r, 100));
    return registration.waiting !== null;
  });
  assert.ok(waiting, 'the new version waits');
  await old.reload();
  const during = await seen(old);
  assert.equal(during.marked, false, 'a tab of the old version is still served the old one');
  assert.ok(during.caches.includes(before.caches[0]), 'the old copy is kept meanwhile');

  // No tab of the old version left: the next visit is of the new one, and its copy alone.
  await old.close();
  const next = await controlledVisit(address);
  await next.reload();
  const afterwards = await seen(next);
  assert.equal(afterwards.marked, true, 'the new version is served');
  assert.deepEqual(afterwards.caches, ['tickrow-newer'], 'only the new copy is kept');
});
