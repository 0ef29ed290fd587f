// The page speaks the player's language: the one the address names (?lang=de), else the first
// of the browser's languages that the game has, else English. Only that language's catalogue
// is fetched, and none for English; the page then says what language it is in, points at the
// manifest of that language and words its "closed" page in it, and the game's first frame is
// drawn in it. The first frame waits for the part of the game's faces with the letters of its
// intro's English texts; the faces' other letters (the rest of the English ones, and the
// others) come before it too for a player of another language, and only after it for an
// English one. Each case runs in a browser context of its own, so no
// case finds another's offline copy or another's fonts.
//
//   node LanguageTest.mjs <site folder> <work folder>
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openTab, serve } from './Browser.mjs';

const [site] = process.argv.slice(2);
let serving;
let browser;

before(async () => {
  serving = await serve(site);
  browser = await launch();
});

after(async () => {
  await browser?.close();
  serving?.server.kill();
});

// The page as a browser whose languages are `languages` shows it at `query`: what it fetched
// of the site's languages, what it then says of itself, and the parts of the faces it fetched,
// each with whether it had come before the first frame or was asked for only after it.
async function visit(query, languages) {
  const context = await browser.createBrowserContext();
  try {
    // The browser's languages, as its settings would give them; and every text the game
    // draws on its canvas, kept for the test to read.
    const tab = await openTab(context, `(${(wanted) => {
      Object.defineProperty(navigator, 'languages', { get: () => wanted });
      Object.defineProperty(navigator, 'language', { get: () => wanted[0] });
      window.drawnTexts = [];
      const fillText = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
        window.drawnTexts.push(String(text));
        return fillText.call(this, text, ...rest);
      };
    }})(${JSON.stringify(languages)})`);
    const fetched = [];
    tab.on('request', (request) => {
      const file = new URL(request.url()).pathname.replace(/^\//, '');
      if (/^(locale\/|manifest\.)/.test(file)) fetched.push(file);
    });
    await tab.goto(serving.address + query);
    await tab.waitForFunction(() => performance.getEntriesByName('tickrow first frame').length > 0,
                              { timeout: 20000 });
    const page = await tab.evaluate(() => ({
      lang: document.documentElement.lang,
      dir: document.documentElement.dir,
      manifest: document.querySelector('link[rel="manifest"]').getAttribute('href'),
      closed: document.querySelector('#closed p').textContent,
      again: document.getElementById('again').textContent,
      drawn: window.drawnTexts.join('\n'),
    }));
    const faces = await tab.waitForFunction(() => {
      const fonts = performance.getEntriesByType('resource')
        .filter((entry) => new URL(entry.name).pathname.includes('/fonts/'));
      if (fonts.length < 6) return null;
      const frame = performance.getEntriesByName('tickrow first frame')[0].startTime;
      return fonts.map((entry) => ({
        file: new URL(entry.name).pathname.replace(/.*\/fonts\//, ''),
        before: entry.responseEnd <= frame,
        after: entry.startTime >= frame,
      }));
    }, { timeout: 20000 }).then((found) => found.jsonValue());
    return { fetched: fetched.filter((file) => file.startsWith('locale/')), page, faces };
  } finally {
    await context.close();
  }
}

const cases = [
  { query: '', languages: ['en-US', 'de'], lang: 'en', fetched: [],
    closed: 'Tickrow is closed.', again: 'Play again', intro: 'Noughts and crosses, four in a row' },
  { query: '?lang=de', languages: ['en-US'], lang: 'de', fetched: ['locale/de.mo'],
    closed: 'Tickrow wurde beendet.', again: 'Wieder spielen', intro: 'Tic-Tac-Toe und Vier gewinnt' },
  { query: '', languages: ['nl-NL', 'fr-CA', 'ja'], lang: 'fr', fetched: ['locale/fr.mo'],
    closed: 'Tickrow est fermé.', again: 'Rejouer', intro: 'Morpion et quatre en ligne' },
  { query: '', languages: ['zh-TW', 'pt-PT'], lang: 'pt-BR', fetched: ['locale/pt_BR.mo'],
    closed: 'O Tickrow foi fechado.', again: 'Jogar de novo', intro: 'Jogo da velha e quatro em linha' },
  { query: '?lang=xx', languages: ['ko-KR'], lang: 'ko', fetched: ['locale/ko.mo'],
    closed: 'Tickrow가 종료되었습니다.', again: '다시 플레이', intro: '틱택토와 4목' },
  { query: '?lang=ar', languages: ['en-US'], lang: 'ar', dir: 'rtl', fetched: ['locale/ar.mo'],
    closed: 'تم إغلاق Tickrow.', again: 'العب مجددًا', intro: 'أربعة في صف' },
  { query: '?lang=en', languages: ['ja-JP'], lang: 'en', fetched: [],
    closed: 'Tickrow is closed.', again: 'Play again', intro: 'Noughts and crosses, four in a row' },
];

for (const expected of cases) {
  test(`${expected.query || 'no lang='} with ${expected.languages.join(', ')}: ${expected.lang}`,
       async () => {
         const { fetched, page, faces } = await visit(expected.query, expected.languages);
         assert.deepEqual(fetched, expected.fetched);
         assert.equal(page.lang, expected.lang);
         assert.equal(page.dir, expected.dir ?? 'ltr');
         assert.equal(page.manifest, expected.lang === 'en' ? 'manifest.webmanifest'
                                                            : `manifest.${expected.lang.replace('-', '_')}.webmanifest`);
         assert.equal(page.closed, expected.closed);
         assert.equal(page.again, expected.again);
         // The intro's first frame already speaks the language.
         assert.ok(page.drawn.includes(expected.intro), `the intro drew:\n${page.drawn}`);
         assert.equal(faces.length, 6, `the faces' parts fetched: ${faces.map((face) => face.file)}`);
         for (const face of faces) {
           if (face.file.includes('-Intro.') || expected.lang !== 'en') {
             assert.ok(face.before, `${face.file} came before the first frame`);
           } else {
             assert.ok(face.after, `${face.file} was asked for only after the first frame`);
           }
         }
       });
}
