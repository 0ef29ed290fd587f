// Measures the browser build as a phone meets it, in Debian's Chromium, headless, with a
// portrait phone screen. Figures only: nothing here passes or fails.
//   - loading on the network and processor a phone test lab gives a mid-range phone (1.6 Mbit/s
//     down, 750 kbit/s up, 150 ms round trip, the processor 4 times slower, through the DevTools
//     protocol), beside the floor: an empty canvas page built with the same options. For each,
//     medians of three fresh first visits and of three repeat visits: the first paint (for the
//     game, its own loading picture), the first frame drawn, and the first tap answered (a tap
//     is sent every 50 ms from the start, so this is late by up to that much); and the bytes
//     sent by kind, before the first frame and in all, as they went over the network;
//   - unthrottled, the processor time over ten idle seconds on the start screen, the animation
//     frames asked for meanwhile, and the JavaScript heap and the WebAssembly memory.
// Every wait is bounded: a page that never draws or never answers (a broken build, a script
// error) ends the run with what it waited for, and so does a signal, so a run always ends.
//
//   node Measure.mjs <site folder> <floor folder> [query]   (?lang=de: a player who reads German)
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Game, launch, openTab, serve, sleep, tabOf } from '../../tests/web/Browser.mjs';

const [site, floorSite, query = ''] = process.argv.slice(2);
const scratch = mkdtempSync(path.join(os.tmpdir(), 'tickrow-measure-'));

