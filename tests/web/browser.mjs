// What the page's tests and its benchmark share: starting Debian's headless
// Chromium or Firefox (found on PATH, or named by ENCIRCLE_CHROMIUM and
// ENCIRCLE_FIREFOX) with a profile in a folder of the caller's, and a paste
// into the entry line as a user makes one.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {pasteText} from './in-page.mjs';

function onPath(...names) {
  for (const name of names) {
    for (const folder of (process.env.PATH ?? '').split(':')) {
      const file = path.join(folder, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

// Debian's Chromium, or the one named by ENCIRCLE_CHROMIUM.
export function chromiumPath() {
  return process.env.ENCIRCLE_CHROMIUM ?? onPath('chromium', 'chromium-browser');
}

// Chromium's flags: it will not start as root without its sandbox turned
// off; the rest keeps it from reaching for the network of its own accord.
export function chromiumFlags() {
  const flags = [
    '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
    '--disable-sync', '--disable-quic'
  ];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  return flags;
}

// Starts the browser named (chromium or firefox) with its profile in work,
// which is made empty first. Firefox can be started in a colour scheme
// (scheme: 'dark' or 'light'), which its puppeteer cannot emulate.
export async function launch(name, folder, {scheme} = {}) {
  // Firefox does not start with a relative profile or HOME.
  const work = path.resolve(folder);
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.ENCIRCLE_FIREFOX ?? onPath('firefox-esr', 'firefox'),
      headless: true,
      userDataDir: path.join(work, 'profile'),
      env: {...process.env, HOME: work },
      extraPrefsFirefox: scheme ? { 'layout.css.prefers-color-scheme.content-override': scheme === 'dark' ? 0 : 1 } :
                                  {},
    });
  }
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: chromiumFlags(),
  });
}

// Pastes text into the page's entry line.
export async function paste(page, text) {
  await page.evaluate(pasteText, text);
}
