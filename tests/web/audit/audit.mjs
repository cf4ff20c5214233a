// Lighthouse's scores for the page, as a phone and as a desktop sees it,
// in Debian's headless Chromium. The page is served from this machine's
// loopback only, as Lighthouse judges a page on a web server: nothing
// leaves the machine. Prints one line per form, and below it each audit
// that cost a point.
// Usage: node audit.mjs PAGE WORK
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktop from 'lighthouse/core/config/desktop-config.js';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import {chromiumFlags, chromiumPath} from '../browser.mjs';

const [pagePath, work] = process.argv.slice(2);
const page = fs.readFileSync(pagePath);
const server = http.createServer((request, response) => {
  const found = request.url === '/';
  response.writeHead(found ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
  response.end(found ? page : '');
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://localhost:${server.address().port}/`;

const profile = path.join(work, 'audit-profile');
fs.rmSync(profile, { recursive: true, force: true });
fs.mkdirSync(profile, { recursive: true });
const flags = ['--headless=new', ...chromiumFlags()];
const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: flags, userDataDir: profile });
let low = false;
try {
  for (const [form, config] of [['a phone', undefined], ['a desktop', desktop]]) {
    const options = {
      port: chrome.port,
      output: 'json',
      logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices']
    };
    const { lhr } = await lighthouse(url, options, config);
    const scores =
        Object.values(lhr.categories).map((category) => `${category.title} ${Math.round(category.score * 100)}`);
    console.log(`Lighthouse ${lhr.lighthouseVersion}, as ${form}: ${scores.join(', ')} (goal: 100 each)`);
    for (const category of Object.values(lhr.categories)) {
      for (const reference of category.auditRefs) {
        const audit = lhr.audits[reference.id];
        if (reference.weight > 0 && audit.score !== null && audit.score < 1) {
          low = true;
          console.log(`  ${category.title}: ${audit.title} (${audit.displayValue ?? audit.score})`);
        }
      }
    }
  }
} finally {
  await chrome.kill();
  server.close();
}
process.exitCode = low ? 1 : 0;
