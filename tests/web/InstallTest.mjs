// The game can be installed wherever phones install web apps: Chromium's own check finds
// nothing missing, the manifest names the app's id and scope and the icons a phone makes its
// home-screen app from, each icon is the size it says, the maskable one keeps everything that
// matters inside its safe zone, and iOS's home-screen icon is an opaque 180 px one.
//
//   node InstallTest.mjs <site folder> <work folder>
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openTab, serve } from './Browser.mjs';
import { decodePng } from './Png.mjs';

const [site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
const icon = (file) => decodePng(readFileSync(path.join(site, file)));

let serving;
let address;
let browser;

before(async () => {
  ({ server: serving, address } = await serve(site));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  serving?.kill();
});

test('Chromium\'s installability check finds no error', async () => {
  const page = await openTab(browser);
  await page.goto(address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate(() => navigator.serviceWorker.controller))) await page.reload();
  const session = await page.createCDPSession();
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, [], 'the manifest reads without a complaint');
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('the manifest names the app and its home-screen icons, each the size it says', () => {
  assert.equal(manifest.id, './');
  assert.equal(manifest.scope, './');
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.display, 'standalone');
  const png = manifest.icons.filter((entry) => entry.type === 'image/png');
  for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
    assert.ok(png.some((entry) => entry.sizes === `${size}x${size}` && entry.purpose === purpose),
              `a ${size} px PNG icon for ${purpose}`);
  }
  for (const entry of png) {
    const picture = icon(entry.src);
    assert.equal(`${picture.width}x${picture.height}`, entry.sizes, `${entry.src} is the size it says`);
  }
});

test('the maskable icon fills its square and keeps the picture inside the safe zone', () => {
  const { src } = manifest.icons.find((entry) => entry.purpose === 'maskable');
  const picture = icon(src);
  const size = picture.width;
  // The safe zone: the circle in the middle whose radius is two fifths of the icon.
  const safe = 0.4 * size;
  let marks = 0;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      assert.equal(picture.alpha(x, y), 255, `opaque at (${x}, ${y}), where a mask may show it`);
      const [r, g, b] = picture.at(x, y);
      // The tick, the cross and the sparkle: the icon's only vivid colours; the rest is navy.
      if (Math.max(r, g, b) - Math.min(r, g, b) <= 100) continue;
      marks++;
      assert.ok(Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) <= safe,
                `the picture at (${x}, ${y}) is outside the safe zone`);
    }
  }
  assert.ok(marks > 0.03 * size * size, 'the tick and the cross are there');
  const plain = icon(manifest.icons.find((entry) => entry.purpose === 'any' && entry.sizes === '512x512').src);
  assert.equal(plain.alpha(0, 0), 0, 'the plain icon keeps its own rounded corners');
});

test('the page names an opaque 180 px icon for iOS\'s home screen', () => {
  const page = readFileSync(path.join(site, 'index.html'), 'utf8');
  const link = page.match(/<link rel="apple-touch-icon" sizes="180x180" href="([^"]+)">/);
  assert.ok(link, 'an apple-touch-icon of 180x180');
  const picture = icon(link[1]);
  assert.deepEqual([picture.width, picture.height], [180, 180]);
  assert.equal(picture.alpha(0, 0), 255, 'opaque, since iOS would fill its corners with black');
});
