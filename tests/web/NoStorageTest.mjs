// A browser that keeps nothing for the game's page (its settings block the site's data, or a
// private window refuses every write) still plays the game whole: the player is told once,
// quietly, that this browser keeps no settings, the options hold for the visit, and no save
// nags about failing. Where the tab's session storage is still allowed, a reload goes on with
// the visit's options and the privacy notice stays away.
//
//   node NoStorageTest.mjs <site folder> <work folder>
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, launch, near, openTab, serve, tabOf } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const gold = [0xf2, 0xb8, 0x4b];
const panelLight = [0x3a, 0x4b, 0x75];
const teals = [[0x3c, 0xc8, 0xa0], [0x25, 0x96, 0x77]];
const golden = (c) => near(c, gold, 60);
const cream = (c) => c[0] > 200 && c[1] > 200 && c[2] > 190;
const soundLabel = [240, 150, 120, 60];  // "ON" or "OFF", in design positions

let serving;
let address;

before(async () => {
  ({ server: serving, address } = await serve(site));
});

after(() => serving?.kill());

// A profile of Chromium's own in which the site may keep no data at all: its local and session
// storage throw, as with the browser's setting that blocks sites' data.
function blockingProfile() {
  const profile = mkdtempSync(path.join(work, 'profile-'));
  mkdirSync(path.join(profile, 'Default'));
  writeFileSync(path.join(profile, 'Default', 'Preferences'),
                JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  return profile;
}

// Runs in the page before its own scripts: counts the times the page's note comes up, and
// takes away what the case takes away.
function prepare(refuse) {
  window.notesShown = 0;
  addEventListener('DOMContentLoaded', () => {
    const note = document.getElementById('note');
    new MutationObserver(() => {
      if (!note.hidden) window.notesShown++;
    }).observe(note, { attributes: true, attributeFilter: ['hidden'] });
  });
  if (refuse === 'writes') {
    // A private window that refuses every write, as some phones' browsers have had.
    Storage.prototype.setItem = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  } else if (refuse === 'local') {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('The operation is insecure.', 'SecurityError');
      },
    });
  }
}

const cases = [
  { what: 'the site\'s data blocked by the browser\'s settings', profile: true, keptForTheTab: false },
  { what: 'every write refused', refuse: 'writes', keptForTheTab: false },
  { what: 'local storage refused, the tab\'s session storage allowed', refuse: 'local', keptForTheTab: true },
];

for (const { what, profile, refuse, keptForTheTab } of cases) {
  test(`with ${what}, the game plays and says once that nothing is kept`, async () => {
    const folder = profile ? blockingProfile() : undefined;
    const browser = await launch(folder ? { userDataDir: folder } : {});
    try {
      const page = await openTab(browser, `(${prepare})(${JSON.stringify(refuse ?? null)})`);
      const game = new Game(tabOf(page), work);
      // The game's toast, which would say that a save failed.
      const toast = (p) => game.share(p, [0, -621, 600, 60], [panelLight]) > 0.5 &&
                           game.shareOf(p, [0, -621, 600, 60], cream) > 0.01;
      const optionsScreen = (p) => near(game.colourAt(p, 140, -40), panelLight);
      await page.goto(address);
      const note = await page.waitForSelector('#note:not([hidden])', { timeout: 10000 });
      assert.match(await note.evaluate((n) => n.textContent), /This browser keeps no settings/);
      await game.until('the privacy notice', (p) => game.notice(p), 15000);
      await page.waitForSelector('#note[hidden]', { timeout: 15000 });  // gone by itself

      // A game, and an option changed: kept for the visit, with no word of a failed save.
      await game.tap(0, -310);  // Got it
      await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
      await game.tap(0, -190);  // the options
      const first = await game.until('the options screen', optionsScreen);
      const soundOn = game.inkWidth(first, soundLabel, golden);
      await game.tap(110, 150);  // sound off
      await game.tap(...game.header(-282));  // back, which saves
      await game.until('the start screen', (p) => game.startScreen(p));
      await game.tap(0, -40);  // Play
      await game.until('the 3x3 board', (p) => near(game.colourAt(p, 0, -40), panelLight));
      await game.tap(0, -40);  // the centre cell
      const played = await game.until('the tick in the tapped cell',
                                      (p) => game.share(p, [0, -40, 150, 150], teals) > 0.05);
      assert.ok(!toast(played), 'no save was reported as failed');
      await game.tap(...game.header(-282));  // the options, over the game
      const options = await game.until('the options screen', optionsScreen);
      assert.ok(game.inkWidth(options, soundLabel, golden) > 1.2 * soundOn,
                'the sound is still off ("OFF" is wider than "ON")');
      assert.ok(!toast(options), 'no save was reported as failed');
      await game.tap(...game.header(-282));  // back
      assert.equal(await page.evaluate(() => window.notesShown), 1, 'the note came up once');

      // A reload is the same visit where the tab's session keeps the files, and a new one
      // where nothing can be kept.
      await page.reload();
      await game.until(keptForTheTab ? 'the start screen' : 'the privacy notice',
                       (p) => (keptForTheTab ? game.startScreen(p) && !game.notice(p) : game.notice(p)),
                       15000);
      assert.equal(await page.evaluate(() => window.notesShown), keptForTheTab ? 0 : 1,
                   keptForTheTab ? 'the note is not told again in the visit' : 'the note is told in the new visit');
    } finally {
      await browser.close();
      if (folder) rmSync(folder, { recursive: true, force: true });
    }
  });
}