// The servers and browsers started, which go with the run however it ends. Puppeteer answers
// a signal by closing its browser and leaves the process running: here a signal ends it.
const servers = new Set();
process.on('exit', () => {
  for (const server of servers) server.kill();
  rmSync(scratch, { recursive: true, force: true });
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.on(signal, () => process.exit(1));

// `promise`, or an error saying what did not happen within `ms`.
function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not happen within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// How long a throttled visit may take to draw its first frame and answer a tap (a first
// visit takes a second or two), and any one step of the browser's.
const kVisitLimit = 60000;
const kStepLimit = 30000;

async function started(folder, ...options) {
  const served = await within(kStepLimit, `the site server of ${folder} starting`,
                              serve(folder, ...options));
  servers.add(served.server);
  return served;
}

function stop({ server }) {
  server.kill();
  servers.delete(server);
}

// Closes a browser, or kills it where it does not close.
async function close(browser) {
  try {
    await within(kStepLimit, 'the browser closing', browser.close());
  } catch {
    browser.process()?.kill('SIGKILL');
  }
}

const slowPhone = {
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  processor: 4,
};

function kindOf(file) {
  const extension = path.extname(file);
  if (['.svg', '.png'].includes(extension)) return 'pictures';
  if (extension === '.woff2') return 'fonts';
  if (extension === '.wav') return 'sounds';
  if (['.txt', '.mo'].includes(extension)) return 'other';
  return 'code';  // the page, its program, the manifest, the service worker
}

// What the server has sent so far, every body counted, or only those of the paths in `only`.
function sent(record, only = null) {
  const totals = { code: 0, pictures: 0, fonts: 0, sounds: 0, other: 0 };
  for (const entry of readFileSync(record, 'utf8').split('\n').filter(Boolean)) {
    const [file, bytes] = entry.split(' ');
    if (!only || only.includes(file)) totals[kindOf(file)] += Number(bytes);
  }
  return totals;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const all = (totals) => Object.values(totals).reduce((a, b) => a + b, 0);
const show = (totals) => `${kb(all(totals))}: code ${kb(totals.code)}, pictures ${kb(totals.pictures)}, ` +
                         `fonts ${kb(totals.fonts)}, sounds ${kb(totals.sounds)}, other ${kb(totals.other)}`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One visit of the address in the tab, as it is throttled: taps the screen's middle every
// 50 ms until the page answers one, and notes what the server had sent of the files the page
// had received whole by its first frame (the server sends at once what the throttled browser
// receives later, such as what the page asks for at its first frame).
// Only the marks of the document the visit loads count: until it has replaced the one before
// (on a reload), that one's marks are still there to read.
async function visit(page, name, load, record) {
  const before = await within(kStepLimit, `${name}: the tab answering`,
                              page.evaluate(() => performance.timeOrigin));
  const marks = () => page.evaluate((before) => {
    if (performance.timeOrigin === before) return null;
    const at = (name) => {
      const entry = name === 'first paint'
        ? performance.getEntriesByType('paint').find((paint) => paint.name === 'first-contentful-paint')
        : performance.getEntriesByName(name)[0];
      return entry ? entry.startTime : null;
    };
    return ['first paint', 'tickrow first frame', 'tickrow first answer'].map(at);
  }, before);
  const receivedByFirstFrame = () => page.evaluate(() => {
    const frame = performance.getEntriesByName('tickrow first frame')[0].startTime;
    return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((entry) => entry.responseEnd > 0 && entry.responseEnd <= frame)
      .map((entry) => new URL(entry.name).pathname);
  });
  let firstFrameBytes = null;
  const loading = load();
  loading.catch(() => {});  // waited for below, once the marks are in
  const end = Date.now() + kVisitLimit;
  let times = null;
  while (!times || times[1] === null || times[2] === null) {
    if (Date.now() > end) {
      const missing = !times ? 'the page loading' : times[1] === null ? 'its first frame' : 'a tap answered';
      throw new Error(`${name}: ${missing} did not happen within ${kVisitLimit / 1000} s`);
    }
    await sleep(50);
    times = await within(kStepLimit, `${name}: reading the page's marks`, marks()).catch(() => null);
    if (times && times[1] !== null && firstFrameBytes === null) {
      const received = await within(kStepLimit, `${name}: reading what the page received`,
                                    receivedByFirstFrame());
      firstFrameBytes = sent(record, received);
    }
    if (!times || times[2] === null) {
      await within(kStepLimit, `${name}: a tap`, page.touchscreen.tap(195, 422)).catch(() => {});
    }
  }
  await within(kVisitLimit, `${name}: the page's load`, loading);
  const [paint, frame, answer] = times;
  return { paint, frame, answer, firstFrameBytes };
}

async function slowTab(browser) {
  const page = await openTab(browser);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', slowPhone.network);
  await session.send('Emulation.setCPUThrottlingRate', { rate: slowPhone.processor });
  return page;
}

const launched = (options) => within(kStepLimit, 'Chromium starting', launch(options));

// Three fresh first visits and three repeat visits of a site, at its address with `query`.
async function measureLoading(folder, name, query = '') {
  const record = path.join(scratch, `${name}.txt`);
  writeFileSync(record, '');
  const served = await started(folder, '--record', record);
  const address = served.address + query;
  const first = [];
  const repeat = [];
  let bytes;
  for (let run = 0; run < 3; run++) {
    writeFileSync(record, '');
    const browser = await launched({ userDataDir: mkdtempSync(path.join(scratch, 'profile-')) });
    try {
      const page = await slowTab(browser);
      first.push(await visit(page, `${name}, first visit`,
                             () => page.goto(address, { timeout: kVisitLimit }), record));
      await page.waitForNetworkIdle({ idleTime: 1000, timeout: kVisitLimit });
      bytes = { beforeFirstFrame: first.at(-1).firstFrameBytes, inAll: sent(record) };
      for (let again = 0; again < 3; again++) {
        repeat.push(await visit(page, `${name}, repeat visit`,
                                () => page.reload({ timeout: kVisitLimit }), record));
      }
    } finally {
      await close(browser);
    }
  }
  stop(served);
  const medians = (visits) => Object.fromEntries(['paint', 'frame', 'answer']
    .map((key) => [key, median(visits.map((one) => one[key] ?? NaN))]));
  return { first: medians(first), repeat: medians(repeat), bytes };
}

{
  const floor = await measureLoading(floorSite, 'floor');
  const game = await measureLoading(site, 'game', query);
  console.log('== loading on a slow phone: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trip, ' +
              'processor 4x slower; medians of 3, in ms from the navigation\'s start');
  console.log('                              floor     game   game/floor');
  const row = (label, a, b) =>
    console.log(`${label.padEnd(28)} ${a.toFixed(0).padStart(6)} ${b.toFixed(0).padStart(8)}   ` +
                `${(b / a).toFixed(2)}x`);
  for (const visitKind of ['first', 'repeat']) {
    row(`${visitKind} visit: first paint`, floor[visitKind].paint, game[visitKind].paint);
    row(`${visitKind} visit: first frame`, floor[visitKind].frame, game[visitKind].frame);
    row(`${visitKind} visit: tap answered`, floor[visitKind].answer, game[visitKind].answer);
  }
  console.log('== bytes sent on a first visit (as they went over the network)');
  console.log(`floor, before its first frame: ${show(floor.bytes.beforeFirstFrame)}`);
  console.log(`game, before its first frame:  ${show(game.bytes.beforeFirstFrame)}`);
  console.log(`game, in all with the offline copy: ${show(game.bytes.inAll)}`);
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

// Counts the animation frames the page asks for.
function countFrames() {
  window.framesAsked = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    window.framesAsked++;
    return ask(callback);
  };
}

const percent = (share) => `${(100 * share).toFixed(2)}%`;

// Idle, unthrottled: the start screen, after the intro and with the privacy notice closed,
// and a moment for the button's tint to settle.
{
  const served = await started(site);
  const browser = await launched();
  const page = await openTab(browser, countFrames);
  await page.goto(served.address + query, { timeout: kVisitLimit });
  const game = new Game(tabOf(page), scratch);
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
  const wasm = await within(kStepLimit, 'reading the memory',
                            page.evaluate(() => Module.HEAP8.buffer.byteLength));
  const mib = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;
  console.log(`JavaScript heap: ${mib(metric('JSHeapUsedSize'))} used of ${mib(metric('JSHeapTotalSize'))}`);
  console.log(`WebAssembly memory: ${mib(wasm)}`);

  // What the browser takes by itself, for comparison.
  await page.goto('about:blank');
  await sleep(2000);
  const empty = await idle(browser, page, 10);
  console.log(`for comparison, the browser with an empty page: ${percent(empty.processes)} of one core`);
  await close(browser);
  stop(served);
}
