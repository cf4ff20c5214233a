// The web edition's figures, in headless Chromium: the size of the page and
// of its module, the time from navigation to the first prompt on screen,
// and the median time of a whole run of the program over a 50-station
// dialogue, and of the page's whole update (that run, the run for the
// picture, and its drawing), each beside its goal.
// Usage: node bench.mjs PAGE MODULE
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { launch, paste } from './browser.mjs';

const [pagePath, modulePath] = process.argv.slice(2);
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await launch('chromium', fs.mkdtempSync(path.join(os.tmpdir(), 'encircle-bench-')));

const firstPrompt = [];
const runs = [];
const updates = [];
const stations = Array.from({ length: 50 }, (_, i) => `${100 + 7 * i}\n${200 + 13 * i}\n`).join('');
for (let load = 0; load < 7; ++load) {
  const page = await browser.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForSelector('html[data-ready]');
  firstPrompt.push(await page.evaluate(() => performance.getEntriesByName('encircle-first-prompt')[0].startTime));
  for (let list = 0; list < 20; ++list) {
    await paste(page, stations);
    runs.push(await page.evaluate(() => performance.getEntriesByName('encircle-program').at(-1).duration));
    updates.push(await page.evaluate(() => performance.getEntriesByName('encircle-update').at(-1).duration));
    await page.keyboard.press('Escape');
  }
  await page.close();
}
await browser.close();

const kib = (file) => (fs.statSync(file).size / 1024).toFixed(1);
console.log(`encircle.html            ${kib(pagePath)} KiB (goal: at most 48 KiB)`);
console.log(`the module               ${kib(modulePath)} KiB (goal: at most 12 KiB)`);
console.log(`navigation to the prompt ${median(firstPrompt).toFixed(1)} ms, median of ${firstPrompt.length} loads`);
console.log(`a 50-station run         ${median(runs).toFixed(3)} ms, median of ${runs.length} (goal: at most 1 ms)`);
console.log(`the whole update         ${median(updates).toFixed(3)} ms, with the picture drawn`);
