// The web edition's figures, each beside its goal where it has one: the
// size of the page and of its module; in headless Chromium, the time from
// navigation to the first prompt, and the median time of a whole run of
// the program over a 50-station dialogue and of the page's whole update
// (that run and the drawing); in Chromium and in Firefox, the time of a
// paste of one long line and of the Enter after it, and of a stations file
// of one long line opened, to its outcome, and the Enter after it; and
// Chromium's JS heap over five cycles of a 10 MiB paste and New list.
// Usage: node bench.mjs PAGE MODULE WORK
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {launch} from './browser.mjs';
import {withLines} from './module-input.mjs';

const [pagePath, modulePath, work] = process.argv.slice(2);
const pageUrl = pathToFileURL(pagePath).href;
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (file) => (fs.statSync(file).size / 1024).toFixed(1);
console.log(`encircle.html            ${kib(pagePath)} KiB (goal: at most 48 KiB)`);
console.log(`the module               ${kib(modulePath)} KiB (goal: at most 12 KiB)`);

// The page, opened; when it showed its first prompt (marked itself ready),
// as an observer of the bench's own sees it, in ms from navigation.
async function opened(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      if (document.documentElement.dataset.ready === undefined) return;
      window.readyAt = performance.now();
      observer.disconnect();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
  });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]');
  return page;
}

// The module alone, in node, over the lines given: the ms of a whole run.
const compiled = new WebAssembly.Module(fs.readFileSync(modulePath));
function moduleRun(lines) {
  const instance = withLines(compiled, lines);
  const started = performance.now();
  instance.exports.run(0);
  return performance.now() - started;
}

// A paste of the lines into the entry line, to the first frame after it:
// the page's whole update, the run and the drawing, as a user sees it.
function pasteToFrame(page, lines) {
  return page.evaluate(
      (text) => new Promise((resolve) => {
        const entry = document.getElementById('entry');
        const data = new DataTransfer();
        data.setData('text/plain', text);
        const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
        Object.defineProperty(event, 'clipboardData', { value: data });
        const started = performance.now();
        entry.dispatchEvent(event);
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - started), 0));
      }),
      lines);
}

// A line of `mebibytes` MiB pasted into the entry line, made in the page:
// the milliseconds to the first frame after the paste, and after the
// Enter that follows it.
function longLine(page, mebibytes) {
  return page.evaluate((size) => {
    const entry = document.getElementById('entry');
    const framed = (started) => new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - started), 0));
    });
    const data = new DataTransfer();
    data.setData(
        'text/plain',
        '7' +
            ' '.repeat(size * 1048576 - 2) + '\n');
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    Object.defineProperty(event, 'clipboardData', { value: data });
    const pasted = performance.now();
    entry.dispatchEvent(event);
    return framed(pasted).then((pasteTime) => {
      entry.value = '8';
      const entered = performance.now();
      entry.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
      return framed(entered).then((enterTime) => [pasteTime, enterTime]);
    });
  }, mebibytes);
}

