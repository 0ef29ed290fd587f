// Finds the functions the intro runs, which make the browser program's first part, and writes
// their names to app/web/first-part.txt (tools/first-part.sh builds the browser version first
// and runs this). The link leaves beside the program a copy of it that counts which functions
// have run; the intro is played on it in Chromium as phones meet it: in English, in German
// (whose catalogue is read before the first frame), and with reduced motion, each tapped by a
// finger and clicked by a mouse (WebKit's automation has no touch), with keys pressed and the
// phone turned, until its last line shows. Every function any of them ran is kept.
//
//   node tools/first-part.mjs <browser build folder>
import { copyFileSync, cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, launch, openTab, phone, serve, sleep, tabOf } from '../tests/web/Browser.mjs';

const top = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const build = path.resolve(process.argv[2] ?? 'build-web');
const program = path.join(build, 'app', 'web', 'program');
const scratch = mkdtempSync(path.join(os.tmpdir(), 'tickrow-first-part-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));

// The site with the counting program in place of the first part, and no second part: the
// counting program is whole.
const site = path.join(scratch, 'site');
cpSync(path.join(build, 'site'), site, { recursive: true });
copyFileSync(path.join(program, 'tickrow.wasm'), path.join(site, 'tickrow.wasm'));
rmSync(path.join(site, 'tickrow.deferred.wasm'));

// The intro's last line shows three seconds in; the start screen comes at five.
const kCounted = 4000;

async function countedIntro(name, query, prepare) {
  const { server, address } = await serve(site);
  const browser = await launch({ userDataDir: mkdtempSync(path.join(scratch, 'profile-')) });
  try {
    const page = await openTab(browser);
    await prepare?.(page);
    await page.goto(address + query);
    await page.waitForFunction(() => performance.getEntriesByName('tickrow first frame').length > 0,
                               { timeout: 30000 });
    const start = Date.now();
    const game = new Game(tabOf(page), scratch);
    await game.tap(0, 0);
    await game.tap(200, -400);
    await page.mouse.click(phone.width / 2, phone.height / 2);
    await page.mouse.move(40, 40);
    for (const key of ['Tab', 'Enter', 'a']) await page.keyboard.press(key);
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await sleep(300);
    await page.setViewport(phone);
    await sleep(Math.max(0, kCounted - (Date.now() - start)));
    const profile = await page.evaluate(() => {
      const exports = Module.asm;
      const memory = Object.values(exports).find((value) => value instanceof WebAssembly.Memory);
      // Written where nothing of the game lies: two pages of memory grown for it.
      const at = memory.buffer.byteLength;
      memory.grow(2);
      const size = exports.__write_profile(at, 2 * 65536);
      return Array.from(new Uint8Array(memory.buffer, at, size));
    });
    const file = path.join(scratch, `${name}.profile`);
    writeFileSync(file, Buffer.from(profile));
    return file;
  } finally {
    await browser.close();
    server.kill();
  }
}

const profiles = [
  await countedIntro('english', '?lang=en'),
  await countedIntro('german', '?lang=de'),
  await countedIntro('reduced-motion', '?lang=en',
                     (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }])),
];
const merged = path.join(scratch, 'merged.profile');
execFileSync('wasm-split', ['--merge-profiles', ...profiles, '-o', merged]);
const told = execFileSync('wasm-split', [
  '--enable-mutable-globals', '--verbose', `--profile=${merged}`, path.join(program, 'tickrow.wasm.orig'),
  '-o1', path.join(scratch, 'first.wasm'), '-o2', path.join(scratch, 'second.wasm')], { encoding: 'utf8' });
const kept = told.split('\n').find((line) => line.startsWith('Keeping functions: '));
if (!kept) throw new Error('wasm-split named no function kept');
// One name a line, in a fixed order so that the file changes only where the intro does.
const names = kept.slice('Keeping functions: '.length).split(', ').filter(Boolean)
  .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
writeFileSync(path.join(top, 'app', 'web', 'first-part.txt'), names.join('\n') + '\n');
console.log(`app/web/first-part.txt: ${names.length} functions`);
