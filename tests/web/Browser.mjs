// What the browser tests and measurements share: the site served on this machine, and
// Debian's Chromium, headless, with a tab as a phone has it.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Serves the site folder on a free port of this machine; `address` is where.
export async function serve(site, ...options) {
  const server = spawn('python3', [path.join(here, '..', '..', 'tools', 'serve_site.py'), site,
                                   '--port', '0', '--quiet', ...options],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(server.stdout, 'data');
  return { server, address: line.toString().trim() };
}

export function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 30000,
    // Chromium's sandbox refuses to run as root; anyone else keeps it.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
}

// A tab with a phone's screen, touch and user agent. `prepare` runs in every document before
// the page's own scripts (to count what the page does).
export async function openTab(browser, prepare) {
  const tab = await browser.newPage();
  tab.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await tab.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/120.0 Mobile Safari/537.36',
  });
  if (prepare) await tab.evaluateOnNewDocument(prepare);
  return tab;
}
