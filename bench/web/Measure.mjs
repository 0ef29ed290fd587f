// Measures the browser build as a phone meets it, in Debian's Chromium, headless, with a
// portrait phone screen. Figures only: nothing here passes or fails.
//   - the bytes sent on a first visit, as they went over the network (compressed), split
//     into code, pictures, fonts and sounds; once for the page itself, and once with the
//     offline copy the service worker keeps;
//   - the time from the start of the navigation to the first frame drawn, on a first visit
//     and on later ones (from the offline copy);
//   - the processor time over ten idle seconds on the start screen, and the animation frames
//     asked for meanwhile;
//   - the JavaScript heap and the WebAssembly memory.
//
//   node Measure.mjs <site folder> [query]      (?lang=de: a player who reads German)
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Game, launch, openTab, serve, sleep, tabOf } from '../../tests/web/Browser.mjs';

const [site, query = ''] = process.argv.slice(2);
const record = path.join(mkdtempSync(path.join(os.tmpdir(), 'tickrow-measure-')), 'sent.txt');
writeFileSync(record, '');
const served = await serve(site, '--record', record);
const { server } = served;
const address = served.address + query;

// Counts the animation frames the page asks for.
function countFrames() {
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    window.framesAsked++;
    return ask(callback);
  };
}

async function firstFrame(page) {
  await page.waitForFunction(() => performance.getEntriesByName('tickrow first frame').length > 0,
                             { timeout: 20000 });
  return page.evaluate(() => performance.getEntriesByName('tickrow first frame')[0].startTime);
}

function kindOf(file) {
  const extension = path.extname(file);
  if (['.svg', '.png'].includes(extension)) return 'pictures';
  if (extension === '.woff2') return 'fonts';
  if (extension === '.wav') return 'sounds';
  if (extension === '.txt') return 'other';
  return 'code';  // the page, its program, the manifest, the service worker
}

// What the server sent, every body counted, or each file once.
function sent({ once = false } = {}) {
  const totals = { code: 0, pictures: 0, fonts: 0, sounds: 0, other: 0 };
  const seen = new Set();
  for (const entry of readFileSync(record, 'utf8').split('\n').filter(Boolean)) {
    const [file, bytes] = entry.split(' ');
    if (once && seen.has(file)) continue;
    seen.add(file);
    totals[kindOf(file)] += Number(bytes);
  }
  return totals;
}

function show(totals) {
  const all = Object.values(totals).reduce((a, b) => a + b, 0);
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  return `${kb(all)} in all: code ${kb(totals.code)}, pictures ${kb(totals.pictures)}, ` +
         `fonts ${kb(totals.fonts)}, sounds ${kb(totals.sounds)}, other ${kb(totals.other)}`;
}

// Processor time of the browser and every process under it, in seconds (at Linux's 100
// ticks a second).
function browserSeconds(browser) {
  const root = browser.process().pid;
  const parents = new Map();
  for (const entry of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)?.parent ?? 0) if (at === root) return true;
    return false;
  };
  let ticks = 0;
  for (const [pid, { ticks: own }] of parents) if (inTree(pid)) ticks += own;
  return ticks / 100;
}

async function idle(browser, page, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const framesBefore = await page.evaluate(() => window.framesAsked);
  const tasksBefore = await taskTime();
  const processesBefore = browserSeconds(browser);
  await sleep(seconds * 1000);
  return {
    mainThread: (await taskTime() - tasksBefore) / seconds,
    processes: (browserSeconds(browser) - processesBefore) / seconds,
    frames: (await page.evaluate(() => window.framesAsked)) - framesBefore,
    session,
  };
}

const percent = (share) => `${(100 * share).toFixed(2)}%`;

// A first visit, with nothing cached.
{
  const browser = await launch();
  const page = await openTab(browser, countFrames);
  await page.goto(address);
  const shown = await firstFrame(page);
  await page.waitForNetworkIdle({ idleTime: 500 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(1000);
  console.log('== bytes sent on a first visit (compressed)');
  console.log(`sent in all, the offline copy made:  ${show(sent())}`);
  console.log(`of which each file once:             ${show(sent({ once: true }))}`);
  console.log('== navigation to the first frame drawn');
  console.log(`first visit: ${shown.toFixed(0)} ms`);

  const later = [];
  for (let i = 0; i < 5; i++) {
    await page.reload();
    later.push(await firstFrame(page));
  }
  console.log(`later visits, from the offline copy: ${later.map((t) => t.toFixed(0)).join(', ')} ms`);

  // The start screen, after the intro and with the privacy notice closed, and a moment for
  // the button's tint to settle.
  const game = new Game(tabOf(page), path.dirname(record));
  await game.until('the privacy notice', (p) => game.notice(p), 20000);
  await game.tap(0, -310);  // Got it
  await game.until('the start screen', (p) => game.startScreen(p) && !game.notice(p));
  await sleep(2000);
  const still = await idle(browser, page, 10);
  console.log('== processor time over ten idle seconds on the start screen');
  console.log(`the page's main thread: ${percent(still.mainThread)} of one core; ` +
              `animation frames asked for: ${still.frames}`);
  console.log(`every process of the browser: ${percent(still.processes)} of one core`);

  console.log('== memory');
  const metrics = (await still.session.send('Performance.getMetrics')).metrics;
  const metric = (name) => metrics.find((m) => m.name === name).value;
  const wasm = await page.evaluate(() => Module.HEAP8.buffer.byteLength);
  const mib = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;
  console.log(`JavaScript heap: ${mib(metric('JSHeapUsedSize'))} used of ${mib(metric('JSHeapTotalSize'))}`);
  console.log(`WebAssembly memory: ${mib(wasm)}`);

  // What the browser takes by itself, for comparison.
  await page.goto('about:blank');
  await sleep(2000);
  const empty = await idle(browser, page, 10);
  console.log(`for comparison, the browser with an empty page: ` +
              `${percent(empty.processes)} of one core`);
  await browser.close();
}

server.kill();
rmSync(path.dirname(record), { recursive: true });