async function chromiumFigures() {
  const browser = await launch('chromium', path.join(work, 'chromium'));
  const firstPrompt = [];
  const runs = [];
  const updates = [];
  const stations = Array.from({ length: 50 }, (_, i) => `${100 + 7 * i}\n${200 + 13 * i}\n`).join('');
  for (let load = 0; load < 7; ++load) {
    const page = await opened(browser);
    firstPrompt.push(await page.evaluate(() => window.readyAt));
    for (let list = 0; list < 20; ++list) {
      runs.push(moduleRun(stations + '\n'));
      updates.push(await pasteToFrame(page, stations));
      await page.keyboard.press('Escape');
    }
    await page.close();
  }
  console.log(`navigation to the prompt ${median(firstPrompt).toFixed(1)} ms, median of ${firstPrompt.length} loads`);
  console.log(
      `a 50-station run         ${median(runs).toFixed(3)} ms, median of ${runs.length}, ` +
      'the module in node (goal: at most 1 ms)');
  console.log(
      `the whole update         ${median(updates).toFixed(3)} ms, a paste to its first frame, ` +
      'with the picture drawn');

  // The heap, each time after a collection, once the page holds nothing
  // typed but what Undo keeps: the JS objects, the DOM's, and the bytes of
  // the buffers (what was typed is one).
  const page = await opened(browser);
  const session = await page.createCDPSession();
  const heap = [];
  for (let cycle = 0; cycle < 5; ++cycle) {
    await longLine(page, 10);
    await page.click('#new-list');
    await session.send('HeapProfiler.collectGarbage');
    const usage = await session.send('Runtime.getHeapUsage');
    heap.push((usage.usedSize + usage.embedderHeapUsedSize + usage.backingStorageSize) / 1048576);
  }
  const growth = heap.at(-1) / heap[0];
  console.log(
      `the heap, Chromium       ${heap.map((size) => size.toFixed(1)).join(', ')} MiB after each of five ` +
      `10 MiB pastes and New list: ${growth.toFixed(2)} times the first (goal: at most 2)`);
  await page.close();
  await browser.close();
}

async function longLineFigures(name) {
  const browser = await launch(name, path.join(work, name));
  const page = await opened(browser);
  const times = {};
  for (const size of [5, 10, 20]) {
    times[size] = await longLine(page, size);
    await page.click('#new-list');
  }
  await browser.close();
  const shown = Object.entries(times).map(
      ([size, [pasted, entered]]) =>
          `${size} MiB ${(pasted / 1000).toFixed(2)} s, Enter ${(entered / 1000).toFixed(2)} s`);
  console.log(
      `a long line, ${name.padEnd(9)} ${shown.join('; ')}; 20 MiB is ` +
      `${(times[20][0] / times[5][0]).toFixed(1)} times 5 MiB (goal: at most 5)`);
}

// A stations file of `mebibytes` MiB, one long north line, then its east
// value and the empty line that ends the list: the milliseconds from
// opening it to its outcome on screen, and of the Enter after it.
function bigFile(page, mebibytes) {
  return page.evaluate((size) => {
    const framed = (started) => new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - started), 0));
    });
    // From a new list, so that the outcome waited for is this file's.
    document.getElementById('new-list').click();
    const data = new DataTransfer();
    data.items.add(new File(
        ['7' +
         ' '.repeat(size * 1048576 - 5) + '\n8\n\n'],
        'big.txt', { type: 'text/plain' }));
    const input = document.getElementById('stations-file');
    input.files = data.files;
    const outcome = document.getElementById('outcome');
    const opened = performance.now();
    input.dispatchEvent(new Event('change'));
    return new Promise((resolve) => {
             const check = () => (outcome.textContent.startsWith('Result') ? resolve() : requestAnimationFrame(check));
             check();
           })
        .then(() => {
          const shown = performance.now() - opened;
          const entry = document.getElementById('entry');
          const entered = performance.now();
          entry.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
          return framed(entered).then((enterTime) => [shown, enterTime]);
        });
  }, mebibytes);
}

async function bigFileFigures(name) {
  const browser = await launch(name, path.join(work, `${name}-file`));
  const page = await opened(browser);
  const times = {};
  for (const size of [10, 50]) times[size] = await bigFile(page, size);
  await browser.close();
  const shown = Object.entries(times).map(
      ([size, [opened, entered]]) => `${size} MiB ${(opened / 1000).toFixed(2)} s, Enter ${entered.toFixed(1)} ms`);
  console.log(
      `a file, ${name.padEnd(14)} ${shown.join('; ')}; 50 MiB is ` +
      `${(times[50][0] / times[10][0]).toFixed(1)} times 10 MiB (goal: at most 5)`);
}

await chromiumFigures();
await bigFileFigures('chromium');
await bigFileFigures('firefox');
await longLineFigures('chromium');
await longLineFigures('firefox');
