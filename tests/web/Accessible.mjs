// What the accessibility tests share: axe-core (from npm, pinned by package-lock.json) run in a
// tab of any engine, the game's accessible mirror found and pressed the way a screen reader
// does (by role and name, with a press that is no pointer's), Chromium's own accessibility
// tree as lines to compare, and waits for what either shows.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import assert from 'node:assert/strict';
import { sleep } from './Browser.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Every rule axe-core runs by default that the page breaks, as "rule: element" lines.
export async function axeViolations(tab) {
  await tab.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
  }, axeSource);
  return tab.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.flatMap((violation) => violation.nodes.map((node) =>
      `${violation.id}: ${node.target.join(' ')} (${node.failureSummary.replace(/\s+/g, ' ')})`));
  });
}

// Waits until `check` (run in the page with `args`) returns something, and returns it: a
// plain value (a page's element comes back from some engines' automation as nothing). A page
// that is being replaced is asked again once the next has come.
export async function untilInPage(tab, what, check, args = [], timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    // A page going away under the check (a reload) answers nothing; the next one will.
    const found = await tab.evaluate(check, ...args).catch(() => null);
    if (found) return found;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// The mirror's element of that role whose accessible name is `name` (its label, or else its
// words), pressed as a screen reader presses it: a click that no pointer made. The game's own
// answer comes in the frame the press runs.
export async function press(tab, role, name) {
  await untilInPage(tab, `the ${role} "${name}"`, (role, name) => {
    const found = [...document.querySelectorAll(`#access [role="${role}"]`)].find(
      (element) => (element.getAttribute('aria-label') ?? element.textContent) === name &&
                   element.getAttribute('aria-disabled') !== 'true');
    if (!found) return false;
    found.click();
    return true;
  }, [role, name]);
}

// Whether the mirror shows an element of that role and name now.
export function shows(tab, role, name) {
  return tab.evaluate((role, name) => [...document.querySelectorAll(`#access [role="${role}"]`)]
    .some((element) => (element.getAttribute('aria-label') ?? element.textContent) === name),
  role, name);
}

// What the live region has said, oldest first.
export function said(tab) {
  return tab.evaluate(() => [...document.querySelectorAll('#access [role="log"] > *')]
    .map((line) => line.textContent));
}

// The role and accessible name of what has the page's focus.
export function focused(tab) {
  return tab.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    return `${element.getAttribute('role') ?? element.tagName.toLowerCase()} ` +
           `"${element.getAttribute('aria-label') ?? element.textContent}"`;
  });
}

// Chromium's accessibility tree of the page, as screen readers are given it: a line for each
// node with its role, name and states, indented by its depth. What only holds others (the
// document, its main landmark, plain containers) is left out, and so is the text inside a node
// that its name or its line already says; a paragraph is named by its words, a grid's row only
// by its role.
export async function treeLines(page) {
  const quiet = new Set(['RootWebArea', 'main', 'generic', 'none', 'StaticText', 'InlineTextBox',
                         'LineBreak']);
  const lines = [];
  const walk = (node, depth) => {
    let below = depth;
    if (!quiet.has(node.role)) {
      const words = node.role === 'paragraph'
        ? (node.children ?? []).map((child) => child.name).join('') : node.name;
      let line = '  '.repeat(depth) + node.role;
      if (words && node.role !== 'row') line += ` "${words}"`;
      if (node.value !== undefined) line += ` = "${node.value}"`;
      if (node.checked !== undefined) line += node.checked ? ' checked' : ' unchecked';
      if (node.disabled) line += ' disabled';
      if (node.modal) line += ' modal';
      if (node.level) line += ` level ${node.level}`;
      lines.push(line);
      below = depth + 1;
    }
    for (const child of node.children ?? []) walk(child, below);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }), 0);
  return lines;
}
