// The game on phones of every shape, upright and turned, and a tablet, in Debian's Chromium as
// a phone with its safe-area insets (a notch or a camera's hole, rounded corners, a home
// indicator): the background reaches every edge of the screen, nothing but the background lies
// under the insets, and the header, the board, the difficulty buttons and the banner each stand
// inside the safe area without overlapping. With the keyboard up on the turned phone the name
// being typed stays in sight at the size it is read at. Every screen is kept in the work
// folder, a table of the game in every shape.
//
//   node ShapesTest.mjs <site folder> <work folder>
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Game, launch, near, openTab, serve, tabOf } from './Browser.mjs';

const site = process.argv[2];
const work = process.argv[3];
mkdirSync(work, { recursive: true });

const navy = [0x1e, 0x2a, 0x47];  // the screens' background
const gold = [0xf2, 0xb8, 0x4b];  // the banner's badge
const tile = [0x3a, 0x4b, 0x75];  // an empty cell, and a name field
const isTile = (c) => near(c, tile, 2);  // filled flat, unlike the banner's picture of a board
const cream = (c) => c[0] > 200 && c[1] > 200 && c[2] > 190;  // the gear, and all text

// CSS pixels, and the insets a phone of that size has.
const shapes = [
  { name: '320x568', width: 320, height: 568, insets: { top: 20, right: 0, bottom: 0, left: 0 } },
  { name: '360x640', width: 360, height: 640, insets: { top: 24, right: 0, bottom: 0, left: 0 } },
  { name: '390x844', width: 390, height: 844, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { name: '412x915', width: 412, height: 915, insets: { top: 24, right: 0, bottom: 24, left: 0 } },
  { name: '430x932', width: 430, height: 932, insets: { top: 59, right: 0, bottom: 34, left: 0 } },
  { name: '844x390', width: 844, height: 390, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
  { name: '820x1180', width: 820, height: 1180, insets: { top: 24, right: 0, bottom: 20, left: 0 },
    scale: 2 },
];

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

// The rectangle of the picture's pixels, within `within` (left, top, right, bottom), that pass:
// of every other pixel, in the rows and columns where at least `least` of them pass (so that
// a stray pixel of the colour in a picture's edge does not count).
function bounds(picture, passes, within = [0, 0, picture.width, picture.height], least = 1) {
  const rows = new Map();
  const columns = new Map();
  for (let y = within[1]; y < within[3]; y += 2) {
    for (let x = within[0]; x < within[2]; x += 2) {
      if (!passes(picture.at(x, y))) continue;
      rows.set(y, (rows.get(y) ?? 0) + 1);
      columns.set(x, (columns.get(x) ?? 0) + 1);
    }
  }
  const kept = (counts) => [...counts].filter(([, n]) => n >= least).map(([at]) => at);
  const [ys, xs] = [kept(rows), kept(columns)];
  if (ys.length === 0 || xs.length === 0) return null;
  return [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
}

const overlap = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
// Within a few pixels, for the smoothing of edges and the sampling of every other pixel.
const inside = (a, box, slack = 4) => a[0] >= box[0] - slack && a[1] >= box[1] - slack &&
                                      a[2] <= box[2] + slack && a[3] <= box[3] + slack;
const background = (c) => near(c, navy, 14);

// The screen in a tab of the shape: the safe area in screenshot pixels, and where a point of
// the world is.
async function open(shape) {
  const context = await browser.createBrowserContext();
  const scale = shape.scale ?? 3;
  const viewport = { width: shape.width, height: shape.height, deviceScaleFactor: scale,
                     isMobile: true, hasTouch: true };
  const page = await openTab(context);
  await page.setViewport(viewport);
  const session = await page.createCDPSession();
  await session.send('Emulation.setSafeAreaInsetsOverride', { insets: shape.insets });
  const game = new Game(tabOf(page), work, viewport, shape.insets);
  const { top, right, bottom, left } = shape.insets;
  const safe = [left * scale, top * scale, (shape.width - right) * scale,
                (shape.height - bottom) * scale];
  await page.goto(serving.address);
  return { context, page, game, safe, scale };
}

// Every pixel of the insets' bands, and the screen's corners and edges, are the background.
function assertEdges(picture, safe, what) {
  const bands = [[0, 0, picture.width, safe[1]], [0, safe[3], picture.width, picture.height],
                 [0, 0, safe[0], picture.height], [safe[2], 0, picture.width, picture.height]];
  for (const band of bands) {
    const drawn = bounds(picture, (c) => !background(c), band);
    assert.equal(drawn, null, `${what}: something drawn under the insets, at ${drawn}`);
  }
  const [w, h] = [picture.width - 2, picture.height - 2];
  for (const [x, y] of [[1, 1], [w, 1], [1, h], [w, h], [1, h / 2], [w, h / 2], [w / 2, 1], [w / 2, h]]) {
    assert.ok(background(picture.at(x, y)), `${what}: the background at the screen's edge (${x}, ${y})`);
  }
}

function keep(game, name) {
  writeFileSync(path.join(work, `${name}.png`), game.lastShot);
}

for (const shape of shapes) {
  test(`the game fills a ${shape.name} screen and keeps to its safe area`, async () => {
    const { context, game, safe } = await open(shape);
    try {
      const landscape = shape.width > shape.height;
      const notice = await game.until('the privacy notice', (p) => game.notice(p), 20000);
      keep(game, `${shape.name}-notice`);
      assertEdges(notice, safe, 'the notice');
      await game.tap(...game.safeAt(landscape ? [240, -210] : [0, -310]));  // Got it
      const start = await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
      keep(game, `${shape.name}-start`);
      assertEdges(start, safe, 'the start screen');

      await game.tap(...game.safeAt(landscape ? [320, 150] : [0, -40]));  // Play
      await game.until('the board', (p) => bounds(p, isTile) !== null);
      await new Promise((resolve) => setTimeout(resolve, 1500));  // the banner comes
      const played = await game.shot();
      keep(game, `${shape.name}-game`);
      assertEdges(played, safe, 'the game');

      const [w, h] = [played.width, played.height];
      // The banner, 640 x 100 units around the middle of its badge; the board's tiles, apart
      // from the banner's own picture of a board; the options button's gear (the first of the
      // header); and the chosen difficulty's button.
      const badge = bounds(played, (c) => near(c, gold, 16), [0, h * 0.7, w, h]);
      assert.ok(badge, `${shape.name}: the banner is drawn`);
      const unit = game.inShot.scale;
      const bannerMiddle = (badge[1] + badge[3]) / 2;
      const banner = [w / 2 - 320 * unit, bannerMiddle - 50 * unit, w / 2 + 320 * unit,
                      bannerMiddle + 50 * unit];
      const parts = {
        banner,
        board: bounds(played, (c) => isTile(c), [0, 0, w, Math.floor(banner[1])], 10),
        header: bounds(played, cream, landscape ? [w / 2, 0, w, h / 4] : [0, 0, w / 3, h / 8]),
        difficulty: bounds(played, (c) => near(c, [0x2f, 0xa8, 0x86], 4), undefined, 10),
      };
      for (const [name, box] of Object.entries(parts)) {
        assert.ok(box, `${shape.name}: the ${name} is drawn`);
        assert.ok(inside(box, safe), `${shape.name}: the ${name} (${box}) is inside the safe area (${safe})`);
      }
      const names = Object.keys(parts);
      for (let i = 0; i < names.length; i++) {
        for (let j = i + 1; j < names.length; j++) {
          assert.ok(!overlap(parts[names[i]], parts[names[j]]),
                    `${shape.name}: the ${names[i]} overlaps the ${names[j]}`);
        }
      }
      if (!landscape) {
        const middle = (parts.board[0] + parts.board[2]) / 2;
        assert.ok(Math.abs(middle - (safe[0] + safe[2]) / 2) < 0.02 * w, `${shape.name}: the board is centred`);
      }
    } finally {
      await context.close();
    }
  });
}

test('with the keyboard up on a turned phone, the name being typed stays in sight as large', async () => {
  const shape = shapes.find((s) => s.name === '844x390');
  const { context, page, game, scale } = await open(shape);
  try {
    await game.until('the privacy notice', (p) => game.notice(p), 20000);
    await game.tap(...game.safeAt([240, -210]));  // Got it
    await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
    await game.tap(...game.safeAt([320, 0]));  // Options
    const field = game.safeAt([598, 4]);  // beside the second player's name, in its field
    await game.until('the options', (p) => isTile(game.colourAt(p, ...field)));
    const before = await game.shot();
    // How tall the ink of the name's first letters is (not the caret after its end).
    const nameHeight = (picture, y) => {
      const box = bounds(picture, cream, [game.inShot.x(field[0] - 270), y - 25 * scale,
                                          game.inShot.x(field[0] - 180), y + 25 * scale]);
      return box && box[3] - box[1];
    };
    const shownBefore = nameHeight(before, game.inShot.y(field[1]));
    await game.tap(...field);
    await page.waitForFunction(() => document.getElementById('keyboard').dataset.editing === 'yes');
    // The keyboard takes the bottom of the page, as a phone's does.
    await page.setViewport({ width: 844, height: 215, deviceScaleFactor: scale, isMobile: true,
                            hasTouch: true });
    await game.frames(4);
    const [top, height] = await page.$eval('#game', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return [rect.top, rect.height];
    });
    assert.equal(height, 390, 'the canvas keeps its size');
    assert.ok(top < 0, 'the canvas slides up');
    const up = await game.shot();
    keep(game, '844x390-keyboard');
    const fieldY = game.inShot.y(field[1]) + top * scale;
    assert.ok(fieldY > 0 && fieldY < up.height, 'the field is in sight above the keyboard');
    assert.equal(nameHeight(up, fieldY), shownBefore, 'the name is as large as before');
  } finally {
    await context.close();
  }
});
