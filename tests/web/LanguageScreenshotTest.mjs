// The start screen, the privacy notice, the options and a won 3x3 game in Arabic, Hindi,
// Japanese and German, as Chromium draws them on a phone: each view is reached by taps, its
// texts are drawn in the language's own words, and its screenshot is kept in the work folder
// for a person to look at.
//
//   node LanguageScreenshotTest.mjs <site folder> <work folder>
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, launch, openTab, serve, sleep, tabOf } from './Browser.mjs';

const [site, work] = process.argv.slice(2);
let serving;
let browser;

before(async () => {
  mkdirSync(work, { recursive: true });
  serving = await serve(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  serving?.server.kill();
});

// What each view shows, in each language, as the catalogues word it.
const languages = {
  de: { notice: 'Deine Daten', start: 'Spielen', options: 'Einstellungen', result: 'Spieler gewinnt!' },
  ar: { notice: 'خصوصيتك', start: 'العب', options: 'الإعدادات', result: 'اللاعب' },
  hi: { notice: 'आपकी गोपनीयता', start: 'खेलें', options: 'सेटिंग्स', result: 'खिलाड़ी की जीत!' },
  ja: { notice: 'プライバシーについて', start: 'プレイ', options: '設定', result: 'プレイヤーの勝ち！' },
};

// Every text the game draws on its canvas from now on.
function watchTexts() {
  window.drawnTexts = [];
  const fillText = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
    window.drawnTexts.push(String(text));
    return fillText.call(this, text, ...rest);
  };
}

// Where the cell k of the 3x3 board is, in design units.
const cell = (k) => [(k % 3 - 1) * 216, -22 + (1 - Math.floor(k / 3)) * 216];

for (const [language, words] of Object.entries(languages)) {
  test(`the four views in ${language}`, async () => {
    const context = await browser.createBrowserContext();
    try {
      const page = await openTab(context, watchTexts);
      const game = new Game(tabOf(page), work);
      // Drawn since the last view, cleared for the next.
      const drawn = () => page.evaluate(() => window.drawnTexts.splice(0).join('\n'));
      const keep = async (view) => {
        await game.frames(3);
        writeFileSync(path.join(work, `${language}-${view}.png`), await game.tab.screenshot());
        const texts = await drawn();
        assert.ok(texts.includes(words[view]), `${view} in ${language} drew:\n${texts}`);
      };

      await page.goto(`${serving.address}?lang=${language}`);
      await game.until('the privacy notice', (picture) => game.notice(picture));
      await keep('notice');
      await game.tap(0, -310);  // "Got it"
      await game.until('the start screen', (picture) => game.startScreen(picture));
      await keep('start');
      await game.tap(0, -190);  // the options
      await sleep(600);
      await keep('options');
      // Two players, then a game won by the first on the top row.
      await game.tap(110, 390);
      await sleep(600);
      await game.tap(...game.header(-282));
      await sleep(400);
      await game.tap(0, -40);
      await sleep(600);
      for (const k of [0, 3, 1, 4, 2]) {
        await game.tap(...cell(k));
        await sleep(150);
      }
      await sleep(400);
      await keep('result');
    } finally {
      await context.close();
    }
  });
}
